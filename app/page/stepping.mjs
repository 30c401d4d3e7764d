// The buttons under the screen: the keypad and the buttons that stand for keys, and the
// stepping controls, which are not keys: they go to the program as commands. A button keeps
// the focus after a click, with its focus ring, so that Enter and Space work it again.
function onButton(button, action) {
  button.addEventListener("click", action);
}

// page: running(), reportOpen(), canGoBack(), setHeld(held), held(), giveKey(key, control),
// giveCommand(name), startNewNumbers().
export function setupStepping(elements, page) {
  for (const button of elements.keyButtons) {
    onButton(button, function () {
      if (page.running() && !page.reportOpen()) page.giveKey(button.dataset.key, false);
    });
  }
  onButton(elements.hold, function () {
    if (!page.running()) return;
    const held = !page.held();
    page.setHeld(held);
    page.giveCommand(held ? "hold" : "resume");
  });
  onButton(elements.forward, function () {
    if (!page.running()) return;
    page.setHeld(true);
    page.giveCommand("forward");
  });
  onButton(elements.back, function () {
    if (!page.running() || !page.canGoBack()) return;
    page.setHeld(true);
    page.giveCommand("back");
  });
  onButton(elements.newNumbers, page.startNewNumbers);
  onButton(elements.reportNew, page.startNewNumbers);
}
