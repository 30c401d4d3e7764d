// The drawing in words: the spoken log and "The scheme as a table", held to the winding
// table that the render tool saves for the same pair, and a failure report's text in the log.
import { readFileSync } from "node:fs";
import path from "node:path";
import { click, expectEqual, linkQuery, nativeRun, PageUnderTest, pageTests, workDir } from "./page_driver.mjs";

// The render tool's winding table: [slot, layer, phase, sign] a conductor.
async function nativeWindingTable(slots, poles) {
  const file = path.join(workDir(), `table-${slots}-${poles}-${Math.random().toString(36).slice(2)}.csv`);
  await nativeRun(slots, poles, ["--winding-table", file]);
  const text = readFileSync(file, "utf8");
  return { text, rows: text.trim().split("\n").slice(1).map((line) => line.split(",")) };
}

// What the page shows in words: the log's lines and messages, the table's rows and caption.
function wordsState(p) {
  return p.page.evaluate(() => {
    const log = document.getElementById("speech-log");
    const table = document.getElementById("scheme-table");
    const box = log.getBoundingClientRect();
    return {
      lines: [...log.querySelectorAll("p")].map((line) => line.textContent),
      messages: log.children.length,
      live: log.getAttribute("aria-live"),
      role: log.getAttribute("role"),
      logSize: [box.width, box.height],
      rows: [...table.tBodies[0].rows].map((row) => [...row.cells].map((cell) => cell.textContent)),
      caption: table.caption.textContent,
      tableOpen: document.getElementById("table-details").open,
    };
  });
}

// The table's rows in the winding table's CSV form: "U, plus" is U with sign +1.
function tableAsCsv(rows) {
  let csv = "slot,layer,phase,sign\n";
  for (const [slot, top, bottom] of rows) {
    for (const [cell, layer] of [[top, "top"], [bottom, "bottom"]]) {
      const m = /^([UVW]), (plus|minus)$/.exec(cell);
      if (m) csv += `${slot},${layer},${m[1]},${m[2] === "plus" ? "+1" : "-1"}\n`;
    }
  }
  return csv;
}

pageTests(import.meta.url, "the drawing in words", (test) => {
  test("a link to the finished scheme fills the log with every slot and terminal and the table with the winding table", async (context) => {
    const native = await nativeWindingTable("36", "4");
    const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4", pause: "end" }));
    let words = await wordsState(p);
    expectEqual([words.role, words.live, words.tableOpen], ["log", "polite", false],
      "a polite log, the table collapsed");
    await p.waitFor(async () => (await wordsState(p)).lines.includes("The scheme is complete."), 15000,
      "the log of the finished scheme");
    words = await wordsState(p);
    if (words.logSize[0] > 1 || words.logSize[1] > 1) throw new Error(`the log is in sight: ${words.logSize}`);
    // Every conductor of the winding table said as its slot number was written.
    for (const [slot, layer, phase] of native.rows) {
      const said = `Slot ${slot}, ${layer} layer, phase ${phase}`;
      if (!words.lines.some((line) => line === said || line.startsWith(`${said},`))) {
        throw new Error(`no line "${said}" in the log`);
      }
    }
    // Each terminal at a slot of its phase, as the winding table gives that slot.
    for (const terminal of ["U1", "U2", "V1", "V2", "W1", "W2"]) {
      const line = words.lines.find((l) => l.startsWith(`Terminal ${terminal} at `));
      if (!line) throw new Error(`no line for terminal ${terminal}`);
      const [, slot, layer] = /at slot (\d+), (top|bottom) layer/.exec(line);
      const row = native.rows.find((r) => r[0] === slot && r[1] === layer);
      expectEqual(row && row[2], terminal[0], line);
    }
    expectEqual(tableAsCsv(words.rows), native.text, "the scheme as a table against --winding-table");
    expectEqual(words.rows.map((r) => r[0]), native.rows.filter((r) => r[1] === "top").map((r) => r[0]),
      "one row a slot, by slot");
    if (!words.caption.startsWith("36 slots, 4 poles, coil pitch 9 slots")) throw new Error(`caption ${words.caption}`);
    // The log shown and silenced by its settings.
    await click(p, "show-log");
    words = await wordsState(p);
    if (words.logSize[1] < 20) throw new Error(`the shown log is ${words.logSize}`);
    await click(p, "speak");
    expectEqual((await wordsState(p)).live, "off", "a silenced log");
    // A new run empties both.
    await click(p, "new-numbers");
    await p.waitFor(async () => {
      const w = await wordsState(p);
      return w.rows.length === 0 && !w.lines.some((line) => line.startsWith("Slot "));
    }, 10000, "the log and the table emptied by New numbers");
    await p.close();
  });

  test("a failure report's text goes into the log", async (context) => {
    const p = await PageUnderTest.open(context, linkQuery({ slots: "135", poles: "15" }));
    await p.press("+", 12);
    await p.waitFor(async () => (await p.state()).dialogOpen, 30000, "a failure report");
    const state = await p.state();
    const said = `${state.caption}: ${state.text.replace(/\n/g, " ")}`;
    await p.waitFor(async () => (await wordsState(p)).lines.includes(said), 5000, `"${said}" in the log`);
    await p.close();
  });
});
