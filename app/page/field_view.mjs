// The "Field" part of the views: the slot currents, the MMF staircase with its working wave
// and the phase axes, and the spectrum, drawn by the page at the slider's ωt from the
// instants the program hands over, in the look it hands over with them; Play turns ωt a
// period an instant at a time (never by itself).
import { instantAt, steppedWt } from "./field.mjs";
import { fieldLayout, pictureWidth, TEXT } from "./field_layout.mjs";
import { fittedWidth } from "./picture_fit.mjs";

const NS = "http://www.w3.org/2000/svg";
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

// A heading or caption of the layout, a line a text element.
function lines(text, x, block, attributes) {
  for (const line of block.lines) text(x, line.y, line.text, { "font-size": block.size, ...attributes });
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
    const z = data ? data.slots : 0;
    // Hidden, the panel has no width to lay the picture out for: it is built once shown.
    if (!data || z === 0 || picture.clientWidth === 0) return;
    const { look } = data;
    const ink = look.ink;
    const layout = fieldLayout(pictureWidth(picture.clientWidth), z, data.orders, {
      bars: "Slot currents a(k)",
      stairs: "MMF F(k), its working wave and the phase axes",
      spectrum: data.electrical ? "Spectrum A_\u03BD / A_1" : "Spectrum A_n / largest",
      // The factors' marks stand only at the orders of an even number of poles.
      caption: data.electrical ? "bars: A_\u03BD / A_1 of the staircase; marks: |k_w,\u03BD| / (\u03BD |k_w,1|)"
        : "bars: A_n / largest of the staircase",
    });
    const { width, height, left, plotWidth, barsZero, stairsZero, stairsHalf, spectrumBase,
            spectrumHeight } = layout;
    // Named and described as the render tool's picture of the field is, in the program's words.
    const svg = element("svg", { viewBox: `0 0 ${width} ${height}`, role: "img", "font-family": look.font,
                                 "aria-labelledby": "field-title", "aria-describedby": "field-desc" });
    // At least a unit a CSS pixel; as wide as the panel allows while the whole picture stays
    // within the window's height.
    svg.style.width = fittedWidth(width, width / height, 7);
    const title = element("title", { id: "field-title" }, svg);
    title.textContent = data.title || "";
    const desc = element("desc", { id: "field-desc" }, svg);
    element("rect", { width: "100%", height: "100%", fill: ink.background }, svg);
    const text = (x, y, content, attributes = {}) => {
      const t = element("text", { x, y, fill: ink.text, "font-size": TEXT, ...attributes }, svg);
      t.textContent = content;
      return t;
    };
    const rule = (y, attributes = {}) => element("line", { x1: left, x2: left + plotWidth, y1: y, y2: y, stroke: ink.grid,
                                                          "stroke-width": look.widths.grid, ...attributes }, svg);
    const slotWidth = plotWidth / z;
    const x = (k) => left + (k + 0.5) * slotWidth;
    const heading = { fill: ink.heading, "font-weight": "bold" };
    lines(text, layout.margin, layout.headings[0], heading);
    rule(barsZero);
    const bars = [];
    const barWidth = Math.min(look.widestBar, look.barShare * slotWidth);
    for (let k = 0; k < z; k += 1) {
      const phases = data.phasesIn[k] || "";
      const segments = [];
      phases.split("").forEach((phase, i) => {
        const part = barWidth / phases.length;
        segments.push(element("rect", { x: x(k) - barWidth / 2 + i * part, width: part, y: barsZero, height: 0,
                                        fill: ink[phase], class: "slot-bar", "data-slot": k + 1 }, svg));
      });
      bars.push(segments);
      if (k % layout.slotLabelStep === 0) text(x(k), layout.slotLabelY, String(k + 1), { "text-anchor": "middle" });
    }
    lines(text, layout.margin, layout.headings[1], heading);
    rule(stairsZero);
    ["U", "V", "W"].forEach((phase, i) => {
      for (const at of data.axes[i]) {
        let px = x(0) + (at / 360) * plotWidth;
        if (px > left + plotWidth) px -= plotWidth;
        element("line", { x1: px, x2: px, y1: stairsZero - stairsHalf - look.axisOverhang,
                          y2: stairsZero + stairsHalf + look.axisOverhang, stroke: ink[phase],
                          "stroke-width": look.widths.grid, "stroke-dasharray": look.dash, class: "phase-axis" }, svg);
        // An axis at the plot's edge keeps its letter inside the picture.
        const letterX = Math.min(px, width - layout.margin);
        text(letterX, layout.axisLetterY, phase, { fill: ink[phase], "text-anchor": "middle", "font-weight": "bold" });
      }
    });
    const stairs = element("path", { fill: "none", stroke: ink.heading, "stroke-width": look.widths.staircase,
                                     class: "staircase" }, svg);
    const wave = element("polyline", { fill: "none", stroke: ink.wave, "stroke-width": look.widths.wave,
                                       class: "working-wave" }, svg);
    lines(text, layout.margin, layout.headings[2], heading);
    const top = look.levels[look.levels.length - 1];
    const levelY = (relative) => spectrumBase - (relative / top) * spectrumHeight;
    for (const level of look.levels) {
      rule(levelY(level), { "stroke-width": look.widths.level, "stroke-dasharray": look.dash });
      text(left - 4, levelY(level) + 4, level.toFixed(2), { "text-anchor": "end" });
    }
    rule(spectrumBase);
    const orderWidth = plotWidth / data.orders;
    const spectrumBars = [];
    for (let order = 1; order <= data.orders; order += 1) {
      const ox = left + (order - 0.5) * orderWidth;
      if ((order - 1) % layout.orderLabelStep === 0) text(ox, layout.orderLabelY, String(order), { "text-anchor": "middle" });
      const barWidthOfOrder = orderWidth * look.spectrumBarShare;
      spectrumBars.push(element("rect", { x: ox - barWidthOfOrder / 2, width: barWidthOfOrder, y: spectrumBase, height: 0,
                                          fill: order === 1 && data.electrical ? ink.fundamental : ink.harmonic,
                                          class: "spectrum-bar", "data-order": order }, svg));
      const mark = data.marks[order - 1];
      if (mark !== null) {
        const half = (orderWidth * look.markShare) / 2;
        element("line", { x1: ox - half, x2: ox + half, y1: levelY(mark), y2: levelY(mark), stroke: ink.mark,
                          "stroke-width": look.widths.mark, class: "factor-mark", "data-order": order }, svg);
      }
      if (data.zeros.includes(order)) text(ox, spectrumBase - 3, "0", { "text-anchor": "middle" });
    }
    lines(text, layout.margin, layout.caption, {});
    picture.appendChild(svg);
    parts = { bars, stairs, wave, spectrumBars, x, desc, layout, levelY, cut: look.cut };
  }

  // One frame: the instant at the slider's ωt, shown.
  function draw() {
    const started = performance.now();
    const wt = Number(slider.value);
    value.textContent = `${wt}\u00B0`;
    slider.setAttribute("aria-valuetext", `\u03C9t ${wt} degrees`);
    note.textContent = data ? [data.empty, data.problem].filter(Boolean).join(" ") : "The field follows the drawing once both numbers are entered.";
    if (!parts) return;
    const { layout } = parts;
    const instant = data.instants[instantAt(data.instants, wt)];
    if (parts.desc.textContent !== instant.words) parts.desc.textContent = instant.words;
    const empty = Boolean(data.empty);
    parts.bars.forEach((segments, k) => {
      const a = instant.a[k];
      const h = empty ? 0 : (a / data.scaleA) * layout.barsHalf;
      for (const rect of segments) {
        rect.setAttribute("y", String(h >= 0 ? layout.barsZero - h : layout.barsZero));
        rect.setAttribute("height", String(Math.abs(h)));
        rect.setAttribute("data-value", a.toFixed(6));
      }
    });
    const yOf = (f) => layout.stairsZero - (f / data.scaleMmf) * layout.stairsHalf;
    const { left, plotWidth } = layout;
    const { mmf, wave } = instant;
    if (empty) {
      parts.stairs.setAttribute("d", "");
      parts.wave.setAttribute("points", "");
    } else {
      const z = mmf.length;
      let d = `M${left} ${yOf(mmf[z - 1]).toFixed(2)}`;
      for (let k = 0; k < z; k += 1) d += `H${parts.x(k).toFixed(2)}V${yOf(mmf[k]).toFixed(2)}`;
      d += `H${left + plotWidth}`;
      parts.stairs.setAttribute("d", d);
      // The wave's heights run across the whole plot at equal steps.
      const points = wave.map((f, i) => `${(left + (plotWidth * i) / (wave.length - 1)).toFixed(1)},${yOf(f).toFixed(2)}`);
      parts.wave.setAttribute("points", points.join(" "));
    }
    parts.stairs.setAttribute("data-values", mmf.map((f) => f.toFixed(6)).join(" "));
    parts.wave.setAttribute("data-peak", instant.peak === null ? "" : instant.peak.toFixed(6));
    parts.spectrumBars.forEach((rect, i) => {
      const relative = empty ? 0 : instant.spectrum[i];
      const y = parts.levelY(Math.min(relative, parts.cut));
      rect.setAttribute("y", String(y));
      rect.setAttribute("height", String(layout.spectrumBase - y));
      rect.setAttribute("data-relative", relative.toFixed(6));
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
    slider.value = String(steppedWt(data ? data.instants : [], Number(slider.value), 1));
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
      stepsLeft = data ? data.instants.length : 0;
      play.textContent = "Stop";
      timer = setTimeout(tick, 0);
    }
  });

  return {
    showField(json) {
      const next = JSON.parse(json);
      // The frame is built again only when more than the instants changed.
      const frameKey = next ? JSON.stringify({ ...next, instants: null, empty: null }) : "";
      data = next;
      if (data) slider.step = String(data.stepDeg);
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
