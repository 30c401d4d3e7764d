// Which of the instants the program hands over the field's slider shows, and where Play
// steps it: pure rules, tested without a browser. The program computes every instant; the
// page only picks one.

// The instant nearest the slider's ωt round the turn (360 degrees is 0 again).
export function instantAt(instants, wtDeg) {
  let nearest = 0;
  let gap = Infinity;
  instants.forEach((instant, i) => {
    const apart = Math.abs((((wtDeg - instant.wt) % 360) + 540) % 360 - 180);
    if (apart < gap) {
      nearest = i;
      gap = apart;
    }
  });
  return nearest;
}

// The slider's ωt steps instants on from the one it shows, round the period.
export function steppedWt(instants, wtDeg, steps) {
  const count = instants.length;
  if (count === 0) return wtDeg;
  return instants[(((instantAt(instants, wtDeg) + steps) % count) + count) % count].wt;
}
