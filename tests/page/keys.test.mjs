// Which key events the program takes, and what a key does while the failure report is open.
import assert from "node:assert/strict";
import { test } from "node:test";

import { controlTakesKey, programTakesKey, reportAnswer } from "../../app/page/keys.mjs";

function keyEvent(key, modifiers = {}) {
  const { ctrl = false, alt = false, meta = false, altGraph = false } = modifiers;
  return { key, ctrlKey: ctrl, altKey: alt, metaKey: meta,
           getModifierState: (name) => name === "AltGraph" && altGraph };
}

const cases = [
  // key, modifiers, taken by the program
  ["7", {}, true],
  ["a", {}, true],
  ["+", {}, true],
  [" ", {}, true],
  ["€", {}, true],
  ["Enter", {}, true],
  ["Backspace", {}, true],
  ["Tab", {}, true],
  ["ArrowRight", {}, true],
  ["Pause", {}, true],
  ["Cancel", { ctrl: true }, true],  // Ctrl+Break ends the run
  ["Pause", { ctrl: true }, true],
  ["F5", {}, false],                 // reload
  ["F11", {}, false],                // full screen
  ["F12", {}, false],                // developer tools
  ["Shift", {}, false],
  ["r", { ctrl: true }, false],
  ["+", { ctrl: true }, false],      // zoom
  ["ArrowLeft", { alt: true }, false],  // history
  ["l", { meta: true }, false],
  ["@", { ctrl: true, alt: true, altGraph: true }, true],  // AltGr types characters
];

for (const [key, modifiers, taken] of cases) {
  test(`the program ${taken ? "takes" : "leaves"} ${JSON.stringify(key)} ${JSON.stringify(modifiers)}`,
       () => assert.equal(programTakesKey(keyEvent(key, modifiers)), taken));
}

test("a report's answer keys answer it, Ctrl+Break answers No and reaches the program", () => {
  const answerKeys = { y: true, Y: true, n: false, N: false, Enter: true };
  assert.deepEqual(reportAnswer("y", answerKeys), { answer: true });
  assert.deepEqual(reportAnswer("N", answerKeys), { answer: false });
  assert.deepEqual(reportAnswer("Cancel", answerKeys), { answer: false, alsoToProgram: true });
  assert.equal(reportAnswer("x", answerKeys), null);
  // A name of Object's prototype is no answer key.
  assert.equal(reportAnswer("toString", answerKeys), null);
});

test("a focused control takes its own Enter and Space, nothing else", () => {
  const on = (tagName, key, extra = {}) => ({ key, ctrlKey: false, altKey: false, metaKey: false,
                                              target: { tagName, type: extra.type }, ...extra.event });
  const table = [
    [on("BUTTON", "Enter"), true],
    [on("BUTTON", " "), true],
    [on("SELECT", "Enter"), true],
    [on("INPUT", " ", { type: "range" }), true],
    [on("INPUT", "Enter", { type: "text" }), false],
    [on("CANVAS", "Enter"), false],
    [on("BUTTON", "7"), false],
    [on("BUTTON", "Tab"), false],
    [on("BUTTON", "Enter", { event: { ctrlKey: true } }), false],
  ];
  for (const [event, taken] of table) {
    assert.equal(controlTakesKey(event), taken, `${event.target.tagName} ${JSON.stringify(event.key)}`);
  }
});
