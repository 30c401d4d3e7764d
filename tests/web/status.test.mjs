// The status line (role="status") says what the run is doing in words: which hold is on (the
// program's own Pause or the page's Hold) and what ends it, the drawing's pace, and the
// link's values the page could not use, named in one line instead of dropped in silence.
import { click, expectEqual, linkQuery, PageUnderTest, pageTests, sleep } from "./page_driver.mjs";

const said = (p) => p.page.evaluate(() => ({
  status: document.getElementById("status").textContent,
  role: document.getElementById("status").getAttribute("role"),
  name: document.getElementById("screen").getAttribute("aria-label"),
}));

pageTests(import.meta.url, "the status line", (test) => {
  test("the Pause key's hold is named apart from the page's Hold, and a key ends it", async (context) => {
    const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4" }));
    await p.waitFor(async () => /^Drawing the slot tables, one element every 1 s/.test((await said(p)).status), 10000,
      "the drawing at its first pace");
    await p.page.focus("#screen");
    await p.page.keyboard.press("Pause");
    await p.waitFor(async () => (await said(p)).status.startsWith("Paused by the program's Pause at pause "), 5000,
      "the Pause key's hold");
    // The pause named is the one on screen, and it stays while the program is held.
    const held = await said(p);
    const number = held.status.match(/at (pause \d+ of \d+)/)[1];
    expectEqual(held.name.endsWith(`, ${number}`), true, `the screen's name ${held.name} at ${number}`);
    expectEqual(held.role, "status", "the line's role");
    await sleep(2500);
    expectEqual((await said(p)).status, held.status, "the status line 2.5 s later");
    // A key ends the program's Pause, and the line says the drawing goes on.
    await p.page.keyboard.press("x");
    await p.waitFor(async () => (await said(p)).status.startsWith("Drawing the "), 5000, "the drawing to go on");
    // The page's Hold is another hold, named as such.
    await click(p, "hold");
    await p.waitFor(async () => /^Held at pause \d+ of \d+$/.test((await said(p)).status), 5000, "the page's Hold");
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test("the pace follows + and -", async (context) => {
    const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4", speed: "-1" }));
    await p.waitFor(async () => /one element every 2 s/.test((await said(p)).status), 10000, "the pace of speed=-1");
    await p.page.focus("#screen");
    await p.press("+", 3);
    await p.waitFor(async () => /one element every 0\.25 s/.test((await said(p)).status), 15000, "the pace after three +");
    await p.close();
  });

  test("a link's values the page could not use are named in one line, and the rest is used", async (context) => {
    const p = await PageUnderTest.open(context,
      linkQuery({ slots: "36", poles: "4", speed: "99", pitch: "0", views: "2", colour: "red", pause: "end" }));
    await p.waitFor(async () => (await said(p)).name === "36 slots, 4 poles: the finished scheme", 15000,
      "the finished scheme the link asks for");
    const { status } = await said(p);
    const named = ["speed=99", "pitch=0", "views=2", "colour=red"];
    let from = 0;
    for (const value of named) {
      const at = status.indexOf(`The link's ${value} was not used: `, from);
      if (at < 0) throw new Error(`${value} not named after ${from} in: ${status}`);
      from = at;
    }
    if (!status.includes("the pace goes from -20 to 20")) throw new Error(`no range of the pace in: ${status}`);
    if (status.includes("\n")) throw new Error(`more than one line: ${JSON.stringify(status)}`);
    if (!status.endsWith("The scheme of 36 slots and 4 poles is finished: press any key for the closing prompt, " +
      "and another to end the run.")) throw new Error(`the run's words missing: ${status}`);
    expectEqual(await p.page.evaluate(() => document.getElementById("views").hidden), true, "the views after views=2");
    expectEqual(await p.page.title(), "lapscheme: 36 slots, 4 poles - SCHEMES: LAP, TWO LAYER, FULL PITCH WINDING",
      "the title naming the pair");
    // Another run asked for: the link's words are done with.
    await click(p, "new-numbers");
    await p.waitFor(async () => (await said(p)).status.startsWith("Type the number of slots"), 5000, "the prompt's words alone");
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test("a failure report and the end of the run are said", async (context) => {
    const p = await PageUnderTest.open(context, linkQuery({ slots: "0", poles: "4" }));
    await p.waitFor(async () => (await p.state()).dialogOpen, 30000, "a failure report");
    if (!(await said(p)).status.startsWith("A failure report asks whether to go on")) {
      throw new Error(`status in a report: ${(await said(p)).status}`);
    }
    await p.page.keyboard.press("n");
    await p.waitFor(async () => (await said(p)).status.startsWith("The run has ended"), 5000, "the end of the run");
    await p.close();
  });
});
