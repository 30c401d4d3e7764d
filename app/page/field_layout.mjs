// Where the parts of the field's picture stand for the width its panel gives it: a pure rule,
// tested without a browser. A unit of the picture is one CSS pixel at most widths, never less,
// so that its smallest text is never below TEXT pixels on a phone or a laptop; a panel wider
// than WIDEST scales the whole picture up, for a projector's audience.
import { SMALLEST_TEXT_PX } from "./picture_fit.mjs";

export const TEXT = SMALLEST_TEXT_PX;
export const HEADING = 13;
export const NARROWEST = 320;
export const WIDEST = 640;
// A monospace font's advance is 0.6 of its size; a little more keeps the estimate safe.
const ADVANCE = 0.62;
const MARGIN = 8;
// Room left of the plots for the spectrum's levels ("0.25").
const LEFT = 40;
const BARS_HALF = 44;
const STAIRS_HALF = 64;
const SPECTRUM_HEIGHT = 130;

export function textWidth(text, size) {
  return [...text].length * size * ADVANCE;
}

// The picture's width in units for a panel this many CSS pixels wide.
export function pictureWidth(panelWidth) {
  return Math.max(NARROWEST, Math.min(WIDEST, Math.floor(panelWidth)));
}

// A line of words broken at spaces into lines no wider than width.
export function wrapText(text, size, width) {
  const lines = [];
  let line = "";
  for (const word of text.split(" ")) {
    const longer = line ? `${line} ${word}` : word;
    if (line && textWidth(longer, size) > width) {
      lines.push(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (line) lines.push(line);
  return lines;
}

// Every how many items a label stands, so that labels of labelWidth keep apart at spacing.
function labelStep(labelWidth, spacing) {
  return Math.max(1, Math.ceil((labelWidth + 6) / spacing));
}

// width: the picture's width in units; slots and orders: how many bars each plot has;
// words: { bars, stairs, spectrum, caption }, the headings and the caption under the spectrum.
export function fieldLayout(width, slots, orders, words) {
  const plotWidth = width - LEFT - MARGIN;
  const textRoom = width - 2 * MARGIN;
  let y = 0;
  const block = (text, size, lineHeight) => {
    const lines = wrapText(text, size, textRoom).map((line) => {
      y += lineHeight;
      return { text: line, y };
    });
    return { size, lines };
  };
  const headings = [];
  headings.push(block(words.bars, HEADING, HEADING + 4));
  y += 4;
  const barsZero = y + BARS_HALF;
  y = barsZero + BARS_HALF + TEXT + 2;
  const slotLabelY = y;
  y += 6;
  headings.push(block(words.stairs, HEADING, HEADING + 4));
  y += TEXT + 2;
  const axisLetterY = y;
  const stairsZero = y + 6 + STAIRS_HALF;
  y = stairsZero + STAIRS_HALF + 8;
  headings.push(block(words.spectrum, HEADING, HEADING + 4));
  // Room for the top level's label and a bar standing above the top level.
  y += 20;
  const spectrumBase = y + SPECTRUM_HEIGHT;
  y = spectrumBase + TEXT + 2;
  const orderLabelY = y;
  y += 4;
  const caption = block(words.caption, TEXT, TEXT + 3);
  const slotWidth = plotWidth / Math.max(1, slots);
  const orderWidth = plotWidth / Math.max(1, orders);
  return {
    width, height: Math.ceil(y + 6), left: LEFT, plotWidth, margin: MARGIN, headings, caption,
    barsZero, barsHalf: BARS_HALF, slotLabelY,
    slotLabelStep: labelStep(textWidth(String(slots), TEXT), slotWidth),
    axisLetterY, stairsZero, stairsHalf: STAIRS_HALF,
    spectrumBase, spectrumHeight: SPECTRUM_HEIGHT, orderLabelY,
    orderLabelStep: labelStep(textWidth(String(orders), TEXT), orderWidth),
  };
}
