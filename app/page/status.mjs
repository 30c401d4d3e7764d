// The status line in words: what the run is doing (the prompt open, what is typed and refused
// at it, the drawing and its pace, the hold that is on and what ends it, a failure report, the
// finished scheme, the end of the run), after what the link asked for that the page could not
// use. A pure rule, tested without a browser; the page puts its answer into the line
// (role="status") only when it changes, so a screen reader hears each change once and never
// one per element drawn, and a refusal at once.
import { holdWords, pauseWords } from "./words.mjs";

// "1 s", "0.5 s", "0.0039 s", "4 s": the pause between two elements. Twenty presses of "+"
// go below a microsecond, where the number would read as 9.5e-7.
export function paceWords(seconds) {
  if (!(seconds > 0)) return "";
  if (seconds < 1e-6) return "less than a microsecond between elements";
  const shown = seconds >= 0.1 ? Number(seconds.toPrecision(3)) : Number(seconds.toPrecision(2));
  return `one element every ${shown} s`;
}

// run: { running, ended, part, parts ({prompts, drawing, finished}), held (the page's Hold),
// programPaused (the program's own Pause), reportOpen, shown ({slots, poles, number, stage}),
// paceSeconds, pairNote (why the pair or the pitch is not as asked), linkNotes ([sentence]),
// entry ({said, kind}: the program's words for the entry at the prompts, kind "typing",
// "prompt" or "refusal") }.
export function statusWords(run) {
  const notes = (run.linkNotes || []).join(" ");
  const said = runWords(run);
  return [notes, said].filter((part) => part !== "").join(" ");
}

// Whether the line says a refusal: of a key or a pair at the prompts, or the note of a pair
// that is drawn though it is no balanced winding or not at the link's pitch. A reader hears
// it at once, not after whatever is being said.
export function statusUrgent(run) {
  if (!run.running || run.ended || run.reportOpen) return false;
  if (run.part === run.parts.prompts) return run.entry?.kind === "refusal" && run.entry.said !== "";
  return Boolean(run.pairNote);
}

const DRAWN_STAGES = ["slot tables", "conductor pattern", "phase paths"];

function runWords(run) {
  const { running, ended, part, parts, held, programPaused, reportOpen, shown } = run;
  if (ended) return "The run has ended: Start again begins a new one.";
  if (!running) return "";
  if (reportOpen) return "A failure report asks whether to go on: Yes goes on, No ends the run.";
  // Why the pair gives no balanced winding, or why the link's pitch was refused, stays alone
  // on the line while that scheme is on screen.
  if (run.pairNote) return run.pairNote;
  // The program's Pause (the Pause key, or a link's pause) and the page's Hold are two holds:
  // only a key ends the one, only Resume the other.
  const hold = holdWords(running, held, shown);
  if (programPaused && hold) {
    return `${hold}, and paused by the program's Pause: Resume and any key go on.`;
  }
  if (programPaused) {
    const where = shown.number > 0 ? ` at ${pauseWords(shown)}` : "";
    return `Paused by the program's Pause${where}: press any key to go on, the Right arrow draws one element.`;
  }
  // The page's Hold alone: its button, now reading Resume, says what ends it.
  if (hold) return hold;
  if (part === parts.prompts) {
    // The program's words for the prompt open, what is typed and what was refused; before
    // the prompt opens, what it will ask.
    if (run.entry?.said) return run.entry.said;
    return "Type the number of slots at Z= and press Enter, then the number of poles at p'=.";
  }
  if (part === parts.finished) {
    return `The scheme of ${shown.slots} slots and ${shown.poles} poles is finished: ` +
      "press any key for the closing prompt, and another to end the run.";
  }
  if (part === parts.drawing && shown.stage && shown.number > 0) {
    const pace = paceWords(run.paceSeconds);
    const what = DRAWN_STAGES.includes(shown.stage) ? `Drawing the ${shown.stage}` : "Drawing";
    return `${what}${pace ? ", " + pace : ""}.`;
  }
  return "";
}

// The document's title: the pair once it is drawn, before the program's caption (which says
// whether the coils have the full pitch); the caption alone before.
export function documentTitle(caption, shown) {
  if (!shown.slots) return caption;
  return `lapscheme: ${shown.slots} slots, ${shown.poles} poles - ${caption}`;
}
