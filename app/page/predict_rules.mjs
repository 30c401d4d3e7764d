// The predict mode's rules: which question a pause asks, whether an answer is right, and what
// the dialog and the score say. Pure, tested without a browser; the questions themselves come
// from the program, worked out from the whole run ahead.

// The answers a student has given, by scheme (the pair and the coil pitch) and by pause, so
// that Back and Forward, which rebuild the run, never ask an answered question again.
export function createAnswerBook() {
  const schemes = new Map();  // scheme -> Map(question key -> {right})
  const book = (scheme) => {
    if (!schemes.has(scheme)) schemes.set(scheme, new Map());
    return schemes.get(scheme);
  };
  return {
    answered: (scheme, question) => book(scheme).has(questionKey(question)),
    note(scheme, question, right) { book(scheme).set(questionKey(question), { right }); },
    // {right, asked} of the scheme's answered questions.
    tally(scheme) {
      let right = 0;
      for (const answer of book(scheme).values()) if (answer.right) right += 1;
      return { right, asked: book(scheme).size };
    },
  };
}

// A scheme as the answers are kept: the pair as the program's link writes it and the pitch
// of its coils.
export function schemeKey(slots, poles, pitch) {
  return `${slots}/${poles}/${pitch}`;
}

// A pause may ask more than one question; each is kept apart by its words.
function questionKey(question) {
  return `${question.pause}|${question.text}`;
}

// The questions the pause on screen asks, in the program's order: none unless the predict
// mode is on and the run has stopped skipping its waits; with "Fewer questions" only the one
// of each stage the program marks as core; none that has been answered.
// setting: {on, fewer}; shown: {pause, skipping}; scheme: the answers' key.
export function questionsToAsk(setting, shown, questions, book, scheme) {
  if (!setting.on || shown.skipping || !questions) return [];
  return questions.filter((question) => question.pause === shown.pause &&
    (!setting.fewer || question.core) && !book.answered(scheme, question));
}

// A slot number as a student may type it, " 07 " or "1 0", as the program writes it ("7",
// "10"); null for anything that is no whole number.
export function slotNumberOf(text) {
  const digits = String(text).replace(/\s+/g, "");
  if (!/^[0-9]+$/.test(digits)) return null;
  return digits.replace(/^0+(?=[0-9])/, "");
}

export function isRight(question, given) {
  if (question.kind === "slot") {
    const number = slotNumberOf(given);
    return number !== null && number === slotNumberOf(question.answer);
  }
  return given === question.answer;
}

// What the dialog says once answered: the verdict, the right answer, and why.
export function feedbackOf(question, right) {
  const answer = question.kind === "slot" ? `slot ${question.answer}` : question.answer;
  return {
    verdict: right ? "Right" : "Not quite",
    answer: `The answer: ${answer}.`,
    why: question.why,
  };
}

// The dialog's name: "Predict" and the stage the question belongs to.
export function dialogName(question) {
  return question.stage === "finished" ? "Predict: the finished scheme" : `Predict: ${question.stage}`;
}

// Where the question stands in the run: "Pause 12 of 134", or the finished scheme.
export function whereWords(question, pauses) {
  if (question.pause === 0) return "At the finished scheme";
  return pauses > 0 ? `Pause ${question.pause} of ${pauses}` : `Pause ${question.pause}`;
}

export function scoreText(tally) {
  return `${tally.right} of ${tally.asked} right`;
}

// What follows an answer: the reveal ("forward", the element drawn and held at the next
// pause) unless another question of the same pause waits, since that element would answer it
// too; and no reveal at the finished scheme, which has nothing left to draw.
export function revealAfter(question, waiting) {
  if (question.pause === 0) return false;
  return !waiting.some((next) => next.pause === question.pause);
}

// What "Continue" does: the next waiting question, or the run resumed, unless the page's own
// Hold holds it or the scheme is finished.
export function afterContinue(waiting, heldByPage, pause) {
  if (waiting.length > 0) return "ask";
  if (heldByPage || pause === 0) return "stay";
  return "resume";
}

// Whether the dialog hides enough of the screen to be in the way: a tenth of its width or
// more. A sliver at the edge (a phone held sideways) is not worth moving for.
export function hidesScreen(dialog, screen) {
  const wide = Math.min(dialog.right, screen.right) - Math.max(dialog.left, screen.left);
  const high = Math.min(dialog.bottom, screen.bottom) - Math.max(dialog.top, screen.top);
  return high > 0 && wide >= (screen.right - screen.left) / 10;
}
