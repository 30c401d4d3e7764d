// The "Coil pitch" control and what the status line says of the pair on screen. Once the
// program has accepted a pair it names the pitches that pair allows, the pitch its coils
// have, and a note (a refused pitch, or why the pair is no balanced winding); choosing a
// pitch starts the run again with the same numbers at that pitch.

// allowed: "9,8,7" as the program sends it, the full pitch first; pitch: the coils' pitch.
// The choices of the control, none where there is nothing to choose.
export function pitchChoices(allowed, pitch) {
  const pitches = allowed.split(",").filter((text) => text !== "").map(Number);
  if (pitches.length < 2) return [];
  return pitches.map((value, index) => ({
    value: value,
    label: index === 0 ? `${value} (full pitch)` : String(value),
    selected: value === pitch,
  }));
}

// elements: control (the label around the select), select, status. choose(pitch) starts the
// run again at that pitch.
// said() follows each change of the note, so that the status line says what else there is.
export function setupPitch(elements, choose, said = () => {}) {
  const { control, select, status } = elements;
  let shownPitch = 0;
  let note = "";
  function hide() {
    control.hidden = true;
    select.disabled = true;
  }
  select.addEventListener("change", function () {
    const pitch = Number(select.value);
    if (pitch !== shownPitch) choose(pitch);
  });
  hide();
  return {
    // A new run: no pair yet, nothing to say of it.
    reset() {
      hide();
      note = "";
      status.textContent = "";
      said();
    },
    show(allowed, pitch, pairNote) {
      const choices = pitchChoices(allowed, pitch);
      shownPitch = pitch;
      select.replaceChildren(...choices.map(function (choice) {
        const option = document.createElement("option");
        option.value = String(choice.value);
        option.textContent = choice.label;
        option.selected = choice.selected;
        return option;
      }));
      control.hidden = choices.length === 0;
      select.disabled = choices.length === 0;
      note = pairNote;
      status.textContent = note;
      said();
    },
    // A refused pitch, or why the pair is no balanced winding: it goes before the hold.
    note: () => note,
    // Once the run has ended there is no run to start again at another pitch.
    runEnded() {
      select.disabled = true;
    },
  };
}
