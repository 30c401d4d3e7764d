// When the spoken log says what was drawn: a sentence at once when the log has been quiet
// for a while, otherwise everything gathered since, in one message, at most once an
// interval, so that a fast drawing does not flood the reader with a message an element.

export const SPEECH_INTERVAL_MS = 700;
// More elements than this in one message are put into the log without being read out one by
// one: the reader hears how many there were and the last.
export const MOST_SPOKEN = 8;

// What a reader hears of a message: null when every line is read out, otherwise the one
// line said instead.
export function summaryOf(lines) {
  if (lines.length <= MOST_SPOKEN) return null;
  return `${lines.length} elements drawn at once; the last: ${lines[lines.length - 1]}`;
}

// say(lines) hands one message over; clock: now(), setTimer(fn, ms) giving an id,
// clearTimer(id).
export function createSpeechBatcher(say, clock, intervalMs = SPEECH_INTERVAL_MS) {
  let pending = [];
  let lastSaid = -Infinity;
  let timer = null;

  function stopTimer() {
    if (timer === null) return;
    clock.clearTimer(timer);
    timer = null;
  }
  function flush() {
    stopTimer();
    if (pending.length === 0) return;
    const lines = pending;
    pending = [];
    lastSaid = clock.now();
    say(lines);
  }
  return {
    add(lines) {
      pending.push(...lines);
      if (timer !== null) return;
      const wait = lastSaid + intervalMs - clock.now();
      if (wait <= 0) flush();
      else timer = clock.setTimer(function () { timer = null; flush(); }, wait);
    },
    // Says what is gathered now (before a failure report, say).
    flush,
    // A new run: what the run before gathered is not said.
    clear() {
      stopTimer();
      pending = [];
    },
  };
}
