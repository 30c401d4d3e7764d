// The program's waits: each suspends the program and hands control back to the page until a
// timer, a key or a command ends it. Timers shorter than SHORTEST_TIMER_MS are clamped by
// browsers; a message to ourselves is not.
const SHORTEST_TIMER_MS = 4;

// hasInput() tells whether keys or commands are waiting for the program.
export function createSuspender(hasInput) {
  let resume = null;  // ends the program's current suspension
  const channel = new MessageChannel();
  let afterMessage = null;
  channel.port1.onmessage = function () {
    const next = afterMessage;
    afterMessage = null;
    if (next) next();
  };
  return {
    // kind: "yield", "sleep" or "until_key", as the program's constants name them.
    suspend(kind, delayMs) {
      return new Promise(function (resolve) {
        let timer = 0;
        const finish = function () {
          if (resume !== finish) return;
          resume = null;
          if (timer) clearTimeout(timer);
          resolve(0);
        };
        resume = finish;
        if (kind === "until_key") {
          if (hasInput()) finish();
          return;
        }
        if (kind === "yield" || delayMs < SHORTEST_TIMER_MS) {
          afterMessage = finish;
          channel.port2.postMessage(0);
        } else {
          timer = setTimeout(finish, delayMs);
        }
      });
    },
    // Ends the current suspension, if any; true when there was one.
    wake() {
      if (!resume) return false;
      resume();
      return true;
    },
  };
}
