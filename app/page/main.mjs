// The page side of the web host: it queues key events for the program, wakes the program's
// waits, draws the frames it is handed and asks the failure report. It never calls into the
// program while that is suspended; the program takes the queued keys when it resumes.
import { applyControls, controlsShown } from "./controls.mjs";
import { checkSharedConstants, shared, takeSharedConstants } from "./constants.mjs";
import { setupKeyboard } from "./keyboard.mjs";
import { linkArguments, linkNotes, predictAsked, setupSharing } from "./links.mjs";
import { setupPitch } from "./pitch.mjs";
import { setupKeypad } from "./keypad.mjs";
import { instantiateFrom } from "./program_bytes.mjs";
import { setupPredict } from "./predict_dialog.mjs";
import { setupReport } from "./report.mjs";
import { setupStepping } from "./stepping.mjs";
import { createSuspender } from "./suspend.mjs";
import { setupDownloads } from "./downloads.mjs";
import { setupField } from "./field_view.mjs";
import { setupViews } from "./views.mjs";
import { screenName } from "./words.mjs";
import { documentTitle, statusUrgent, statusWords } from "./status.mjs";
import { setupSpeechLog } from "./speech_log.mjs";
import { setupSchemeTable } from "./scheme_table.mjs";

const byId = (id) => document.getElementById(id);
const canvas = byId("screen");
// The screen takes the focus whenever the program's keys are wanted: at load, at each run's
// start and when the failure report closes.
function focusScreen() { canvas.focus({ preventScroll: true }); }
focusScreen();
const area = byId("area");
const context = canvas.getContext("2d", { alpha: false });
const keysLine = byId("keys");
const endedLine = byId("ended");
const again = byId("again");
const steps = byId("steps");
const controls = {
  pad: byId("pad"), keysLine, steps, back: byId("back"), hold: byId("hold"),
  forward: byId("forward"), speed: steps.querySelector(".speed"), goOn: byId("go-on"),
};

const keys = [];      // {key, control}, oldest first
const commands = [];  // the stepping controls and "New numbers", oldest first
const waits = createSuspender(() => keys.length > 0 || commands.length > 0);
const state = { running: false, ended: false, part: 0, canGoBack: false, held: false,
                keyboardSeen: false, touch: false, skipping: false };
// What the status line says besides the controls' state: the program's own Pause, the pace,
// the program's caption, and the link's values that were not used (until another run is
// asked for).
const told = { programPaused: false, paceSeconds: 0, caption: document.title,
               linkNotes: linkNotes(window.location.search), entry: { asks: "", said: "", kind: "" } };
// A touch screen gets a keypad until a key comes from a hardware keyboard.
const coarsePointer = window.matchMedia("(pointer: coarse)");

function updateControls() {
  state.touch = coarsePointer.matches;
  applyControls(controls, controlsShown(state, shared.parts || {}));
}
coarsePointer.addEventListener("change", updateControls);

// A new size of the screen area: a waiting program places the canvas anew when woken; after
// the end of a run the page asks the program's placement directly.
new ResizeObserver(function () {
  if (state.running) waits.wake();
  else if (state.ended) Module._lapscheme_place_screen(area.clientWidth, area.clientHeight);
}).observe(area);

// A key for the program, from the keyboard or from a button standing for one.
function giveKey(key, control) {
  keys.push({ key: key, control: control });
  waits.wake();
}
function giveCommand(name) {
  commands.push(shared.commands[name]);
  waits.wake();
}

const report = setupReport({ dialog: byId("report"), caption: byId("report-caption"),
                             text: byId("report-text"), yes: byId("yes"), no: byId("no") },
                           (key, control) => keys.push({ key: key, control: control }),
                           focusScreen);
const views = setupViews({ panel: byId("views"), picture: byId("views-picture"),
                           button: byId("views-button"),
                           tabs: [byId("tab-star"), byId("tab-factors"), byId("tab-field")],
                           factorTable: byId("factor-table"), factorNotes: byId("factor-notes"),
                           waiting: byId("views-waiting") });
const field = setupField({ picture: byId("field-picture"), slider: byId("wt"), value: byId("wt-value"),
                           play: byId("field-play"), note: byId("field-note") });
