// The page's field rules against the theory and the program's own numbers for 36 slots and
// 4 poles: currents that cancel, a working wave of constant height that travels towards
// rising slots, and the harmonics of the factor table.
import assert from "node:assert/strict";
import test from "node:test";
import { amplitude, fieldAt, phaseCurrents, spectrum, steppedAngle, wavePeak, wrapAngle } from "../../app/page/field.mjs";

// 36 slots, 4 poles, full pitch: U+, W-, V+ belts of 3 slots, both layers of a slot alike.
function winding36() {
  const sides = [];
  for (let k = 0; k < 36; k += 1) {
    const pole = Math.floor(k / 9);
    const belt = Math.floor((k % 9) / 3);
    const sign = (belt === 1 ? -1 : 1) * (pole % 2 === 0 ? 1 : -1);
    const share = [0, 0, 0];
    share[[0, 2, 1][belt]] = 2 * sign;
    sides.push(share);
  }
  return { slots: 36, poles: 4, electrical: true, workingOrder: 2, sides };
}

test("the currents are 120 degrees apart and exact at the quarters", () => {
  const at90 = phaseCurrents(90);
  assert.equal(at90[0], 0);
  assert.ok(Math.abs(at90[1] - Math.sqrt(3) / 2) < 1e-15 && Math.abs(at90[2] + Math.sqrt(3) / 2) < 1e-15, `${at90}`);
  assert.equal(phaseCurrents(-270)[0], 0);
  assert.equal(wrapAngle(-15), 345);
  assert.equal(wrapAngle(720), 0);
  assert.equal(steppedAngle(350, 1), 0);
  assert.equal(steppedAngle(0, -1), 345);
});

test("36/4: the slot currents cancel and the working wave keeps its height", () => {
  const data = winding36();
  const height = amplitude(fieldAt(data, 0).a, 2);
  assert.ok(Math.abs(height - 5.499221) < 1e-6, `A_1 ${height}`);
  for (const wt of [15, 45, 90, 137.5]) {
    const { a } = fieldAt(data, wt);
    assert.ok(Math.abs(a.reduce((s, v) => s + v, 0)) < 1e-12, `sum at ${wt}`);
    assert.ok(Math.abs(amplitude(a, 2) / height - 1) < 1e-9, `A_1 at ${wt}`);
  }
});

test("36/4: the spectrum is the program's and the triplens vanish", () => {
  const data = winding36();
  const relative = spectrum(data, fieldAt(data, 0).a, 25);
  assert.ok(Math.abs(relative[4] - 0.045336) < 1e-6, `A_5/A_1 ${relative[4]}`);
  assert.ok(Math.abs(relative[6] - 0.026399) < 1e-6, `A_7/A_1 ${relative[6]}`);
  for (let order = 3; order <= 25; order += 3) assert.ok(relative[order - 1] < 1e-9, `order ${order}`);
});

test("36/4: the wave moves 7.5 mechanical degrees towards rising slots for 15 of ωt", () => {
  const data = winding36();
  let before = wavePeak(fieldAt(data, 0).a, 2);
  for (let frame = 1; frame <= 24; frame += 1) {
    const peak = wavePeak(fieldAt(data, 15 * frame).a, 2);
    let moved = (peak - before) % 180;
    if (moved > 90) moved -= 180;
    if (moved < -90) moved += 180;
    assert.ok(Math.abs(moved - 7.5) < 1e-9, `frame ${frame}: ${moved}`);
    before = peak;
  }
});
