// The status line in words: the hold that is on and what ends it, the prompt, the drawing and
// its pace, a failure report, the finished scheme, the end of the run, and the link's values
// the page could not use before all of it.
import assert from "node:assert/strict";
import { test } from "node:test";

import { documentTitle, paceWords, statusUrgent, statusWords } from "../../app/page/status.mjs";

const parts = { prompts: 0, drawing: 1, finished: 2 };
const shown = { slots: "36", poles: "4", number: 57, stage: "conductor pattern" };
const drawing = { running: true, ended: false, part: parts.drawing, parts, held: false,
                  programPaused: false, reportOpen: false, shown, paceSeconds: 1, pairNote: "",
                  linkNotes: [] };

test("each hold is named by what holds the run, and the Pause key's by what ends it", () => {
  const pauseKey = statusWords({ ...drawing, programPaused: true });
  assert.match(pauseKey, /^Paused by the program's Pause at pause 57: press any key to go on/);
  assert.equal(statusWords({ ...drawing, held: true }), "Held at pause 57");
  // Both holds at once (Forward on a run the program's Pause holds): both are named.
  assert.match(statusWords({ ...drawing, held: true, programPaused: true }),
               /^Held at pause 57, and paused by the program's Pause: Resume and any key go on/);
  assert.doesNotMatch(statusWords(drawing), /Held|Paused/);
});

test("the drawing names its stage and its pace, and changes only when either changes", () => {
  const said = statusWords(drawing);
  assert.equal(said, "Drawing the conductor pattern, one element every 1 s.");
  assert.equal(statusWords({ ...drawing, shown: { ...shown, number: 58 } }), said,
               "the next pause alone says nothing new");
  assert.match(statusWords({ ...drawing, paceSeconds: 0.125 }), /one element every 0\.125 s/);
  assert.match(statusWords({ ...drawing, paceSeconds: 2 ** -12 }), /one element every 0\.00024 s/);
  assert.match(statusWords({ ...drawing, shown: { ...shown, stage: "phase paths" } }), /^Drawing the phase paths/);
});

test("the pace is the pause between two elements in seconds", () => {
  for (const [seconds, words] of [[1, "one element every 1 s"], [4, "one element every 4 s"],
    [0.5, "one element every 0.5 s"], [1 / 3, "one element every 0.333 s"], [0, ""],
    [2 ** -19, "one element every 0.0000019 s"], [2 ** -20, "less than a microsecond between elements"]]) {
    assert.equal(paceWords(seconds), words);
  }
});

test("the prompt, a failure report, the finished scheme and the end each say what comes next", () => {
  assert.match(statusWords({ ...drawing, part: parts.prompts, shown: { slots: "", poles: "", number: 0, stage: "" } }),
               /^Type the number of slots at Z= and press Enter, then the number of poles/);
  assert.match(statusWords({ ...drawing, reportOpen: true, held: true }), /^A failure report .*Yes goes on, No ends the run/);
  assert.match(statusWords({ ...drawing, part: parts.finished, shown: { ...shown, number: 0, stage: "the finished scheme" } }),
               /^The scheme of 36 slots and 4 poles is finished: press any key/);
  assert.match(statusWords({ ...drawing, running: false, ended: true }), /^The run has ended: Start again/);
  assert.equal(statusWords({ ...drawing, running: false }), "");
});

test("a pair's note stands alone, and the link's notes come first in the one line", () => {
  const note = "30 slots and 4 poles give no balanced three-phase integral-slot winding";
  assert.equal(statusWords({ ...drawing, held: true, pairNote: note }), note);
  const linkNotes = ["The link's speed=99 was not used: a.", "The link's views=2 was not used: b."];
  const said = statusWords({ ...drawing, linkNotes });
  assert.equal(said, `${linkNotes.join(" ")} ${statusWords(drawing)}`);
  assert.doesNotMatch(said, /\n/);
  assert.equal(statusWords({ ...drawing, running: false, linkNotes }), linkNotes.join(" "));
});

test("the document's title names the pair once there is one, the caption before", () => {
  const caption = "SCHEMES: LAP, TWO LAYER, FULL PITCH WINDING";
  assert.equal(documentTitle(caption, shown), `lapscheme: 36 slots, 4 poles - ${caption}`);
  assert.equal(documentTitle(caption, { slots: "", poles: "", number: 0, stage: "" }), caption);
});

test("at the prompts the line says the program's words for the entry, and a refusal at once", () => {
  const prompts = { ...drawing, part: parts.prompts, shown: { slots: "", poles: "", number: 0, stage: "" } };
  const cases = [
    [{ asks: "the number of poles", said: "Z=36. Type the number of poles at p'= and press Enter.", kind: "prompt" }, false],
    [{ asks: "the number of poles", said: "p'=4", kind: "typing" }, false],
    [{ asks: "the number of slots", said: "'a' was refused at Z=, which still reads 3.", kind: "refusal" }, true],
  ];
  for (const [entry, urgent] of cases) {
    assert.equal(statusWords({ ...prompts, entry }), entry.said);
    assert.equal(statusUrgent({ ...prompts, entry }), urgent, entry.said);
  }
  // The link's notes still come first.
  const refusal = cases[2][0];
  assert.equal(statusWords({ ...prompts, entry: refusal, linkNotes: ["The link's views=2 was not used: b."] }),
               `The link's views=2 was not used: b. ${refusal.said}`);
  // Once the drawing has begun, or the run has ended, the entry's words are done with.
  assert.equal(statusWords({ ...drawing, entry: refusal }), "Drawing the conductor pattern, one element every 1 s.");
  assert.equal(statusUrgent({ ...drawing, entry: refusal }), false);
  // A pair drawn with a note is said at once too, and stays so while the note stands.
  assert.equal(statusUrgent({ ...drawing, pairNote: "36 slots and 3 poles give no balanced winding" }), true);
  assert.equal(statusUrgent({ ...drawing, pairNote: "", held: true }), false);
  assert.equal(statusUrgent({ ...prompts, running: false, ended: true, entry: refusal }), false);
});
