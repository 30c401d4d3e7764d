// The "Field" part of the views: the slot currents, the MMF staircase with its working wave
// and the phase axes, and the spectrum, drawn by the page at the slider's ωt from the data
// the program hands over; Play turns ωt a period in 15-degree steps (never by itself).
import { amplitude, fieldAt, spectrum, steppedAngle, wavePeak } from "./field.mjs";

const NS = "http://www.w3.org/2000/svg";
const INK = { U: "#FFFFFF", V: "#FF5555", W: "#5555FF", wave: "#FFFF55", grid: "#555555", text: "#AAAAAA" };
const LEFT = 48;
const WIDTH = 576;
const BARS_ZERO = 80;
const BARS_HALF = 44;
const STAIRS_ZERO = 224;
const STAIRS_HALF = 64;
const SPECTRUM_BASE = 452;
const SPECTRUM_HEIGHT = 130;
const SPECTRUM_TOP = 0.25;
const ORDERS = 25;
const STEP_MS = 250;
const STEP_MS_REDUCED = 1000;

// The keys the ωt slider keeps for itself; every other key belongs to the program.
export function sliderTakesKey(event) {
  return Boolean(event.target && event.target.id === "wt" &&
    ["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Home", "End", "PageUp", "PageDown"].includes(event.key));
}

function element(name, attributes, parent) {
  const e = document.createElementNS(NS, name);
  for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, String(value));
  if (parent) parent.appendChild(e);
  return e;
}

function text(parent, x, y, content, attributes = {}) {
  const t = element("text", { x, y, fill: INK.text, "font-size": 11, ...attributes }, parent);
  t.textContent = content;
  return t;
}

