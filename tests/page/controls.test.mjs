// Which controls the page shows, at each part of a run, with and without a touch screen.
import assert from "node:assert/strict";
import { test } from "node:test";

import { controlsShown } from "../../app/page/controls.mjs";

const parts = { prompts: 10, drawing: 11, finished: 12 };
const base = { running: true, part: parts.prompts, touch: false, keyboardSeen: false,
               canGoBack: false, held: false };

const cases = [
  // name, state, the controls expected shown (all others hidden)
  ["prompts with a keyboard", {}, ["keysLine"]],
  ["prompts on a touch screen", { touch: true }, ["pad"]],
  ["prompts on a touch screen once a keyboard was used", { touch: true, keyboardSeen: true }, []],
  ["drawing with a keyboard", { part: parts.drawing }, ["keysLine", "steps", "holdAndForward"]],
  ["drawing on a touch screen", { part: parts.drawing, touch: true },
   ["steps", "holdAndForward", "speed"]],
  ["finished with a keyboard", { part: parts.finished }, ["keysLine", "steps"]],
  ["finished on a touch screen", { part: parts.finished, touch: true }, ["steps", "goOn"]],
  ["after the run at the finished scheme", { running: false, part: parts.finished }, []],
  ["after the run on a touch screen", { running: false, touch: true }, []],
];
const named = ["pad", "keysLine", "steps", "holdAndForward", "speed", "goOn"];

for (const [name, change, expected] of cases) {
  test(`controls shown: ${name}`, () => {
    const shown = controlsShown({ ...base, ...change }, parts);
    const actual = named.filter((control) => shown[control]);
    assert.deepEqual(actual, expected);
  });
}

test("Hold reads Resume and is pressed while the page holds the run", () => {
  const held = controlsShown({ ...base, part: parts.drawing, held: true }, parts);
  assert.equal(held.holdLabel, "Resume");
  assert.equal(held.holdPressed, true);
  const running = controlsShown({ ...base, part: parts.drawing }, parts);
  assert.equal(running.holdLabel, "Hold");
  assert.equal(running.holdPressed, false);
});

test("Back is enabled only with a pause to go back to", () => {
  assert.equal(controlsShown({ ...base, part: parts.drawing }, parts).backEnabled, false);
  assert.equal(controlsShown({ ...base, part: parts.drawing, canGoBack: true }, parts).backEnabled,
               true);
});
