// The status line (role="status") says what the run is doing in words: the prompt open, what is
// typed and refused there, which hold is on (the program's own Pause or the page's Hold) and
// what ends it, the drawing's pace, and the link's values the page could not use, named in one
// line instead of dropped in silence.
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

  test("at the prompts the line names the prompt open, what is typed and what is refused, and the log keeps them", async (context) => {
    const p = await PageUnderTest.open(context);
    const heard = () => p.page.evaluate(() => ({
      status: document.getElementById("status").textContent,
      live: document.getElementById("status").getAttribute("aria-live"),
      name: document.getElementById("screen").getAttribute("aria-label"),
      log: [...document.querySelectorAll("#speech-log p")].map((line) => line.textContent),
    }));
    // What a key gives: the line's words, said politely or at once, and whether it is a line of the
    // log. The "a" is refused and taken back; a pair the program refuses is said until Z= is typed at.
    const steps = [
      ["3", "Z=3", "polite", false],
      ["a", "'a' was refused at Z=, which still reads 3.", "assertive", true],
      ["6", "Z=36", "polite", false],
      ["Enter", "Z=36. Type the number of poles at p'= and press Enter.", "polite", true],
      ["0", "p'=0", "polite", false],
      ["Enter", "Z=36 and p'=0 were refused. No winding: Z / p' must be a finite number (p' not 0). " +
        "Type both again.", "assertive", true],
      ["3", "Z=3", "polite", false],
      ["Backspace", "Z= is empty", "polite", false],
    ];
    for (const [key, status, live, logged] of steps) {
      await p.press(key);
      await p.waitFor(async () => (await heard()).status === status, 5000, `"${status}" after ${key}`);
      const now = await heard();
      expectEqual(now.live, live, `how "${status}" is said`);
      expectEqual(now.log.includes(status), logged, `"${status}" in the log`);
    }
    // The screen names the prompt that is open.
    const names = [(await heard()).name];
    await p.type("36");
    await p.press("Enter");
    await p.waitFor(async () => (await heard()).name === "lapscheme: type the number of poles", 5000, "the poles prompt");
    names.push((await heard()).name);
    expectEqual(names, ["lapscheme: type the number of slots", "lapscheme: type the number of poles"], "the screen's names");
    // A log line each, none twice: the refusal is not said again as the slots' prompt reopens.
    const { log } = await heard();
    expectEqual(log, ["Type the number of slots at Z= and press Enter, then the number of poles at p'=.",
      "'a' was refused at Z=, which still reads 3.", "Z=36. Type the number of poles at p'= and press Enter.",
      "Z=36 and p'=0 were refused. No winding: Z / p' must be a finite number (p' not 0). Type both again.",
      "Z=36. Type the number of poles at p'= and press Enter."], "the log");
    // What a person with a screen reader meets: the screen by the prompt open, the line by its words.
    const tree = await p.page.accessibility.snapshot();
    const nodes = [];
    const walk = (node) => { nodes.push(node); (node.children || []).forEach(walk); };
    walk(tree);
    if (!nodes.some((n) => n.role === "image" && n.name === "lapscheme: type the number of poles")) {
      throw new Error(`no image named for the poles prompt in ${JSON.stringify(tree)}`);
    }
    if (!nodes.some((n) => n.role === "StaticText" && n.name === "Z=36. Type the number of poles at p'= and press Enter.")) {
      throw new Error(`no text of the poles prompt in ${JSON.stringify(tree)}`);
    }
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test("a pair that is no balanced winding or too many to draw is said at once, and is a line of the log", async (context) => {
    const notes = [
      [{ slots: "36", poles: "3" }, "36 slots and 3 poles give no balanced three-phase integral-slot winding: the number " +
        "of poles is not a positive even number"],
      [{ slots: "13", poles: "4" }, "13 slots and 4 poles give no balanced three-phase integral-slot winding: the slots " +
        "per pole per phase, 13 / (3 * 4) = 1.08333, are not a whole number"],
      // Refused by the program when the link types it: said though the link typed it.
      [{ slots: "30000", poles: "10" }, "Z=30000 and p'=10 were refused. Too many to draw: p' and Z / p' must not " +
        "exceed 1000. Type both again."],
    ];
    for (const [values, words] of notes) {
      const p = await PageUnderTest.open(context, linkQuery(values));
      await p.waitFor(async () => (await said(p)).status === words, 10000, `"${words}"`);
      expectEqual(await p.page.evaluate(() => document.getElementById("status").getAttribute("aria-live")),
        "assertive", `how "${words}" is said`);
      await p.waitFor(() => p.page.evaluate((line) => [...document.querySelectorAll("#speech-log p")]
        .some((logged) => logged.textContent === line), words), 5000, `"${words}" in the log`);
      expectEqual(p.errors, [], "page errors");
      await p.close();
    }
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