export function setupField(elements) {
  const { picture, slider, value, play, note } = elements;
  let data = null;
  let builtKey = "";
  let parts = null;
  let timer = 0;
  let stepsLeft = 0;
  const frameMs = [];

  function build() {
    picture.replaceChildren();
    parts = null;
    const z = data ? data.sides.length : 0;
    if (!data || z === 0) return;
    const svg = element("svg", { viewBox: "0 0 640 480", role: "img", "font-family": "DejaVu Sans Mono, monospace",
                                 "aria-label": `Slot currents a(k) of the ${z} slots, the MMF F(k) with its working wave and the phase ` +
                                   "axes, and its spectrum"
                                 });
    element("rect", { width: "100%", height: "100%", fill: "#000" }, svg);
    const slotWidth = WIDTH / z;
    const x = (k) => LEFT + (k + 0.5) * slotWidth;
    text(svg, 8, 16, "Slot currents a(k)", { fill: "#FFFFFF", "font-weight": "bold" });
    element("line", { x1: LEFT, x2: LEFT + WIDTH, y1: BARS_ZERO, y2: BARS_ZERO, stroke: INK.grid }, svg);
    const bars = [];
    const barWidth = Math.min(14, 0.7 * slotWidth);
    const step = Math.max(1, Math.ceil(z / 24));
    for (let k = 0; k < z; k += 1) {
      const phases = data.phasesIn[k] || "";
      const segments = [];
      phases.split("").forEach((phase, i) => {
        const part = barWidth / phases.length;
        segments.push(element("rect", { x: x(k) - barWidth / 2 + i * part, width: part, y: BARS_ZERO, height: 0,
                                        fill: INK[phase], class: "slot-bar", "data-slot": k + 1 }, svg));
      });
      bars.push(segments);
      if (k % step === 0) text(svg, x(k), BARS_ZERO + BARS_HALF + 12, String(k + 1), { "font-size": 8, "text-anchor": "middle" });
    }
    text(svg, 8, 148, "MMF F(k), its working wave and the phase axes", { fill: "#FFFFFF", "font-weight": "bold" });
    element("line", { x1: LEFT, x2: LEFT + WIDTH, y1: STAIRS_ZERO, y2: STAIRS_ZERO, stroke: INK.grid }, svg);
    ["U", "V", "W"].forEach((phase, i) => {
      const axis = data.axes[i];
      if (axis === null || axis === undefined) return;
      for (let at = axis; at < 360 - 1e-9; at += 360 / data.workingOrder) {
        let px = x(0) + (at / 360) * WIDTH;
        if (px > LEFT + WIDTH) px -= WIDTH;
        element("line", { x1: px, x2: px, y1: STAIRS_ZERO - STAIRS_HALF - 4, y2: STAIRS_ZERO + STAIRS_HALF + 4, stroke: INK[phase],
                          "stroke-dasharray": "5 4", class: "phase-axis" }, svg);
        text(svg, px, STAIRS_ZERO - STAIRS_HALF - 7, phase, { fill: INK[phase], "text-anchor": "middle", "font-weight": "bold" });
      }
    });
    const stairs = element("path", { fill: "none", stroke: "#FFFFFF", "stroke-width": 1.6, class: "staircase" }, svg);
    const wave = element("polyline", { fill: "none", stroke: INK.wave, "stroke-width": 1.4, class: "working-wave" }, svg);
    text(svg, 8, 300, data.electrical ? "Spectrum A_\u03BD / A_1" : "Spectrum A_n / largest", { fill: "#FFFFFF", "font-weight": "bold" });
    for (const level of [0.05, 0.1, 0.15, 0.2, 0.25]) {
      const y = SPECTRUM_BASE - (level / SPECTRUM_TOP) * SPECTRUM_HEIGHT;
      element("line", { x1: LEFT, x2: LEFT + WIDTH, y1: y, y2: y, stroke: INK.grid, "stroke-width": 0.6, "stroke-dasharray": "5 4" }, svg);
      text(svg, LEFT - 4, y + 3, level.toFixed(2), { "font-size": 8, "text-anchor": "end" });
    }
    element("line", { x1: LEFT, x2: LEFT + WIDTH, y1: SPECTRUM_BASE, y2: SPECTRUM_BASE, stroke: INK.grid }, svg);
    const orderWidth = WIDTH / ORDERS;
    const spectrumBars = [];
    for (let order = 1; order <= ORDERS; order += 1) {
      const ox = LEFT + (order - 0.5) * orderWidth;
      text(svg, ox, SPECTRUM_BASE + 12, String(order), { "font-size": 8, "text-anchor": "middle" });
      spectrumBars.push(element("rect", { x: ox - orderWidth * 0.275, width: orderWidth * 0.55, y: SPECTRUM_BASE, height: 0,
                                          fill: order === 1 && data.electrical ? "#FFFFFF" : "#55FFFF", class: "spectrum-bar",
                                          "data-order": order }, svg));
      const mark = data.marks[order - 1];
      if (mark !== null && mark !== undefined && mark > 1e-6 && mark <= SPECTRUM_TOP) {
        const y = SPECTRUM_BASE - (mark / SPECTRUM_TOP) * SPECTRUM_HEIGHT;
        element("line", { x1: ox - orderWidth * 0.42, x2: ox + orderWidth * 0.42, y1: y, y2: y, stroke: INK.wave, "stroke-width": 2,
                          class: "factor-mark" }, svg);
      }
      if (data.electrical && order % 3 === 0) text(svg, ox, SPECTRUM_BASE - 3, "0", { "font-size": 8, "text-anchor": "middle" });
    }
    text(svg, LEFT, 476, "bars: A_\u03BD / A_1 of the staircase; marks: |k_w,\u03BD| / (\u03BD |k_w,1|)", { "font-size": 9 });
    picture.appendChild(svg);
    parts = { bars, stairs, wave, spectrumBars, x, slotWidth };
  }

  // One frame: the field at the slider's ωt, computed and shown.
  function draw() {
    const started = performance.now();
    const wt = Number(slider.value);
    value.textContent = `${wt}\u00B0`;
    slider.setAttribute("aria-valuetext", `\u03C9t ${wt} degrees`);
    note.textContent = data ? [data.empty, data.problem].filter(Boolean).join(" ") : "The field follows the drawing once both numbers are entered.";
    if (!parts) return;
    const { a, mmf } = fieldAt(data, wt);
    const empty = Boolean(data.empty);
    parts.bars.forEach((segments, k) => {
      const h = empty ? 0 : (a[k] / data.scaleA) * BARS_HALF;
      for (const rect of segments) {
        rect.setAttribute("y", String(h >= 0 ? BARS_ZERO - h : BARS_ZERO));
        rect.setAttribute("height", String(Math.abs(h)));
        rect.setAttribute("data-value", a[k].toFixed(6));
      }
    });
    const yOf = (f) => STAIRS_ZERO - (f / data.scaleMmf) * STAIRS_HALF;
    if (empty) {
      parts.stairs.setAttribute("d", "");
      parts.wave.setAttribute("points", "");
    } else {
      const z = mmf.length;
      let d = `M${LEFT} ${yOf(mmf[z - 1]).toFixed(2)}`;
      for (let k = 0; k < z; k += 1) d += `H${parts.x(k).toFixed(2)}V${yOf(mmf[k]).toFixed(2)}`;
      d += `H${LEFT + WIDTH}`;
      parts.stairs.setAttribute("d", d);
      const n = data.workingOrder;
      const peak = wavePeak(a, n);
      const points = [];
      if (peak !== null) {
        const height = amplitude(a, n);
        for (let i = 0; i <= 192; i += 1) {
          const px = LEFT + (WIDTH * i) / 192;
          const theta = ((px - parts.x(0)) / WIDTH) * 360;
          points.push(`${px.toFixed(1)},${yOf(height * Math.cos((n * (theta - peak) * Math.PI) / 180)).toFixed(2)}`);
        }
      }
      parts.wave.setAttribute("points", points.join(" "));
    }
    const relative = empty ? new Array(ORDERS).fill(0) : spectrum(data, a, ORDERS);
    parts.spectrumBars.forEach((rect, i) => {
      const h = (Math.min(relative[i], SPECTRUM_TOP + 0.02) / SPECTRUM_TOP) * SPECTRUM_HEIGHT;
      rect.setAttribute("y", String(SPECTRUM_BASE - h));
      rect.setAttribute("height", String(h));
      rect.setAttribute("data-relative", relative[i].toFixed(6));
    });
    frameMs.push(performance.now() - started);
    if (frameMs.length > 96) frameMs.shift();
  }

  function stop() {
    clearTimeout(timer);
    timer = 0;
    stepsLeft = 0;
    play.textContent = "Play";
    play.setAttribute("aria-pressed", "false");
  }

  function tick() {
    slider.value = String(steppedAngle(Number(slider.value), 1));
    draw();
    stepsLeft -= 1;
    if (stepsLeft <= 0) {
      stop();
      return;
    }
    const reduced = window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches;
    timer = setTimeout(tick, reduced ? STEP_MS_REDUCED : STEP_MS);
  }

  slider.addEventListener("input", draw);
  play.addEventListener("click", () => {
    if (timer) {
      stop();
    } else {
      // One period from where the slider stands, then it stops.
      stepsLeft = 24;
      play.textContent = "Hold";
      play.setAttribute("aria-pressed", "true");
      timer = setTimeout(tick, 0);
    }
  });

  return {
    showField(json) {
      const next = JSON.parse(json);
      // The frame is built again only when more than the slots' shares changed.
      const frameKey = next ? JSON.stringify({ ...next, sides: null, empty: null }) : "";
      data = next;
      if (!parts || frameKey !== builtKey) {
        builtKey = frameKey;
        build();
      }
      draw();
    },
    // The last frames' times in milliseconds, for the page's figures.
    frameTimes() { return frameMs.slice(); },
  };
}
