// The spoken log: the drawing in words, element by element, in a polite live log that a
// screen reader reads out, gathered into a message every so often at a fast pace. A setting
// silences it; it is hidden from sight unless the user shows it. It keeps every line of the
// run under way and empties at a new run.
import { createSpeechBatcher, summaryOf } from "./speech_batch.mjs";

const browserClock = {
  now: () => performance.now(),
  setTimer: (fn, ms) => setTimeout(fn, ms),
  clearTimer: (id) => clearTimeout(id),
};

export function setupSpeechLog(elements, clock = browserClock) {
  const { log, speak, show } = elements;
  const liveness = () => (speak.checked ? "polite" : "off");

  // One message: a group of lines, one an element, that a reader hears together. A long one
  // goes into the log quietly and its summary is said after it.
  let run = 0;  // counts the runs, so that a run's late summary stays out of the next one's log
  function append(lines) {
    const group = document.createElement("div");
    for (const line of lines) {
      const p = document.createElement("p");
      p.textContent = line;
      group.appendChild(p);
    }
    const summary = summaryOf(lines);
    if (summary) log.setAttribute("aria-live", "off");
    log.appendChild(group);
    if (show.checked) log.scrollTop = log.scrollHeight;
    if (!summary) return;
    const ofRun = run;
    setTimeout(function () {
      log.setAttribute("aria-live", liveness());
      if (ofRun === run) batcher.add([summary]);
    }, 0);
  }
  const batcher = createSpeechBatcher(append, clock);

  speak.addEventListener("change", function () { log.setAttribute("aria-live", liveness()); });
  // Shown, the log scrolls: it takes the focus then, so that the keyboard can scroll it too.
  show.addEventListener("change", function () {
    log.classList.toggle("unseen", !show.checked);
    if (show.checked) {
      log.tabIndex = 0;
      log.scrollTop = log.scrollHeight;
    } else {
      log.removeAttribute("tabindex");
    }
  });

  return {
    begin() {
      run += 1;
      batcher.clear();
      log.replaceChildren();
    },
    // Sentences one a line; those gathered while the run skipped its waits (opening at a
    // pause, going back) make one message of their own.
    say(text, gathered) {
      if (gathered) batcher.flush();
      batcher.add(text.split("\n"));
      if (gathered) batcher.flush();
    },
    // Said at once, after what is gathered: a failure report.
    sayNow(text) {
      batcher.add([text]);
      batcher.flush();
    },
    // Into the log without the log reading it out, after what is gathered: what the status
    // line says already (a prompt, a refusal).
    note(text) {
      batcher.flush();
      log.setAttribute("aria-live", "off");
      append([text]);
      setTimeout(function () { log.setAttribute("aria-live", liveness()); }, 0);
    },
  };
}
