// Which key events belong to the program: a pure rule, tested without a browser.

// Keys the program uses are its own; the browser keeps the rest: reload, full screen, zoom,
// developer tools, leaving the page, and everything with Ctrl, Alt or the system key but
// Ctrl+Break. AltGr, which some systems report as Ctrl+Alt, types characters.
const PROGRAM_KEYS = new Set(["Backspace", "Tab", "Enter", "Escape", "Home", "End", "PageUp",
  "PageDown", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Insert", "Delete", "Clear",
  "Pause", "Cancel"]);

// event: a KeyboardEvent, or anything with its key, ctrlKey, altKey, metaKey and
// getModifierState.
export function programTakesKey(event) {
  const key = event.key;
  if (key === "Cancel" || key === "Pause") return true;
  const altGraph = event.getModifierState && event.getModifierState("AltGraph");
  if (event.metaKey || ((event.ctrlKey || event.altKey) && !altGraph)) return false;
  if (PROGRAM_KEYS.has(key)) return true;
  return [...key].length === 1;
}

// What a key does while the failure report is open: answers it (true Yes, false No), or
// nothing. Ctrl+Break (Cancel) answers No and also goes to the program, which ends the run.
export function reportAnswer(key, answerKeys) {
  if (Object.prototype.hasOwnProperty.call(answerKeys, key)) return { answer: answerKeys[key] };
  if (key === "Cancel") return { answer: false, alsoToProgram: true };
  return null;
}

// A focused control (a button, a select, a slider) takes its own Enter and Space: Enter on a
// focused "Views" button opens the views and types no Enter into the number entry.
export function controlTakesKey(event) {
  const target = event.target;
  if (!target || !["Enter", " "].includes(event.key)) return false;
  if (event.ctrlKey || event.altKey || event.metaKey) return false;
  const tag = target.tagName;
  return tag === "BUTTON" || tag === "SELECT" || (tag === "INPUT" && target.type === "range");
}

// The first control under the root a user can reach with Tab: shown, enabled, in the tab order.
export function firstVisibleControl(root) {
  for (const control of root.querySelectorAll("button, select, input, a[href]")) {
    if (control.disabled || control.tabIndex < 0) continue;
    if (control.closest("[hidden]") || control.getClientRects().length === 0) continue;
    return control;
  }
  return null;
}