// A coil pitch chosen: the run under way ends and the program starts it again at that pitch.
const pitch = setupPitch({ control: byId("pitch-control"), select: byId("pitch"),
                           status: byId("status") }, function (chosen) {
  if (!state.running || !Number.isInteger(shared.commands.choose_pitch_base)) return;
  state.held = false;
  told.linkNotes = [];
  commands.push(shared.commands.choose_pitch_base + chosen);
  report.dismiss();
  waits.wake();
}, () => describe());
// The screen and the status line in words.
const shownPause = { slots: "", poles: "", number: 0, stage: "", total: 0 };
function describe() {
  canvas.setAttribute("aria-label", screenName({ ...shownPause, asks: told.entry.asks }));
  const title = documentTitle(told.caption, shownPause);
  if (document.title !== title) document.title = title;
  const status = byId("status");
  const run = { ...state, parts: shared.parts || {}, programPaused: told.programPaused,
                reportOpen: report.open(), shown: shownPause, paceSeconds: told.paceSeconds,
                pairNote: pitch.note(), linkNotes: told.linkNotes, entry: told.entry };
  const said = statusWords(run);
  // The line's liveness is set before its words, so that a refusal is heard at once.
  const live = statusUrgent(run) ? "assertive" : "polite";
  if (status.getAttribute("aria-live") !== live) status.setAttribute("aria-live", live);
  if (status.textContent !== said) status.textContent = said;
}
// The drawing in words, from the program's record of the run.
const speech = setupSpeechLog({ log: byId("speech-log"), speak: byId("speak"), show: byId("show-log") });
const schemeTable = setupSchemeTable(byId("scheme-table"));
// The predict mode's questions, asked at the pauses before the elements that answer them.
const predict = setupPredict({
  dialog: byId("predict"), name: byId("predict-name"), where: byId("predict-where"),
  question: byId("predict-question"), choices: byId("predict-choices"),
  slotForm: byId("predict-slot"), number: byId("predict-number"), pad: byId("predict-pad"),
  verdict: byId("predict-verdict"), answerLine: byId("predict-answer"), whyLine: byId("predict-why"),
  continueButton: byId("predict-continue"), on: byId("predict-on"), fewer: byId("predict-fewer"),
  fewerLabel: byId("predict-fewer-label"), score: byId("predict-score"), move: byId("predict-move"),
}, {
  giveCommand,
  heldByPage: () => state.held,
  pair: () => `${shownPause.slots}/${shownPause.poles}`,
  closed: focusScreen,
  touch: () => coarsePointer.matches,
  screenBox: () => canvas.getBoundingClientRect(),
}, predictAsked(window.location.search));
// The scheme and the pause on screen, as the program last told them.
let stage = { query: "", fileName: "lapscheme.png" };
const downloads = setupDownloads({ tableButton: byId("save-table"),
                                   factorsButton: byId("save-factors"),
                                   viewsButton: byId("save-views") }, () => stage);

const page = {
  takeConstants(table) { takeSharedConstants(table); },
  showViews(svg, shown, factors, table) {
    views.showViews(svg, shown);
    downloads.take(svg, factors, table);
  },
  showField: field.showField,
  fieldFrameTimes: field.frameTimes,
  suspend(kind, delayMs) {
    const s = shared.suspensions;
    const name = kind === s.until_key ? "until_key" : kind === s.yield ? "yield" : "sleep";
    return waits.suspend(name, delayMs);
  },
  takeCommand() { return commands.length > 0 ? commands.shift() : -1; },
  takeKey(buffer, size) {
    if (keys.length === 0) return -1;
    const next = keys.shift();
    // The runtime's names are its own (page_embed.py minifies them); it hands the page this
    // one through Module.
    globalThis.Module.stringToUTF8(next.key, buffer, size);
    return next.control ? 1 : 0;
  },
  present(pixels, width, height) {
    context.putImageData(new ImageData(pixels, width, height), 0, 0);
  },
  setTitle(caption) {
    told.caption = caption;
    describe();
  },
  showLinkNotes(notes) {
    told.linkNotes = [...notes.split("\n").filter((note) => note !== ""), ...told.linkNotes];
    describe();
  },
  showPace(seconds) {
    if (told.paceSeconds === seconds) return;
    told.paceSeconds = seconds;
    describe();
  },
  programPaused(paused) {
    told.programPaused = paused;
    describe();
  },
  areaWidth() { return area.clientWidth; },
  areaHeight() { return area.clientHeight; },
  placeCanvas(x, y, width, height, smooth) {
    canvas.style.left = x + "px";
    canvas.style.top = y + "px";
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
    canvas.style.imageRendering = smooth ? "auto" : "pixelated";
  },
  ask(caption, text) {
    speech.sayNow(`${caption}: ${text.replace(/\n/g, " ")}`);
    const answered = report.ask(caption, text);
    describe();
    return answered.then((yes) => {
      describe();
      return yes;
    });
  },
  wordsBegin() { speech.begin(); schemeTable.begin(); },
  // Parameter entry in words (see status.mjs); a prompt and a refusal are lines of the log too.
  showEntry(asks, said, kind) {
    // The refusal of a pair is said again as the prompt for the slots reopens: one line.
    if (kind !== "typing" && said !== told.entry.said) speech.note(said);
    told.entry = { asks: asks, said: said, kind: kind };
    describe();
  },
  wordsSay: speech.say,
  tableCaption: schemeTable.caption,
  tableRow: schemeTable.row,
  runStarted(programAnswerKeys) {
    checkSharedConstants();
    report.setAnswerKeys(programAnswerKeys);
    Object.assign(state, { running: true, ended: false, part: shared.parts.prompts,
                           canGoBack: false });
    keys.length = 0;
    commands.length = 0;
    endedLine.hidden = true;
    Object.assign(shownPause, { slots: "", poles: "", number: 0, stage: "", total: 0 });
    Object.assign(told, { programPaused: false, paceSeconds: 0, entry: { asks: "", said: "", kind: "" } });
    pitch.reset();
    predict.runStarted();
    updateControls();
    describe();
    focusScreen();
  },
  runEnded() {
    Object.assign(state, { running: false, ended: true, held: false });
    keys.length = 0;
    commands.length = 0;
    endedLine.hidden = false;
    pitch.runEnded();
    updateControls();
    describe();
    again.focus();
  },
  showSteps(part, canGoBack) {
    Object.assign(state, { part: part, canGoBack: canGoBack });
    updateControls();
    describe();
  },
  showStage(query, fileName) {
    stage = { query: query, fileName: fileName };
    const params = new URLSearchParams(query);
    shownPause.slots = params.get("slots") || "";
    shownPause.poles = params.get("poles") || "";
    describe();
  },
  // total: the run's number of pauses (0 when unknown); skipping: the run skips its waits
  // towards a pause it was opened at (a link's pause, Back).
  showPause(number, stageName, total, skipping) {
    shownPause.number = number;
    shownPause.stage = stageName;
    shownPause.total = total || 0;
    state.skipping = skipping === true;
    describe();
    predict.showPause(number, skipping === true);
  },
  // The predict mode's questions for the run under way, taken once the pair is accepted, before
  // its first pause: { pitch, full_pitch, pauses, questions: [{ pause, stage, kind, text,
  // choices, answer, why, core }] } (the program hands it parsed).
  takeQuestions(data) { predict.takeQuestions(typeof data === "string" ? JSON.parse(data) : data); },
  // The pair's note (a link's pitch not used, a pair that is no balanced winding) is a line
  // of the log too.
  showPitches(allowed, chosen, note) {
    pitch.show(allowed, chosen, note);
    if (note) speech.note(note);
  },
};

