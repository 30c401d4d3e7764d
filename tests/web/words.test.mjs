// The screen and the status line in words: the canvas's accessible name names the pair, the
// stage and the pause on screen, and the status line says when the page's Hold holds the run.
import { click, expectEqual, linkQuery, nativeRun, PageUnderTest, pageTests, sleep } from "./page_driver.mjs";

const words = (p) => p.page.evaluate(() => ({
  role: document.getElementById("screen").getAttribute("role"),
  name: document.getElementById("screen").getAttribute("aria-label"),
  status: document.getElementById("status").textContent,
}));

const PROMPT = "Type the number of slots at Z= and press Enter, then the number of poles at p'=.";
// The status line's holds at a pause of a run of `total` pauses.
const paused = (pause, total) =>
  `Paused by the program's Pause at pause ${pause} of ${total}: press any key to go on, the Right arrow draws one element.`;
const bothHolds = (pause, total) =>
  `Held at pause ${pause} of ${total}, and paused by the program's Pause: Resume and any key go on.`;
// The drawing at the pace a link without speed= gives.
const DRAWING = /^Drawing the (slot tables|conductor pattern|phase paths), one element every 1 s\.$/;

pageTests(import.meta.url, "the screen in words", (test) => {
  test("the screen's name follows the pair and the pause, the status line the page's Hold", async (context) => {
    const p = await PageUnderTest.open(context);
    expectEqual(await words(p), { role: "img", name: "lapscheme: type the number of slots", status: PROMPT }, "at the prompt");
    await p.close();
    // A link held at pause 57 of 36/4: the slot tables end at pause 54 (18 slots, 3 rows each).
    // The name counts the pause among the run's pauses, as many as the render tool's run makes.
    const total = (await nativeRun("36", "4")).steps.total;
    const q = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4", pause: "57" }));
    await q.waitFor(async () => (await words(q)).name.includes("pause 57"), 15000, "the name at pause 57");
    const at57 = await words(q);
    if (!new RegExp(`^36 slots, 4 poles: (conductor pattern|phase paths|slot tables), pause 57 of ${total}$`)
      .test(at57.name)) {
      throw new Error(`name at pause 57: ${at57.name}`);
    }
    // The link's pause holds by the program's Pause, not by the page's Hold: the status line
    // names that hold and what ends it.
    expectEqual(at57.status, paused(57, total), "the status line at the link's pause");
    // Forward steps the program's Pause one element: held there by both holds.
    await click(q, "forward");
    await q.waitFor(async () => (await words(q)).status === bothHolds(58, total), 5000, "both holds at pause 58");
    expectEqual((await words(q)).name.endsWith(`, pause 58 of ${total}`), true, "the name after Forward");
    await click(q, "hold");  // resumes: the page's hold is off, the program's Pause still on
    await q.waitFor(async () => (await words(q)).status === paused(58, total), 5000, "the program's Pause alone");
    await q.press("x");  // a key ends the program's Pause
    // The drawing goes on, and the line names the stage the screen's name names.
    await q.waitFor(async () => {
      const now = await words(q);
      const drawing = now.status.match(DRAWING);
      return drawing !== null && now.name.includes(`: ${drawing[1]}, pause `);
    }, 5000, "the status line once both holds are let go");
    await q.close();
    // A finished scheme names no pause.
    const r = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4", pause: "end" }));
    await r.waitFor(async () => (await words(r)).name === "36 slots, 4 poles: the finished scheme", 15000,
      "the name at the finished scheme");
    await sleep(100);
    expectEqual(r.errors, [], "page errors");
    await r.close();
  });

  test("a pair that is no balanced winding keeps its note on the status line while held", async (context) => {
    const p = await PageUnderTest.open(context, linkQuery({ slots: "135", poles: "15", pause: "3" }));
    await p.waitFor(async () => (await words(p)).name.includes("pause 3"), 15000, "the name at pause 3");
    const note = (await words(p)).status;
    if (!note) throw new Error("no note for 135 slots, 15 poles");
    await click(p, "forward");
    await p.waitFor(async () => (await words(p)).name.includes("pause 4"), 5000, "pause 4");
    expectEqual((await words(p)).status, note, "the note while the page's Hold holds");
    await p.close();
  });
});
