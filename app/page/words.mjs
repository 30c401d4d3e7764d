// The screen and the status line in words: the pair, the stage and the pause on screen
// (pause 0 once the scheme is finished), and the page's Hold when it holds the run.

// shown: slots, poles (text, empty before the numbers), number (the pause), stage (its name),
// total (the run's number of pauses; 0 or absent while not known), asks (what the open prompt
// asks for, as the program says it: "the number of poles").
export function screenName(shown) {
  if (!shown.slots) return `lapscheme: type ${shown.asks || "the number of slots"}`;
  let name = `${shown.slots} slots, ${shown.poles} poles`;
  if (shown.stage) name += `: ${shown.stage}`;
  if (shown.number > 0) name += `, ${pauseWords(shown)}`;
  return name;
}

export function holdWords(running, held, shown) {
  return running && held && shown.number > 0 ? `Held at ${pauseWords(shown)}` : "";
}

// "pause 57", or "pause 57 of 134" once the run's number of pauses is known.
export function pauseWords(shown) {
  return shown.total > 0 ? `pause ${shown.number} of ${shown.total}` : `pause ${shown.number}`;
}
