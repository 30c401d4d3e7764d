// The screen's name and the status line's word for the page's Hold.
import assert from "node:assert/strict";
import { test } from "node:test";

import { holdWords, screenName } from "../../app/page/words.mjs";

test("the screen is named by the pair, the stage and the pause", () => {
  assert.equal(screenName({ slots: "", poles: "", number: 0, stage: "" }),
               "lapscheme: type the number of slots");
  assert.equal(screenName({ slots: "36", poles: "4", number: 120, stage: "phase paths" }),
               "36 slots, 4 poles: phase paths, pause 120");
  assert.equal(screenName({ slots: "36", poles: "4", number: 0, stage: "the finished scheme" }),
               "36 slots, 4 poles: the finished scheme");
});

test("before the pair is entered the screen is named by what the open prompt asks for", () => {
  const prompts = { slots: "", poles: "", number: 0, stage: "" };
  assert.equal(screenName({ ...prompts, asks: "the number of poles" }), "lapscheme: type the number of poles");
  assert.equal(screenName({ ...prompts, asks: "the number of slots" }), "lapscheme: type the number of slots");
  assert.equal(screenName({ slots: "36", poles: "4", number: 0, stage: "setup", asks: "the number of poles" }),
               "36 slots, 4 poles: setup");
});

test("once the run's number of pauses is known, the pause is named as one of them", () => {
  const shown = { slots: "36", poles: "4", number: 120, stage: "phase paths", total: 134 };
  assert.equal(screenName(shown), "36 slots, 4 poles: phase paths, pause 120 of 134");
  assert.equal(screenName({ ...shown, number: 0, stage: "the finished scheme" }),
               "36 slots, 4 poles: the finished scheme");
  assert.equal(screenName({ ...shown, total: 0 }), "36 slots, 4 poles: phase paths, pause 120");
  assert.equal(holdWords(true, true, { ...shown, number: 57 }), "Held at pause 57 of 134");
  assert.equal(holdWords(true, true, { ...shown, number: 57, total: 0 }), "Held at pause 57");
});

test("the status line names the page's hold only while it holds a running scheme", () => {
  const shown = { slots: "36", poles: "4", number: 57, stage: "slot tables" };
  assert.equal(holdWords(true, true, shown), "Held at pause 57");
  assert.equal(holdWords(true, false, shown), "");
  assert.equal(holdWords(false, true, shown), "");
  assert.equal(holdWords(true, true, { ...shown, number: 0 }), "");
});
