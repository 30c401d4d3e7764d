// The "Field" part of the views: the slot currents, the MMF staircase with its working wave
// and the phase axes, and the spectrum, drawn by the page at the slider's ωt from the data
// the program hands over; Play turns ωt a period in 15-degree steps (never by itself).
import { amplitude, fieldAt, spectrum, steppedAngle, wavePeak } from "./field.mjs";
import { fieldLayout, pictureWidth, TEXT } from "./field_layout.mjs";
import { fittedWidth } from "./picture_fit.mjs";

const NS = "http://www.w3.org/2000/svg";
const INK = { U: "#FFFFFF", V: "#FF5555", W: "#5555FF", wave: "#FFFF55", grid: "#555555", text: "#AAAAAA" };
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
  const t = element("text", { x, y, fill: INK.text, "font-size": TEXT, ...attributes }, parent);
  t.textContent = content;
  return t;
}

// A heading or caption of the layout, a line a text element.
function lines(parent, x, block, attributes) {
  for (const line of block.lines) text(parent, x, line.y, line.text, { "font-size": block.size, ...attributes });
}

// The program's words for the field at ωt: it hands over those of every instant the slider
// stops at.
function wordsAt(data, wt) {
  const said = data.words || [];
  if (said.length === 0) return "";
  return said[Math.round(wt / (360 / said.length)) % said.length];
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
    // Hidden, the panel has no width to lay the picture out for: it is built once shown.
    if (!data || z === 0 || picture.clientWidth === 0) return;
    const layout = fieldLayout(pictureWidth(picture.clientWidth), z, ORDERS, {
      bars: "Slot currents a(k)",
      stairs: "MMF F(k), its working wave and the phase axes",
      spectrum: data.electrical ? "Spectrum A_\u03BD / A_1" : "Spectrum A_n / largest",
      // The factors' marks stand only at the orders of an even number of poles.
      caption: data.electrical ? "bars: A_\u03BD / A_1 of the staircase; marks: |k_w,\u03BD| / (\u03BD |k_w,1|)"
        : "bars: A_n / largest of the staircase",
    });
    const { width, height, left, plotWidth, barsZero, barsHalf, stairsZero, stairsHalf, spectrumBase,
            spectrumHeight } = layout;
    // Named and described as the render tool's picture of the field is, in the program's words.
    const svg = element("svg", { viewBox: `0 0 ${width} ${height}`, role: "img", "font-family": "DejaVu Sans Mono, monospace",
                                 "aria-labelledby": "field-title", "aria-describedby": "field-desc" });
    // At least a unit a CSS pixel; as wide as the panel allows while the whole picture stays
    // within the window's height.
    svg.style.width = fittedWidth(width, width / height, 7);
    const title = element("title", { id: "field-title" }, svg);
    title.textContent = data.title || "";
    const desc = element("desc", { id: "field-desc" }, svg);
    element("rect", { width: "100%", height: "100%", fill: "#000" }, svg);
    const slotWidth = plotWidth / z;
    const x = (k) => left + (k + 0.5) * slotWidth;
    const heading = { fill: "#FFFFFF", "font-weight": "bold" };
    lines(svg, layout.margin, layout.headings[0], heading);
    element("line", { x1: left, x2: left + plotWidth, y1: barsZero, y2: barsZero, stroke: INK.grid }, svg);
    const bars = [];
    const barWidth = Math.min(14, 0.7 * slotWidth);
    for (let k = 0; k < z; k += 1) {
      const phases = data.phasesIn[k] || "";
      const segments = [];
      phases.split("").forEach((phase, i) => {
        const part = barWidth / phases.length;
        segments.push(element("rect", { x: x(k) - barWidth / 2 + i * part, width: part, y: barsZero, height: 0,
                                        fill: INK[phase], class: "slot-bar", "data-slot": k + 1 }, svg));
      });
      bars.push(segments);
      if (k % layout.slotLabelStep === 0) text(svg, x(k), layout.slotLabelY, String(k + 1), { "text-anchor": "middle" });
    }
    lines(svg, layout.margin, layout.headings[1], heading);
    element("line", { x1: left, x2: left + plotWidth, y1: stairsZero, y2: stairsZero, stroke: INK.grid }, svg);
    ["U", "V", "W"].forEach((phase, i) => {
      const axis = data.axes[i];
      if (axis === null || axis === undefined) return;
      for (let at = axis; at < 360 - 1e-9; at += 360 / data.workingOrder) {
        let px = x(0) + (at / 360) * plotWidth;
        if (px > left + plotWidth) px -= plotWidth;
        element("line", { x1: px, x2: px, y1: stairsZero - stairsHalf - 4, y2: stairsZero + stairsHalf + 4, stroke: INK[phase],
                          "stroke-dasharray": "5 4", class: "phase-axis" }, svg);
        // An axis at the plot's edge keeps its letter inside the picture.
        const letterX = Math.min(px, width - layout.margin);
        text(svg, letterX, layout.axisLetterY, phase, { fill: INK[phase], "text-anchor": "middle", "font-weight": "bold" });
      }
    });
    const stairs = element("path", { fill: "none", stroke: "#FFFFFF", "stroke-width": 1.6, class: "staircase" }, svg);
    const wave = element("polyline", { fill: "none", stroke: INK.wave, "stroke-width": 1.4, class: "working-wave" }, svg);
    lines(svg, layout.margin, layout.headings[2], heading);
    for (const level of [0.05, 0.1, 0.15, 0.2, 0.25]) {
      const y = spectrumBase - (level / SPECTRUM_TOP) * spectrumHeight;
      element("line", { x1: left, x2: left + plotWidth, y1: y, y2: y, stroke: INK.grid, "stroke-width": 0.6, "stroke-dasharray": "5 4" }, svg);
      text(svg, left - 4, y + 4, level.toFixed(2), { "text-anchor": "end" });
    }
    element("line", { x1: left, x2: left + plotWidth, y1: spectrumBase, y2: spectrumBase, stroke: INK.grid }, svg);
    const orderWidth = plotWidth / ORDERS;
    const spectrumBars = [];
    for (let order = 1; order <= ORDERS; order += 1) {
      const ox = left + (order - 0.5) * orderWidth;
      if ((order - 1) % layout.orderLabelStep === 0) text(svg, ox, layout.orderLabelY, String(order), { "text-anchor": "middle" });
      spectrumBars.push(element("rect", { x: ox - orderWidth * 0.275, width: orderWidth * 0.55, y: spectrumBase, height: 0,
                                          fill: order === 1 && data.electrical ? "#FFFFFF" : "#55FFFF", class: "spectrum-bar",
                                          "data-order": order }, svg));
      const mark = data.marks[order - 1];
      if (mark !== null && mark !== undefined && mark > 1e-6 && mark <= SPECTRUM_TOP) {
        const y = spectrumBase - (mark / SPECTRUM_TOP) * spectrumHeight;
        element("line", { x1: ox - orderWidth * 0.42, x2: ox + orderWidth * 0.42, y1: y, y2: y, stroke: INK.wave, "stroke-width": 2,
                          class: "factor-mark" }, svg);
      }
      if (data.electrical && order % 3 === 0) text(svg, ox, spectrumBase - 3, "0", { "text-anchor": "middle" });
    }
    lines(svg, layout.margin, layout.caption, {});
    picture.appendChild(svg);
    parts = { bars, stairs, wave, spectrumBars, x, desc, layout };
  }

  // One frame: the field at the slider's ωt, computed and shown.
  function draw() {
    const started = performance.now();
    const wt = Number(slider.value);
    value.textContent = `${wt}\u00B0`;
    slider.setAttribute("aria-valuetext", `\u03C9t ${wt} degrees`);
    note.textContent = data ? [data.empty, data.problem].filter(Boolean).join(" ") : "The field follows the drawing once both numbers are entered.";
    if (!parts) return;
    const { layout } = parts;
    const words = wordsAt(data, wt);
    if (parts.desc.textContent !== words) parts.desc.textContent = words;
    const { a, mmf } = fieldAt(data, wt);
    const empty = Boolean(data.empty);
    parts.bars.forEach((segments, k) => {
      const h = empty ? 0 : (a[k] / data.scaleA) * layout.barsHalf;
      for (const rect of segments) {
        rect.setAttribute("y", String(h >= 0 ? layout.barsZero - h : layout.barsZero));
        rect.setAttribute("height", String(Math.abs(h)));
        rect.setAttribute("data-value", a[k].toFixed(6));
      }
    });
    const yOf = (f) => layout.stairsZero - (f / data.scaleMmf) * layout.stairsHalf;
    const { left, plotWidth } = layout;
    if (empty) {
      parts.stairs.setAttribute("d", "");
      parts.wave.setAttribute("points", "");
    } else {
      const z = mmf.length;
      let d = `M${left} ${yOf(mmf[z - 1]).toFixed(2)}`;
      for (let k = 0; k < z; k += 1) d += `H${parts.x(k).toFixed(2)}V${yOf(mmf[k]).toFixed(2)}`;
      d += `H${left + plotWidth}`;
      parts.stairs.setAttribute("d", d);
      const n = data.workingOrder;
      const peak = wavePeak(a, n);
      const points = [];
      if (peak !== null) {
        const height = amplitude(a, n);
        for (let i = 0; i <= 192; i += 1) {
          const px = left + (plotWidth * i) / 192;
          const theta = ((px - parts.x(0)) / plotWidth) * 360;
          points.push(`${px.toFixed(1)},${yOf(height * Math.cos((n * (theta - peak) * Math.PI) / 180)).toFixed(2)}`);
        }
      }
      parts.wave.setAttribute("points", points.join(" "));
    }
    const relative = empty ? new Array(ORDERS).fill(0) : spectrum(data, a, ORDERS);
    parts.spectrumBars.forEach((rect, i) => {
      const h = (Math.min(relative[i], SPECTRUM_TOP + 0.02) / SPECTRUM_TOP) * layout.spectrumHeight;
      rect.setAttribute("y", String(layout.spectrumBase - h));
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
  // A panel of another width lays the picture out anew, once it has a width at all.
  let laidOutFor = 0;
  new ResizeObserver(() => {
    const width = picture.clientWidth ? pictureWidth(picture.clientWidth) : 0;
    if (width === laidOutFor) return;
    laidOutFor = width;
    if (!data || !width || (parts && parts.layout.width === width)) return;
    build();
    draw();
  }).observe(picture);
  play.addEventListener("click", () => {
    if (timer) {
      stop();
    } else {
      // One period from where the slider stands, then it stops.
      stepsLeft = 24;
      play.textContent = "Stop";
      timer = setTimeout(tick, 0);
    }
  });

  return {
    showField(json) {
      const next = JSON.parse(json);
      // The frame is built again only when more than the slots' shares and the words changed.
      const frameKey = next ? JSON.stringify({ ...next, sides: null, empty: null, words: null }) : "";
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
