// The predict mode's rules: which questions a pause asks, the check of an answer, the words of
// the dialog and the score, and what follows an answer.
import assert from "node:assert/strict";
import { test } from "node:test";

import {
  afterContinue, createAnswerBook, dialogName, feedbackOf, hidesScreen, isRight, questionsToAsk,
  revealAfter, schemeKey, scoreText, slotNumberOf, whereWords,
} from "../../app/page/predict_rules.mjs";

const phase = { pause: 4, stage: "slot tables", kind: "choice", text: "Slot 7, top layer: which phase?",
                choices: ["U", "V", "W"], answer: "V", why: "rows 7 to 9 are phase V", core: true };
const other = { ...phase, pause: 7, text: "Slot 10, top layer: which phase?", answer: "W", core: false };
const coil = { pause: 40, stage: "phase paths", kind: "slot",
               text: "The coil that starts in slot 1 (top layer): in which slot does it return (bottom layer)?",
               choices: [], answer: "10", why: "the coil spans 9 slots", core: true };
const questions = [phase, other, coil];
const on = { on: true, fewer: false };
const scheme = schemeKey("36", "4", 9);

test("a pause asks its own questions only while the predict mode is on and the run does not skip", () => {
  const book = createAnswerBook();
  assert.deepEqual(questionsToAsk(on, { pause: 4, skipping: false }, questions, book, scheme), [phase]);
  assert.deepEqual(questionsToAsk(on, { pause: 40, skipping: false }, questions, book, scheme), [coil]);
  assert.deepEqual(questionsToAsk(on, { pause: 5, skipping: false }, questions, book, scheme), []);
  assert.deepEqual(questionsToAsk({ on: false, fewer: false }, { pause: 4, skipping: false }, questions, book, scheme), []);
  assert.deepEqual(questionsToAsk(on, { pause: 4, skipping: true }, questions, book, scheme), []);
  assert.deepEqual(questionsToAsk(on, { pause: 4, skipping: false }, null, book, scheme), []);
});

test("\"Fewer questions\" keeps the core question of each stage and drops the others", () => {
  const book = createAnswerBook();
  const fewer = { on: true, fewer: true };
  assert.deepEqual(questionsToAsk(fewer, { pause: 4, skipping: false }, questions, book, scheme), [phase]);
  assert.deepEqual(questionsToAsk(fewer, { pause: 7, skipping: false }, questions, book, scheme), []);
  assert.deepEqual(questionsToAsk(on, { pause: 7, skipping: false }, questions, book, scheme), [other]);
});

test("an answered question is not asked again at that scheme, but is at another pitch or pair", () => {
  const book = createAnswerBook();
  book.note(scheme, phase, true);
  assert.deepEqual(questionsToAsk(on, { pause: 4, skipping: false }, questions, book, scheme), []);
  assert.deepEqual(questionsToAsk(on, { pause: 4, skipping: false }, questions, book, schemeKey("36", "4", 7)), [phase]);
  assert.deepEqual(questionsToAsk(on, { pause: 4, skipping: false }, questions, book, schemeKey("36", "6", 9)), [phase]);
  // Two questions at one pause: answering one leaves the other.
  const second = { ...phase, text: "Slot 7, bottom layer: which phase?" };
  assert.deepEqual(questionsToAsk(on, { pause: 4, skipping: false }, [phase, second], book, scheme), [second]);
});

test("the score counts the right answers of the scheme's answered questions", () => {
  const book = createAnswerBook();
  assert.equal(scoreText(book.tally(scheme)), "0 of 0 right");
  book.note(scheme, phase, true);
  book.note(scheme, other, false);
  book.note(scheme, coil, true);
  assert.equal(scoreText(book.tally(scheme)), "2 of 3 right");
  // Answering the same question again (a rebuilt run) counts it once, as last answered.
  book.note(scheme, other, true);
  assert.equal(scoreText(book.tally(scheme)), "3 of 3 right");
  assert.equal(scoreText(book.tally(schemeKey("36", "4", 7))), "0 of 0 right");
});

