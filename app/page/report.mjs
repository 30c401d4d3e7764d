// The failure report: the program's Yes/No question in the page's <dialog>. While it is
// open it takes its own keys (the answer keys come from the program, the table the window's
// report uses) and every other key stays away from the page.
import { reportAnswer } from "./keys.mjs";

// queueKey(key, control) queues a key for the program without waking it.
// closed() follows each answer: the focus goes back where the program's keys are typed.
export function setupReport(elements, queueKey, closed = () => {}) {
  const { dialog, caption, text, yes, no } = elements;
  let answer = null;  // answers the open report
  let answerKeys = {};
  // Esc on an open dialog would close it unanswered.
  dialog.addEventListener("cancel", function (event) { event.preventDefault(); });
  yes.addEventListener("click", function () { if (answer) answer(true); });
  no.addEventListener("click", function () { if (answer) answer(false); });
  return {
    open: () => answer !== null,
    setAnswerKeys(keys) { answerKeys = keys; },
    ask(captionText, reportText) {
      return new Promise(function (resolve) {
        caption.textContent = captionText;
        text.textContent = reportText;
        answer = function (yesAnswer) {
          answer = null;
          dialog.close();
          closed();
          resolve(yesAnswer);
        };
        dialog.showModal();
        yes.focus();
      });
    },
    // A key while the report is open.
    key(key) {
      const result = reportAnswer(key, answerKeys);
      if (!result) return;
      if (result.alsoToProgram) queueKey(key, true);
      answer(result.answer);
    },
    // Answers No, as "New numbers" does while the report is open.
    dismiss() { if (answer) answer(false); },
  };
}
