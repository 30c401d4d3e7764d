// When the spoken log speaks: on a clock and timers of the test's own, so that the rule is
// checked at any pace without waiting.
import assert from "node:assert/strict";
import { test } from "node:test";

import { createSpeechBatcher, MOST_SPOKEN, SPEECH_INTERVAL_MS, summaryOf } from "../../app/page/speech_batch.mjs";

// A clock that moves only when the test moves it, firing the timers that fall due.
function testClock() {
  let now = 0;
  let nextId = 1;
  const timers = new Map();
  return {
    now: () => now,
    setTimer(fn, ms) { timers.set(nextId, { at: now + ms, fn }); return nextId++; },
    clearTimer(id) { timers.delete(id); },
    pending: () => timers.size,
    advance(ms) {
      const end = now + ms;
      for (;;) {
        const due = [...timers.entries()].filter(([, t]) => t.at <= end).sort((a, b) => a[1].at - b[1].at);
        if (due.length === 0) break;
        const [id, t] = due[0];
        timers.delete(id);
        now = t.at;
        t.fn();
      }
      now = end;
    },
  };
}

function recorder() {
  const messages = [];
  return { messages, say: (lines) => messages.push({ lines: [...lines] }) };
}

test("a sentence after a quiet spell is said at once, alone", () => {
  const clock = testClock();
  const { messages, say } = recorder();
  const batcher = createSpeechBatcher(say, clock);
  batcher.add(["Slot 1, top layer, phase U"]);
  assert.deepEqual(messages, [{ lines: ["Slot 1, top layer, phase U"] }]);
  clock.advance(SPEECH_INTERVAL_MS * 2);
  batcher.add(["Slot 2, top layer, phase U"]);
  assert.equal(messages.length, 2);
});

test("at a fast pace every sentence is said once, in order, in few messages spaced by the interval", () => {
  for (const gapMs of [1, 10, 50, 200, 699]) {
    const clock = testClock();
    const { messages, say } = recorder();
    const heardAt = [];
    const batcher = createSpeechBatcher((lines) => { heardAt.push(clock.now()); say(lines); }, clock);
    const sentences = Array.from({ length: 200 }, (_, i) => `Slot ${i + 1}, top layer, phase U`);
    for (const sentence of sentences) {
      batcher.add([sentence]);
      clock.advance(gapMs);
    }
    clock.advance(SPEECH_INTERVAL_MS);
    assert.deepEqual(messages.flatMap((m) => m.lines), sentences, `every sentence once, ${gapMs} ms apart`);
    for (let i = 1; i < heardAt.length; i += 1) {
      assert.ok(heardAt[i] - heardAt[i - 1] >= SPEECH_INTERVAL_MS,
                `messages ${heardAt[i - 1]} and ${heardAt[i]} ms closer than the interval at ${gapMs} ms apart`);
    }
    const span = 200 * gapMs;
    assert.ok(messages.length <= Math.floor(span / SPEECH_INTERVAL_MS) + 2,
              `${messages.length} messages for ${span} ms of sentences ${gapMs} ms apart`);
    if (gapMs < SPEECH_INTERVAL_MS / 2) assert.ok(messages.some((m) => m.lines.length > 1), "gathered");
  }
});

test("flush says what is gathered at once; clear drops it for a new run", () => {
  const clock = testClock();
  const { messages, say } = recorder();
  const batcher = createSpeechBatcher(say, clock);
  batcher.add(["a"]);
  batcher.add(["b", "c"]);
  assert.equal(messages.length, 1);
  batcher.add(["Unhandled Error #6: Line:1 Overflow Continue?"]);
  batcher.flush();
  assert.deepEqual(messages[1].lines, ["b", "c", "Unhandled Error #6: Line:1 Overflow Continue?"]);
  assert.equal(clock.pending(), 0, "no timer left behind a flush");
  clock.advance(SPEECH_INTERVAL_MS / 2);
  batcher.add(["from the run before"]);
  batcher.clear();
  clock.advance(SPEECH_INTERVAL_MS * 3);
  assert.equal(messages.length, 2, "nothing of the run before is said");
  batcher.add(["The scheme of 36 slots"]);
  assert.deepEqual(messages[2].lines, ["The scheme of 36 slots"]);
});

test("a long message is said as its count and its last line, a short one line by line", () => {
  for (let count = 1; count <= 3 * MOST_SPOKEN; count += 1) {
    const lines = Array.from({ length: count }, (_, i) => `Slot ${i + 1}, top layer, phase U`);
    const summary = summaryOf(lines);
    if (count <= MOST_SPOKEN) {
      assert.equal(summary, null, `${count} lines are read out`);
    } else {
      assert.ok(summary.startsWith(`${count} elements`), summary);
      assert.ok(summary.endsWith(`: Slot ${count}, top layer, phase U`), summary);
    }
  }
});
