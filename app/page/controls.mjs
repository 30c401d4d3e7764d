// Which controls the page shows, from where the run is: a pure rule, tested without a
// browser, that the page applies to its elements.

// state: running, part (a number of parts), touch (a coarse pointer), keyboardSeen (a key
// came from a hardware keyboard), canGoBack, held (the page holds the run).
export function controlsShown(state, parts) {
  const { running, part, touch, keyboardSeen, canGoBack, held } = state;
  return {
    // A touch screen gets a keypad at the prompts until a hardware keyboard is used.
    pad: running && part === parts.prompts && touch && !keyboardSeen,
    keysLine: running && !touch,
    steps: running && (part === parts.drawing || part === parts.finished),
    backEnabled: canGoBack,
    holdAndForward: part === parts.drawing,
    holdLabel: held ? "Resume" : "Hold",
    holdPressed: held,
    // Without a keyboard, "+" and "-" while drawing and Enter at the finished scheme.
    speed: touch && part === parts.drawing,
    goOn: touch && part === parts.finished,
  };
}

export function applyControls(elements, shown) {
  elements.pad.hidden = !shown.pad;
  elements.keysLine.hidden = !shown.keysLine;
  elements.steps.hidden = !shown.steps;
  elements.back.disabled = !shown.backEnabled;
  elements.hold.hidden = elements.forward.hidden = !shown.holdAndForward;
  elements.hold.textContent = shown.holdLabel;
  elements.hold.setAttribute("aria-pressed", String(shown.holdPressed));
  elements.speed.hidden = !shown.speed;
  elements.goOn.hidden = !shown.goOn;
}
