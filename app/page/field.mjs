// The field of the winding at any ωt, from what the program hands over (each phase's share of
// each slot, the scales, the axes and the factors' marks): pure rules, tested without a
// browser. The same definitions as the program's field view (views/field).

// ωt taken into 0 <= ωt < 360.
export function wrapAngle(deg) {
  const r = ((deg % 360) + 360) % 360;
  return r === 360 ? 0 : r;
}

// i_U = cos ωt, i_V = cos(ωt - 120°), i_W = cos(ωt - 240°).
export function phaseCurrents(wtDeg) {
  return [0, 120, 240].map((lag) => {
    const r = wrapAngle(wtDeg - lag);
    if (r === 90 || r === 270) return 0;
    return Math.cos((r * Math.PI) / 180);
  });
}

// a(k) and F(k) (the running sum minus its mean) for every slot at ωt.
export function fieldAt(data, wtDeg) {
  const i = phaseCurrents(wtDeg);
  const z = data.sides.length;
  const a = new Float64Array(z);
  const mmf = new Float64Array(z);
  let running = 0;
  let total = 0;
  for (let k = 0; k < z; k += 1) {
    const s = data.sides[k];
    a[k] = s[0] * i[0] + s[1] * i[1] + s[2] * i[2];
    running += a[k];
    mmf[k] = running;
    total += running;
  }
  const mean = z > 0 ? total / z : 0;
  for (let k = 0; k < z; k += 1) mmf[k] -= mean;
  return { a, mmf };
}

// Σ a(k) e^(-i n θ_k), θ_k = 360° (k - 1) / Z.
function slotSum(a, n) {
  const z = a.length;
  let re = 0;
  let im = 0;
  for (let k = 0; k < z; k += 1) {
    const turn = ((n * k) % z) / z;
    re += a[k] * Math.cos(2 * Math.PI * turn);
    im -= a[k] * Math.sin(2 * Math.PI * turn);
  }
  return { re, im };
}

// A_n = |Σ a(k) e^(-i n θ_k)| / (π n).
export function amplitude(a, n) {
  const s = slotSum(a, n);
  return Math.hypot(s.re, s.im) / (Math.PI * n);
}

// The mechanical order of an order as the spectrum counts it.
export function mechanicalOrder(data, order) {
  return data.electrical ? (order * data.poles) / 2 : order;
}

// A_ν / A_1 for ν = 1 to highest (for an odd p', A_n over the largest); zeros without a wave.
export function spectrum(data, a, highest) {
  const amplitudes = [];
  for (let order = 1; order <= highest; order += 1) amplitudes.push(amplitude(a, mechanicalOrder(data, order)));
  const reference = data.electrical ? amplitudes[0] : Math.max(...amplitudes);
  if (!(reference > 1e-9)) return amplitudes.map(() => 0);
  return amplitudes.map((value) => value / reference);
}

// Where the wave of mechanical order n peaks first, in mechanical degrees; null without it.
export function wavePeak(a, n) {
  if (amplitude(a, n) < 1e-9) return null;
  const s = slotSum(a, n);
  const period = 360 / n;
  const angle = (Math.atan2(s.im, s.re) * 180) / Math.PI;
  const peak = (((90 - angle) / n) % period + period) % period;
  return peak >= period ? 0 : peak;
}

// The slider's next value for a step of ±15 degrees.
export function steppedAngle(wtDeg, steps) {
  return wrapAngle(Math.round(wtDeg / 15) * 15 + 15 * steps);
}
