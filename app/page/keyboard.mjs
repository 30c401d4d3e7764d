// The keyboard: which element a key event belongs to. The link's field and a focused control
// The keyboard: which element a key event belongs to. The link's field and a focused control
// keep their own keys, the failure report takes its answers (Tab moves among its buttons), the
// predict mode's question keeps its keys for its own field and buttons, and the screen takes
// the program's keys only while it has the focus; Shift+Tab leaves the screen for the
// controls, while Tab alone stays the program's.
import { sliderTakesKey } from "./field_view.mjs";
import { controlTakesKey, firstVisibleControl, programTakesKey } from "./keys.mjs";

// page: keyboardSeen(), running(), reportOpen(), reportKey(key), questionOpen(),
// giveKey(key, control).
export function setupKeyboard(canvas, controlsRoot, page) {
  window.addEventListener("keydown", function (event) {
    if (event.target && event.target.id === "link-field") return;
    if (sliderTakesKey(event)) return;
    page.keyboardSeen();
    if (controlTakesKey(event)) return;
    if (!programTakesKey(event)) return;
    if (page.reportOpen()) {
      // Tab and Shift+Tab move among the report's buttons, as in any dialog.
      if (event.key === "Tab") return;
      event.preventDefault();
      page.reportKey(event.key);
      return;
    }
    if (page.questionOpen()) return;
    if (event.target !== canvas) return;
    if (event.key === "Tab" && event.shiftKey) {
      event.preventDefault();
      const first = firstVisibleControl(controlsRoot);
      if (first) first.focus();
      return;
    }
    if (!page.running()) return;
    // Keys go to the program, not the browser (Backspace would go back a page).
    event.preventDefault();
    page.giveKey(event.key, event.ctrlKey);
  }, true);
}
