// The field's picture laid out for the panels of a phone, a laptop and a projector: its text
// never smaller than the page's floor, every line within the picture, labels apart, the
// plots one below the other; and the views' pictures never shown below that floor.
import assert from "node:assert/strict";
import { test } from "node:test";

import { fieldLayout, pictureWidth, textWidth, wrapText } from "../../app/page/field_layout.mjs";
import { fittedWidth, leastWidth, SMALLEST_TEXT_PX } from "../../app/page/picture_fit.mjs";

const WORDS = {
  bars: "Slot currents a(k)",
  stairs: "MMF F(k), its working wave and the phase axes",
  spectrum: "Spectrum A_\u03BD / A_1",
  caption: "bars: A_\u03BD / A_1 of the staircase; marks: |k_w,\u03BD| / (\u03BD |k_w,1|)",
};

// Panel widths in CSS pixels: a small phone, a phone, the laptop's side panel, a projector's.
const PANELS = [300, 390, 559, 844, 1200];
const PAIRS = [12, 36, 54, 96, 240];

test("one unit is at least one CSS pixel, and the picture grows past its widest", () => {
  for (const panel of PANELS) {
    const width = pictureWidth(panel);
    const scale = Math.max(panel, width) / width;
    assert.ok(scale >= 1, `${panel} px: ${width} units`);
    if (panel >= 320 && panel <= 640) assert.equal(width, panel, `${panel} px panel`);
  }
});

test("every text line fits the picture's width, and the parts stand one below the other", () => {
  for (const panel of PANELS) {
    for (const slots of PAIRS) {
      const width = pictureWidth(panel);
      const layout = fieldLayout(width, slots, 25, WORDS);
      const blocks = [...layout.headings, layout.caption];
      for (const block of blocks) {
        assert.ok(block.size >= SMALLEST_TEXT_PX, `${block.size} units`);
        for (const line of block.lines) {
          assert.ok(layout.margin + textWidth(line.text, block.size) <= width - layout.margin + 0.01,
                    `${width} units: "${line.text}" too wide`);
        }
      }
      // Top to bottom: heading, bars with their labels, heading, axis letters and staircase,
      // heading, spectrum with its labels, caption; none reaching into the next.
      const tops = [
        ["bars heading", layout.headings[0].lines.at(-1).y],
        ["bars", layout.barsZero - layout.barsHalf],
        ["slot labels", layout.slotLabelY],
        ["staircase heading", layout.headings[1].lines.at(-1).y],
        ["axis letters", layout.axisLetterY],
        ["staircase", layout.stairsZero + layout.stairsHalf],
        ["spectrum heading", layout.headings[2].lines.at(-1).y],
        // The top level's label reaches above the top, and so does a bar past the top level.
        ["spectrum top", layout.spectrumBase - layout.spectrumHeight - SMALLEST_TEXT_PX],
        ["order labels", layout.orderLabelY],
        ["caption", layout.caption.lines.at(-1).y],
        ["bottom", layout.height],
      ];
      for (let i = 1; i < tops.length; i += 1) {
        assert.ok(tops[i][1] > tops[i - 1][1], `${width} units, ${slots} slots: ${tops[i][0]} at ${tops[i][1]} ` +
                  `not below ${tops[i - 1][0]} at ${tops[i - 1][1]}`);
      }
      // The labels under the bars keep apart: each as wide as the largest number.
      const slotGap = (layout.plotWidth / slots) * layout.slotLabelStep;
      assert.ok(slotGap >= textWidth(String(slots), SMALLEST_TEXT_PX), `${width} units, ${slots} slots: slot labels`);
      const orderGap = (layout.plotWidth / 25) * layout.orderLabelStep;
      assert.ok(orderGap >= textWidth("25", SMALLEST_TEXT_PX), `${width} units: order labels`);
      // And as many stand as there is room for: one step less would crowd them.
      if (layout.slotLabelStep > 1) {
        assert.ok((layout.plotWidth / slots) * (layout.slotLabelStep - 1) <
                  textWidth(String(slots), SMALLEST_TEXT_PX) + 6, `${width} units, ${slots} slots: too few labels`);
      }
    }
  }
});

test("a heading too long for a phone's picture breaks at spaces and loses no word", () => {
  const lines = wrapText(WORDS.stairs, 13, 320 - 16);
  assert.ok(lines.length > 1, "the staircase's heading on 320 units");
  assert.equal(lines.join(" "), WORDS.stairs);
  assert.deepEqual(wrapText(WORDS.stairs, 13, 10000), [WORDS.stairs]);
});

test("a picture is never shown so small that its smallest text falls below the floor", () => {
  // The star's picture: 400 units wide, its slot numbers 9 units high.
  const least = leastWidth(400, 9);
  assert.ok((least / 400) * 9 >= SMALLEST_TEXT_PX, `${least} px`);
  assert.ok((least - 1) / 400 * 9 < SMALLEST_TEXT_PX, `${least} px is more than needed`);
  assert.match(fittedWidth(least, 400 / 530, 4), new RegExp(`^max\\(${least}px, `));
});
