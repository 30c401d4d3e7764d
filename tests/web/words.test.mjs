// The screen and the status line in words: the canvas's accessible name names the pair, the
// stage and the pause on screen, and the status line says when the page's Hold holds the run.
import { click, expectEqual, linkQuery, nativeRun, PageUnderTest, pageTests, sleep } from "./page_driver.mjs";

const words = (p) => p.page.evaluate(() => ({
  role: document.getElementById("screen").getAttribute("role"),
  name: document.getElementById("screen").getAttribute("aria-label"),
  status: document.getElementById("status").textContent,
}));

pageTests(import.meta.url, "the screen in words", (test) => {
  test("the screen's name follows the pair and the pause, the status line the page's Hold", async (context) => {
    const p = await PageUnderTest.open(context);
    expectEqual(await words(p), { role: "img", name: "lapscheme: type the number of slots", status: "" }, "at the prompt");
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
    // The link's pause holds the program, not the page's Hold: the status line names no hold.
    expectEqual(at57.status, "", "the status line at the link's pause");
    await click(q, "forward");
    await q.waitFor(async () => (await words(q)).status === `Held at pause 58 of ${total}`, 5000,
      "the page's Hold at pause 58");
    expectEqual((await words(q)).name.endsWith(`, pause 58 of ${total}`), true, "the name after Forward");
    await click(q, "hold");  // resumes: the hold is off
    await q.waitFor(async () => (await words(q)).status === "", 5000, "the status line after Hold is let go");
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
