// The Field part of the views: empty with its reason before the phase paths, the bars at the
// slider's ωt, Play turning one period and stopping by itself, the numbers shown those of the
// render tool's files; and the views' parts fitting the panel at a laptop's, a phone's and a
// projector's size.
import { readFileSync } from "node:fs";
import path from "node:path";
import { expectEqual, linkQuery, nativeRun, pageTests, PageUnderTest, workDir } from "./page_driver.mjs";

// The slot bars' values (one per slot), the note, the slider and the Play button.
async function fieldState(p) {
  return p.page.evaluate(() => {
    const values = new Map();
    for (const bar of document.querySelectorAll("#field-picture rect.slot-bar")) {
      values.set(bar.dataset.slot, bar.dataset.value);
    }
    return {
      values: [...values.values()],
      tallest: Math.max(0, ...[...document.querySelectorAll("#field-picture rect.slot-bar")].map((r) => Number(r.getAttribute("height")))),
      note: document.getElementById("field-note").textContent,
      wt: document.getElementById("wt").value,
      shownWt: document.getElementById("wt-value").textContent,
      play: document.getElementById("field-play").textContent,
      visible: !document.getElementById("views-field").hidden,
    };
  });
}

// Where the factor table lies against the panel and the window, and its text size, once the
// table is scrolled into sight as a user scrolls a page that grows below its window.
async function tableFit(p) {
  return p.page.evaluate(() => {
    document.getElementById("factor-table").scrollIntoView({ block: "nearest" });
    const box = (e) => e.getBoundingClientRect();
    const table = box(document.getElementById("factor-table"));
    const panel = box(document.getElementById("views-factors"));
    const rows = document.querySelectorAll("#factor-table tbody tr").length;
    const size = parseFloat(getComputedStyle(document.querySelector("#factor-table td")).fontSize);
    const inside = table.top >= panel.top - 0.5 && table.bottom <= panel.bottom + 0.5 &&
      table.left >= panel.left - 0.5 && table.right <= panel.right + 0.5 &&
      table.bottom <= window.innerHeight + 0.5 && table.right <= window.innerWidth + 0.5;
    return { inside, rows, size, table: [table.left, table.top, table.right, table.bottom].map(Math.round),
             panel: [panel.left, panel.top, panel.right, panel.bottom].map(Math.round) };
  });
}

// The numbers the field shows at the slider's ωt: each slot's current, the staircase's levels
// and each order's bar.
async function shownNumbers(p) {
  return p.page.evaluate(() => {
    const bySlot = new Map();
    for (const bar of document.querySelectorAll("#field-picture rect.slot-bar")) bySlot.set(bar.dataset.slot, bar.dataset.value);
    const stairs = document.querySelector("#field-picture path.staircase");
    return {
      a: [...bySlot.values()],
      mmf: stairs && stairs.dataset.values ? stairs.dataset.values.split(" ") : [],
      relative: [...document.querySelectorAll("#field-picture rect.spectrum-bar")].map((bar) => bar.dataset.relative),
      factors: [...document.querySelectorAll("#factor-table tbody tr")].map((row) => [...row.cells].map((cell) => cell.textContent)),
    };
  });
}

// A CSV file's rows after its header, split at the commas.
function csvRows(file) {
  return readFileSync(file, "utf8").trim().split("\n").slice(1).map((line) => line.split(","));
}

async function showWt(p, wt) {
  await p.page.evaluate((value) => {
    const slider = document.getElementById("wt");
    slider.value = value;
    slider.dispatchEvent(new Event("input"));
  }, wt);
}

