// The keyboard alone: the screen takes the program's keys only while it has the focus,
// Shift+Tab leaves it for the controls, a focused control takes its own Enter and Space, and
// the screen takes the focus back at load, at a run's start and when a report closes.
import { expectEqual, linkQuery, nativeRun, PageUnderTest, pageTests, sleep, startRun } from "./page_driver.mjs";

const focused = (p) => p.page.evaluate(() => document.activeElement ? document.activeElement.id : "");

// Whether the page gave the keys pressed since the last call to the program: it cancels the
// browser's own action of each key it passes on.
async function watchKeys(p) {
  await p.page.evaluate(() => {
    window.seenKeys = [];
    if (window.watching) return;
    window.watching = true;
    window.addEventListener("keydown", (event) => window.seenKeys.push(event.defaultPrevented));
  });
}
const keysTaken = (p) => p.page.evaluate(() => window.seenKeys);

pageTests(import.meta.url, "the keyboard alone", (test) => {
  test("Shift+Tab leaves the screen for the controls, where Enter and Space work the focused button", async (context) => {
    const p = await PageUnderTest.open(context);
    expectEqual(await focused(p), "screen", "the focus at load");
    await watchKeys(p);
    // Tab on the screen is the program's key; the focus stays.
    await p.page.keyboard.press("Tab");
    expectEqual([await focused(p), await keysTaken(p)], ["screen", [true]], "Tab on the screen");
    await watchKeys(p);
    await p.page.keyboard.down("Shift");
    await p.page.keyboard.press("Tab");
    await p.page.keyboard.up("Shift");
    expectEqual(await focused(p), "new-numbers", "the focus after Shift+Tab on the screen");
    await watchKeys(p);
    // On a control the program's keys stay away: the number entry shows no digit.
    let hash = await p.canvasHash();
    await p.page.keyboard.press("7");
    await p.page.keyboard.press("Tab");
    expectEqual(await focused(p), "views-button", "Tab from New numbers");
    await p.page.keyboard.press("Enter");
    const opened = await p.page.evaluate(() => !document.getElementById("views").hidden);
    expectEqual(opened, true, "Enter on Views opens the views");
    await p.page.keyboard.press(" ");
    const closed = await p.page.evaluate(() => document.getElementById("views").hidden);
    expectEqual(closed, true, "Space on Views closes them");
    expectEqual(await focused(p), "views-button", "the button keeps the focus");
    expectEqual(await keysTaken(p), [false, false, false, false], "keys the program took from the controls");
    await sleep(300);
    if ((await p.canvasHash()) !== hash) throw new Error("a key on a control reached the program");
    // Back on the screen the digits are the program's again.
    hash = await p.canvasHash();
    await p.type("3");
    await p.waitFor(async () => (await p.canvasHash()) !== hash, 3000, "the digit typed on the screen");
    // New numbers starts a run again, and the screen takes the focus for it.
    await p.page.focus("#new-numbers");
    await p.page.keyboard.press("Enter");
    await p.waitFor(async () => (await focused(p)) === "screen", 5000, "the screen to take the focus at the run's start");
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test("a failure report is answered with Enter on its focused button, and the screen takes the focus back", async (context) => {
    const native = await nativeRun("0", "4");
    const p = await PageUnderTest.open(context);
    await startRun(p, native, "0", "4");
    await p.waitFor(async () => (await p.state()).dialogOpen, 30000, "a failure report");
    expectEqual(await focused(p), "yes", "the focus in the report");
    await p.page.keyboard.press("Enter");
    await p.waitFor(async () => {
      const state = await p.state();
      return !state.dialogOpen || (await focused(p)) === "yes";
    }, 5000, "the report to close");
    // Either the report closed onto the screen, or the next report opened at once.
    const state = await p.state();
    expectEqual(await focused(p), state.dialogOpen ? "yes" : "screen", "the focus after the answer");
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });
  test("Shift+Tab from the screen, then Tab, reaches every button, and Enter and Space on each click it", async (context) => {
    const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4", pause: "end" }));
    await p.waitFor(async () => (await p.page.evaluate(() => !document.getElementById("save-table").disabled)), 15000,
      "the finished scheme");
    // What a person can reach: every shown, enabled button and select under the screen.
    const reachable = await p.page.evaluate(() => [...document.querySelectorAll("#main button, #main select")]
      .filter((c) => !c.disabled && c.tabIndex >= 0 && !c.closest("[hidden]") && c.getClientRects().length > 0)
      .map((c) => c.id));
    if (reachable.length < 8) throw new Error(`only ${reachable.join(", ")} to reach`);
    await p.page.focus("#screen");
    await p.page.keyboard.down("Shift");
    await p.page.keyboard.press("Tab");
    await p.page.keyboard.up("Shift");
    const visited = [await focused(p)];
    for (let i = 0; i < 40; i += 1) {
      await p.page.keyboard.press("Tab");
      const id = await focused(p);
      if (!id || id === "screen" || visited.includes(id)) break;
      visited.push(id);
    }
    const missed = reachable.filter((id) => !visited.includes(id));
    expectEqual(missed, [], `controls Tab did not reach (reached ${visited.join(", ")})`);
    // Enter and Space on a focused button click it, as a pointer would, and reach no key of
    // the program; the clicks are stopped here so that none of them changes the page.
    await p.page.evaluate(() => {
      window.clicked = [];
      window.addEventListener("click", (event) => {
        window.clicked.push(event.target.id);
        event.stopImmediatePropagation();
        event.preventDefault();
      }, true);
    });
    await watchKeys(p);
    const hash = await p.canvasHash();
    const buttons = reachable.filter((id) => id !== "pitch");
    for (const id of buttons) {
      await p.page.focus(`#${id}`);
      await p.page.keyboard.press("Enter");
      await p.page.keyboard.press(" ");
    }
    expectEqual(await p.page.evaluate(() => window.clicked), buttons.flatMap((id) => [id, id]),
      "the buttons Enter and Space clicked");
    expectEqual((await keysTaken(p)).includes(true), false, "a key given to the program");
    await sleep(200);
    if ((await p.canvasHash()) !== hash) throw new Error("a key on a button reached the program");
    await p.close();
  });

  test("a failure report keeps Tab among its buttons and is answered No with N", async (context) => {
    const p = await PageUnderTest.open(context, linkQuery({ slots: "0", poles: "4" }));
    await p.waitFor(async () => (await p.state()).dialogOpen, 30000, "a failure report");
    expectEqual(await focused(p), "yes", "the focus in the report");
    const order = [];
    for (let i = 0; i < 3; i += 1) {
      await p.page.keyboard.press("Tab");
      order.push(await focused(p));
    }
    // The modal report keeps the focus among its own buttons (the browser's own toolbar
    // aside), and lets it go round them.
    for (const id of order) {
      if (!["report-new", "yes", "no", ""].includes(id)) throw new Error(`Tab left the report for ${id}: ${order.join(", ")}`);
    }
    if (!order.includes("no")) throw new Error(`Tab never reached No: ${order.join(", ")}`);
    await p.page.keyboard.press("n");
    await p.waitFor(async () => !(await p.state()).dialogOpen, 5000, "the report to close");
    await p.waitFor(async () => (await p.page.evaluate(() => !document.getElementById("ended").hidden)), 5000,
      "the run to end after No");
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });
});
