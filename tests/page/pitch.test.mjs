// The choices of the "Coil pitch" control, from what the program names once a pair is accepted.
import assert from "node:assert/strict";
import { test } from "node:test";

import { pitchChoices } from "../../app/page/pitch.mjs";

test("the full pitch comes first and is named so; the coils' pitch is the one chosen", () => {
  assert.deepEqual(pitchChoices("9,8,7", 7), [
    { value: 9, label: "9 (full pitch)", selected: false },
    { value: 8, label: "8", selected: false },
    { value: 7, label: "7", selected: true },
  ]);
  assert.deepEqual(pitchChoices("6,5", 6).map((choice) => [choice.label, choice.selected]),
                   [["6 (full pitch)", true], ["5", false]]);
});

test("there is nothing to choose where the pair allows one pitch or none", () => {
  assert.deepEqual(pitchChoices("3", 3), []);   // q = 1: only the full pitch
  assert.deepEqual(pitchChoices("", 0), []);    // no balanced winding
});