test("a slot number is read with its spaces and leading zeros", () => {
  const cases = [["10", "10"], [" 10 ", "10"], ["010", "10"], ["1 0", "10"], ["0", "0"], ["007", "7"],
                 ["", null], ["  ", null], ["1a", null], ["-3", null], ["+3", null], ["3.0", null], ["1e1", null]];
  for (const [typed, read] of cases) assert.equal(slotNumberOf(typed), read, `typed ${JSON.stringify(typed)}`);
});

test("an answer is right when it is the program's answer", () => {
  const cases = [[coil, "10", true], [coil, " 010", true], [coil, "1 0", true], [coil, "11", false],
                 [coil, "", false], [coil, "ten", false], [coil, "1", false], [coil, "100", false],
                 [phase, "V", true], [phase, "U", false], [phase, "W", false], [phase, "v", false]];
  for (const [question, given, right] of cases) {
    assert.equal(isRight(question, given), right, `${question.text} answered ${JSON.stringify(given)}`);
  }
  const direction = { ...phase, choices: ["into the page (⊗)", "out of the page (⊙)"], answer: "out of the page (⊙)" };
  assert.equal(isRight(direction, "out of the page (⊙)"), true);
  assert.equal(isRight(direction, "into the page (⊗)"), false);
});

test("the feedback gives the verdict, the right answer and why", () => {
  assert.deepEqual(feedbackOf(phase, true), { verdict: "Right", answer: "The answer: V.", why: phase.why });
  assert.deepEqual(feedbackOf(coil, false), { verdict: "Not quite", answer: "The answer: slot 10.", why: coil.why });
});

test("the dialog is named by \"Predict\" and the stage, and says where the run stands", () => {
  assert.equal(dialogName(phase), "Predict: slot tables");
  assert.equal(dialogName(coil), "Predict: phase paths");
  assert.equal(dialogName({ ...phase, pause: 0, stage: "finished" }), "Predict: the finished scheme");
  assert.equal(whereWords(coil, 134), "Pause 40 of 134");
  assert.equal(whereWords(coil, 0), "Pause 40");
  assert.equal(whereWords({ ...coil, pause: 0 }, 134), "At the finished scheme");
});

test("an answer reveals the next element unless that element answers a waiting question too", () => {
  assert.equal(revealAfter(phase, []), true);
  assert.equal(revealAfter(phase, [other]), true);
  assert.equal(revealAfter(phase, [{ ...phase, text: "Slot 7, bottom layer: which phase?" }]), false);
  assert.equal(revealAfter({ ...phase, pause: 0 }, []), false);
});

test("\"Continue\" asks the waiting question, or resumes unless the page holds or the scheme is finished", () => {
  assert.equal(afterContinue([other], false, 4), "ask");
  assert.equal(afterContinue([other], true, 4), "ask");
  assert.equal(afterContinue([], false, 4), "resume");
  assert.equal(afterContinue([], true, 4), "stay");
  assert.equal(afterContinue([], false, 0), "stay");
});

test("the dialog is in the way when it hides a tenth of the screen's width or more", () => {
  const screen = { left: 250, right: 1110, top: 0, bottom: 645 };
  for (const [dialog, hides, what] of [
    [{ left: 776, right: 1354, top: 516, bottom: 756 }, true, "low on the right of a laptop"],
    [{ left: 12, right: 590, top: 516, bottom: 756 }, true, "moved to the left"],
    [{ left: 1104, right: 1354, top: 516, bottom: 756 }, false, "a sliver at the screen's edge"],
    [{ left: 776, right: 1354, top: 650, bottom: 756 }, false, "below the screen"],
    [{ left: 1124, right: 1354, top: 0, bottom: 756 }, false, "beside the screen"],
    [{ left: 1024, right: 1354, top: 516, bottom: 756 }, true, "exactly a tenth"],
  ]) {
    assert.equal(hidesScreen(dialog, screen), hides, what);
  }
});