pageTests(import.meta.url, "the field", (test) => {
  // Drawn to the end, the paths have joined every coil side the tables assign, which the
  // render tool counts; the factor table shows its factors to four decimals.
  for (const [slots, poles, pitch] of [["36", "4", ""], ["36", "4", "7"], ["36", "3", ""]]) {
    const name = `${slots}/${poles}${pitch ? ` at pitch ${pitch}` : ""}`;
    test(`${name}: the field and the factor table show the render tool's numbers`, async (context) => {
      const query = { slots, poles, ...(pitch ? { pitch } : {}), pause: "end", views: "1" };
      const p = await PageUnderTest.open(context, linkQuery(query));
      await p.page.click("#tab-field");
      await p.waitFor(async () => (await shownNumbers(p)).a.length === Number(slots), 15000, `${slots} slot bars at the end`);
      const extra = pitch ? ["--pitch", pitch] : [];
      const files = (wt) => ["table", "spectrum", "factors"].map((kind) =>
        path.join(workDir(), `${slots}-${poles}-${pitch}-${wt}-${kind}.csv`));
      for (const wt of ["0", "30", "345"]) {
        await showWt(p, wt);
        const [table, spectrum, factors] = files(wt);
        await nativeRun(slots, poles, [...extra, "--field-table", table, "--spectrum", spectrum, "--factors", factors, "--wt", wt]);
        const shown = await shownNumbers(p);
        const rows = csvRows(table);
        expectEqual(shown.a, rows.map((row) => row[1]), `${name}: a(k) at ${wt} degrees`);
        expectEqual(shown.mmf, rows.map((row) => row[2]), `${name}: F(k) at ${wt} degrees`);
        expectEqual(shown.relative, csvRows(spectrum).slice(0, shown.relative.length).map((row) => row[2]),
                    `${name}: the spectrum at ${wt} degrees`);
        if (shown.relative.length < 25) throw new Error(`${name}: only ${shown.relative.length} orders shown`);
      }
      await p.page.click("#tab-factors");
      const factors = csvRows(files("0")[2]);
      const shown = await shownNumbers(p);
      expectEqual(shown.factors.map((row) => row[0]), factors.map((row) => row[0]), `${name}: the factor table's orders`);
      shown.factors.forEach((row, i) => row.slice(1).forEach((cell, column) => {
        const exact = Number(factors[i][column + 1]);
        if (!/^-?\d\.\d{4}$/.test(cell) || Math.abs(Number(cell) - exact) > 0.00005 + 1e-9) {
          throw new Error(`${name}: order ${row[0]} shows ${cell} for ${exact}`);
        }
      }));
      expectEqual(p.errors, [], "page errors");
      await p.close();
    });
  }

  test("before the phase paths the field has no bars and says why", async (context) => {
    const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4", pause: "57", views: "1" }));
    await p.page.click("#tab-field");
    await p.waitFor(async () => (await fieldState(p)).note.includes("No coil side"), 10000, "the field's reason");
    const field = await fieldState(p);
    expectEqual(field.visible, true, "the Field part shown by its tab");
    expectEqual(field.tallest, 0, "the tallest bar before the paths");
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test("the slider moves the bars and Play turns one period, then stops", async (context) => {
    const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4", pause: "end", views: "1" }));
    await p.page.click("#tab-field");
    await p.waitFor(async () => (await fieldState(p)).values.length === 36, 15000, "36 slot bars at the end");
    const atStart = await fieldState(p);
    expectEqual(atStart.values[0], "2.000000", "slot 1 at 0 degrees: U in both layers");
    expectEqual(atStart.play, "Play", "Play never starts by itself");
    // The slider, moved as a keyboard moves it: 15 degrees a step.
    await p.page.focus("#wt");
    await p.page.keyboard.press("ArrowRight");
    await p.page.keyboard.press("ArrowRight");
    const moved = await fieldState(p);
    expectEqual([moved.wt, moved.shownWt], ["30", "30\u00B0"], "the slider after two steps");
    expectEqual(moved.values[0], (2 * Math.cos(Math.PI / 6)).toFixed(6), "slot 1 at 30 degrees");
    await p.page.evaluate(() => document.getElementById("wt").blur());
    // Play: the bars change while it turns, and it stops by itself a period on.
    await p.page.click("#field-play");
    const seen = new Set();
    await p.waitFor(async () => {
      const f = await fieldState(p);
      seen.add(f.values.join());
      return f.play === "Play" && seen.size > 3;
    }, 15000, "Play to turn a period and stop");
    const after = await fieldState(p);
    expectEqual(after.wt, "30", "the slider back where Play started, a period on");
    if (seen.size < 4) throw new Error(`only ${seen.size} different frames seen while playing`);
    const times = await p.page.evaluate(() => Module.lapschemePage.fieldFrameTimes());
    const median = times.slice().sort((x, y) => x - y)[Math.floor(times.length / 2)];
    if (!(median <= 16)) throw new Error(`a field frame takes ${median} ms (median)`);
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  for (const [width, height, touch] of [[1366, 768, false], [844, 390, true], [1920, 1080, false]]) {
    test(`at ${width} x ${height} the whole factor table lies in the visible panel`, async (context) => {
      const viewport = touch ? { width, height, isMobile: true, hasTouch: true } : { width, height };
      const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4", pause: "end", views: "1" }), viewport);
      await p.page.click("#tab-factors");
      await p.waitFor(async () => (await tableFit(p)).rows === 9, 15000, "the factor table's nine orders");
      const fit = await tableFit(p);
      if (!fit.inside) throw new Error(`the table ${fit.table} is not inside the panel ${fit.panel} at ${width} x ${height}`);
      if (width === 1920 && fit.size < 14) throw new Error(`the table's text is ${fit.size} px on a projector`);
      expectEqual(p.errors, [], "page errors");
      await p.close();
    });
  }
});
