// The field's slider among the instants the program hands over: the nearest instant round the
// turn, and Play's steps, which come back to where they started after a period.
import assert from "node:assert/strict";
import test from "node:test";
import { instantAt, steppedWt } from "../../app/page/field.mjs";

// A period in 24 instants, as the program hands them over.
const PERIOD = Array.from({ length: 24 }, (_, i) => ({ wt: 15 * i }));

test("the slider shows the instant nearest its ωt, 360 degrees being 0 again", () => {
  for (const [wt, shown] of [[0, 0], [15, 15], [345, 345], [360, 0], [7, 0], [8, 15], [352, 345], [353, 0]]) {
    assert.equal(PERIOD[instantAt(PERIOD, wt)].wt, shown, `ωt ${wt}`);
  }
  // However few instants there are.
  const halves = [{ wt: 0 }, { wt: 180 }];
  assert.equal(instantAt(halves, 100), 1);
  assert.equal(instantAt(halves, 280), 0);
});

test("a step goes an instant on or back round the period, and a period of steps comes back", () => {
  for (const [wt, steps, next] of [[0, 1, 15], [345, 1, 0], [360, 1, 15], [0, -1, 345], [30, -2, 0], [20, 1, 30]]) {
    assert.equal(steppedWt(PERIOD, wt, steps), next, `${steps} from ${wt}`);
  }
  let wt = 30;
  const seen = new Set();
  for (let step = 0; step < PERIOD.length; step += 1) {
    wt = steppedWt(PERIOD, wt, 1);
    seen.add(wt);
  }
  assert.equal(wt, 30);
  assert.equal(seen.size, PERIOD.length);
  // Before the program hands any over, the slider stays where it is.
  assert.equal(steppedWt([], 45, 1), 45);
});