setupKeyboard(canvas, byId("main"), {
  keyboardSeen() {
    if (state.keyboardSeen) return;
    state.keyboardSeen = true;
    updateControls();
  },
  running: () => state.running,
  reportOpen: report.open,
  reportKey: report.key,
  questionOpen: predict.open,
  giveKey,
});
again.addEventListener("click", function () {
  told.linkNotes = [];
  Module._lapscheme_start();
});

// A new run at the prompts at any moment: the program ends the one under way and starts it.
function startNewNumbers() {
  state.held = false;
  told.linkNotes = [];
  if (state.running) {
    giveCommand("new_numbers");
    report.dismiss();
  } else {
    Module._lapscheme_start();
  }
}
setupKeypad(byId("pad-more-button"), byId("pad-more"));
setupStepping({ keyButtons: document.querySelectorAll("#pad button[data-key], #steps button[data-key]"),
                hold: controls.hold, forward: controls.forward, back: controls.back,
                newNumbers: byId("new-numbers"), reportNew: byId("report-new") }, {
  running: () => state.running,
  reportOpen: report.open,
  canGoBack: () => state.canGoBack,
  held: () => state.held,
  setHeld(held) {
    state.held = held;
    updateControls();
    describe();
  },
  giveKey,
  giveCommand,
  startNewNumbers,
});
setupSharing({ canvas, linkButton: byId("link-button"), saveButton: byId("save-button"),
               linkField: byId("link-field"), shareStatus: byId("share-status"),
               viewsPanel: byId("views") }, () => stage,
             () => byId("predict-on").checked);
if (new URLSearchParams(window.location.search).get("views") === "1") views.open();

// The module emscripten's program starts with. Its runtime reads only the options named by
// INCOMING_MODULE_JS_API in app/CMakeLists.txt, and its own names (HEAPU8, UTF8ToString...)
// are not globals: the page reaches them through Module.
globalThis.Module = {
  arguments: linkArguments(window.location.search),
  lapschemePage: page,
  canvas: canvas,
  print: function () {},
  // The program travels packed inside the page (see program_bytes.mjs).
  instantiateWasm: (imports, receive) => instantiateFrom(
    byId("program").textContent, imports, receive,
    (reason) => { console.error(reason); globalThis.Module.onAbort(reason); }),
  printErr: function (text) { console.error(text); },
  onAbort: function () {
    state.running = false;
    updateControls();
    keysLine.hidden = true;
    endedLine.hidden = false;
    endedLine.firstChild.textContent = "The program has stopped unexpectedly. ";
    again.hidden = true;
  },
};
