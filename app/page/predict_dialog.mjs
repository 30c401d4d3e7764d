// The predict mode's dialog: at a pause with a question the page holds the run, asks, checks
// the answer, lets the next element be drawn (the reveal) and says whether it was right and
// why; "Continue" asks the next waiting question or lets the run go on. While it is open it
// keeps every key for itself: none is queued for the program.
import {
  afterContinue, createAnswerBook, dialogName, feedbackOf, hidesScreen, isRight, questionsToAsk,
  revealAfter, schemeKey, scoreText, whereWords,
} from "./predict_rules.mjs";

// elements: the dialog and its parts, the switch, "Fewer questions" and the score.
// page: giveCommand(name), heldByPage(), pair() ("36/4", the pair on screen), closed() (the
// focus goes back to the screen), touch() (a coarse pointer: the dialog's own digits type),
// screenBox() (where the screen lies in the window).
export function setupPredict(elements, page, startOn = false) {
  const { dialog, name, where, question: questionLine, choices, slotForm, number, pad,
          verdict, answerLine, whyLine, continueButton, on, fewer, fewerLabel, score,
          move } = elements;
  const book = createAnswerBook();
  let run = null;         // the program's questions of the run under way: {pitch, pauses, questions}
  let current = null;     // the question on show, answered or not
  let answered = false;
  const waiting = [];     // questions of pauses reached while another was open, oldest first

  const setting = () => ({ on: on.checked, fewer: fewer.checked });
  const scheme = () => schemeKey(...page.pair().split("/"), run ? run.pitch : 0);

  function showScore() {
    const tally = book.tally(scheme());
    score.textContent = `Score: ${scoreText(tally)}`;
    score.hidden = !(on.checked || tally.asked > 0) || !run;
  }
  function showSwitch() {
    fewerLabel.hidden = !on.checked;
    showScore();
  }
  on.addEventListener("change", showSwitch);
  fewer.addEventListener("change", showSwitch);

  // Where the dialog lies over the screen it can cover the slots it asks about; the side
  // chosen holds for the questions after.
  function showMove() {
    move.hidden = !hidesScreen(dialog.getBoundingClientRect(), page.screenBox());
    move.textContent = dialog.classList.contains("left") ? "Move right" : "Move left";
  }
  move.addEventListener("click", () => {
    dialog.classList.toggle("left");
    showMove();
  });

  // Esc would close the dialog unanswered, and the run would stay held.
  dialog.addEventListener("cancel", (event) => event.preventDefault());

  function ask() {
    current = waiting.shift();
    answered = false;
    name.textContent = dialogName(current);
    where.textContent = whereWords(current, run.pauses);
    questionLine.textContent = current.text;
    verdict.textContent = answerLine.textContent = whyLine.textContent = "";
    continueButton.hidden = true;
    choices.replaceChildren();
    const slot = current.kind === "slot";
    choices.hidden = slot;
    slotForm.hidden = !slot;
    number.value = "";
    number.disabled = false;
    // A phone's own keyboard would cover the screen: there the dialog's digits type.
    number.inputMode = page.touch() ? "none" : "numeric";
    for (const choice of slot ? [] : current.choices) {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = choice;
      button.addEventListener("click", () => answer(choice));
      choices.appendChild(button);
    }
    if (!dialog.open) dialog.showModal();
    showMove();
    (slot ? number : choices.querySelector("button")).focus();
  }

  function answer(given) {
    if (!current || answered) return;
    answered = true;
    const right = isRight(current, given);
    book.note(scheme(), current, right);
    for (const button of choices.querySelectorAll("button")) {
      button.disabled = true;
      if (button.textContent === given) button.setAttribute("aria-pressed", "true");
    }
    number.disabled = true;
    if (revealAfter(current, waiting)) page.giveCommand("forward");
    const said = feedbackOf(current, right);
    verdict.textContent = said.verdict;
    verdict.className = right ? "right" : "wrong";
    answerLine.textContent = said.answer;
    whyLine.textContent = said.why;
    continueButton.hidden = false;
    continueButton.focus();
    showScore();
  }

  slotForm.addEventListener("submit", (event) => {
    event.preventDefault();
    answer(number.value);
  });
  for (const button of pad.querySelectorAll("button")) {
    button.addEventListener("click", () => {
      if (number.disabled) return;
      const digit = button.dataset.digit;
      number.value = digit === undefined ? number.value.slice(0, -1) : number.value + digit;
    });
  }
  continueButton.addEventListener("click", () => {
    if (!current || !answered) return;
    const next = afterContinue(waiting, page.heldByPage(), current.pause);
    current = null;
    if (next === "ask") {
      ask();
      return;
    }
    dialog.close();
    page.closed();
    if (next === "resume") page.giveCommand("resume");
  });

  function forget() {
    waiting.length = 0;
    current = null;
    if (dialog.open) dialog.close();
  }

  showSwitch();
  on.checked = startOn;
  showSwitch();
  return {
    open: () => dialog.open,
    // A new run (Back and a new pitch rebuild it too): its questions come once the pair is in.
    runStarted() {
      forget();
      run = null;
      showScore();
    },
    takeQuestions(data) {
      run = { pitch: data.pitch, pauses: data.pauses, questions: data.questions };
      showScore();
    },
    // Called by the program before the wait of each pause: a question here holds that wait.
    showPause(pause, skipping) {
      if (!run) return;
      // The pair on screen is known by the first pause: the score is the pair's and pitch's.
      showScore();
      const known = (q) => q === current || waiting.includes(q);
      const asks = questionsToAsk(setting(), { pause, skipping }, run.questions, book, scheme())
        .filter((q) => !known(q));
      if (asks.length === 0) return;
      if (pause > 0) page.giveCommand("hold");
      waiting.push(...asks);
      if (!current) ask();
    },
  };
}
