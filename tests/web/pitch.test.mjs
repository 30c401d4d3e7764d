// The coil pitch on the page: the "Coil pitch" control, a link's pitch, and what the status
// line says of a refused pitch or of a pair that is no balanced winding.
import { pathToFileURL } from "node:url";
import {
  difference, savedPicture, expectEqual, linkQuery, nativeRun, pagePath, pageTests, PageUnderTest,
  runUntilScreen, sleep, waitForScreen,
} from "./page_driver.mjs";

const SHORT_PITCH_CAPTION = "SCHEMES: LAP, TWO LAYER, SHORT PITCH WINDING";
// The status line at a finished scheme of a balanced pair: no note, only what comes next.
const FINISHED_36_4 = "The scheme of 36 slots and 4 poles is finished: press any key for the closing prompt, " +
  "and another to end the run.";

// What the control and the status line show.
function pitchState(p) {
  return p.page.evaluate(() => {
    const control = document.getElementById("pitch-control");
    const select = document.getElementById("pitch");
    return {
      shown: !control.hidden && !select.disabled,
      label: control.firstChild.textContent.trim(),
      choices: [...select.options].map((option) => option.textContent),
      chosen: select.value,
      status: document.getElementById("status").textContent,
    };
  });
}

// The link that "Link to this" gives, where the browser refuses the clipboard.
async function linkToThis(p) {
  await p.page.evaluate(() => {
    Object.defineProperty(navigator, "clipboard", { configurable: true,
      value: { writeText: () => Promise.reject(new Error("not allowed")) } });
  });
  await p.page.click("#link-button");
  await p.waitFor(() => p.page.evaluate(() => !document.getElementById("link-field").hidden), 3000, "the link field");
  return p.page.evaluate(() => document.getElementById("link-field").value);
}

pageTests(import.meta.url, "coil pitch", (test) => {
  test("the control offers 9, 8 and 7 for 36/4; choosing 7 draws the run again to lapscheme-render --pitch 7", async (context, { note }) => {
    const full = await nativeRun("36", "4");
    const short = await nativeRun("36", "4", ["--pitch", "7"]);
    if (!difference(full.pixels, short.pixels)) throw new Error("the render tool drew the same screen at y = 7");
    // Fast from the start, as a link's speed asks: the new run keeps that pace.
    const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4", speed: "12" }));
    await p.waitFor(async () => (await pitchState(p)).shown, 15000, "the Coil pitch control");
    const offered = await pitchState(p);
    expectEqual(offered.label, "Coil pitch", "the control's label");
    expectEqual(offered.choices, ["9 (full pitch)", "8", "7"], "the pitches offered");
    expectEqual(offered.chosen, "9", "the pitch chosen at first");
    // A balanced pair has no note: the status line says only what the run is doing.
    if (!/^Drawing the /.test(offered.status)) throw new Error(`the status line of a balanced pair: ${offered.status}`);
    const started = Date.now();
    await p.page.select("#pitch", "7");
    await runUntilScreen(p, { ...short, steps: { ...short.steps, slot_tables: 0, conductor_pattern: 0 } });
    note(`[ figure ] 36/4 chosen y = 7 to its finished screen: ${Date.now() - started} ms`);
    const after = await pitchState(p);
    expectEqual([after.shown, after.chosen, after.status], [true, "7", FINISHED_36_4], "the control after the new run");
    expectEqual(await p.page.title(), `lapscheme: 36 slots, 4 poles - ${SHORT_PITCH_CAPTION}`, "the page's title");
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test("a finished scheme reopens finished at the chosen pitch, and back at the full pitch", async (context) => {
    const full = await nativeRun("36", "4", ["--at-pause", "end"]);
    const eight = await nativeRun("36", "4", ["--pitch", "8", "--at-pause", "end"]);
    const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4", pause: "end" }));
    await waitForScreen(p, full.pixels, 15000, "the finished scheme at the full pitch");
    await p.page.select("#pitch", "8");
    await waitForScreen(p, eight.pixels, 15000, "the finished scheme at y = 8");
    expectEqual((await pitchState(p)).chosen, "8", "the pitch chosen");
    await p.page.select("#pitch", "9");
    await waitForScreen(p, full.pixels, 15000, "the finished scheme at the full pitch again");
    expectEqual(await p.page.title(), "lapscheme: 36 slots, 4 poles - SCHEMES: LAP, TWO LAYER, FULL PITCH WINDING", "the page's title");
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test("a link with pitch=7 opens at that screen, and the link and the picture carry the pitch", async (context) => {
    const native = await nativeRun("36", "4", ["--pitch", "7", "--at-pause", "end"]);
    const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4", pitch: "7", pause: "end" }));
    await waitForScreen(p, native.pixels, 15000, "the finished scheme at y = 7");
    const state = await pitchState(p);
    expectEqual([state.shown, state.chosen, state.status], [true, "7", FINISHED_36_4], "the control");
    const base = pathToFileURL(pagePath).href;
    expectEqual(await linkToThis(p), `${base}?slots=36&poles=4&pitch=7&pause=end`, "Link to this");
    const png = await savedPicture(p, "lapscheme-36-4-y7-end.png");
    const diff = difference(Buffer.from(png.data), native.pixels);
    if (diff) throw new Error(`saved picture against the render tool: ${diff}`);
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test("a link with a pitch the pair does not allow opens at the full pitch and says why", async (context) => {
    const full = await nativeRun("36", "4", ["--at-pause", "57"]);
    const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4", pitch: "10", pause: "57" }));
    await waitForScreen(p, full.pixels, 15000, "the full-pitch screen at pause 57");
    const state = await pitchState(p);
    // In the page's words, naming the link's value: the page has no command line.
    expectEqual(state.status, "The link's pitch=10 was not used: 36 slots and 4 poles take a coil pitch of 7, 8 or 9 slots.",
      "the status line");
    expectEqual(state.chosen, "9", "the pitch the coils have");
    // Nothing else of the link is lost: it still holds at pause 57, and its link says so.
    const base = pathToFileURL(pagePath).href;
    expectEqual(await linkToThis(p), `${base}?slots=36&poles=4&pause=57`, "Link to this");
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test("a link's pitch without poles, or for a pair that is no balanced winding, is named as the link's", async (context) => {
    // Without the poles the pitch is not used, and the line says so; the poles typed then draw
    // the full pitch.
    const p = await PageUnderTest.open(context, linkQuery({ slots: "36", pitch: "7" }));
    const notUsed = "The link's pitch=7 was not used: the coil pitch comes with slots= and poles=.";
    await p.waitFor(async () => (await pitchState(p)).status ===
      `${notUsed} Z=36. Type the number of poles at p'= and press Enter.`, 10000, "the note and the poles prompt");
    await p.type("4");
    await p.press("Enter");
    await p.waitFor(async () => (await pitchState(p)).shown, 10000, "the Coil pitch control");
    expectEqual((await pitchState(p)).chosen, "9", "the pitch drawn");
    if (!(await pitchState(p)).status.startsWith(`${notUsed} Drawing the `)) {
      throw new Error(`the status line while drawing: ${(await pitchState(p)).status}`);
    }
    await p.close();
    // A pair that takes no pitch: why not, then why the pair is no balanced winding.
    const q = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "3", pitch: "7", pause: "2" }));
    const said = "The link's pitch=7 was not used: a coil pitch can be chosen only for a balanced three-phase " +
      "integral-slot winding. 36 slots and 3 poles give no balanced three-phase integral-slot winding: the " +
      "number of poles is not a positive even number";
    await q.waitFor(async () => (await pitchState(q)).status === said, 10000, "the pitch's and the pair's note");
    expectEqual([p.errors, q.errors], [[], []], "page errors");
    await q.close();
  });

  test("a pair that is no balanced winding is named in the status line while it is on screen", async (context) => {
    const native = await nativeRun("30", "4", ["--at-pause", "end"]);
    const p = await PageUnderTest.open(context, linkQuery({ slots: "30", poles: "4", pause: "end" }));
    await waitForScreen(p, native.pixels, 15000, "the finished scheme of 30/4");
    const reason = "30 slots and 4 poles give no balanced three-phase integral-slot winding: the slots " +
      "per pole per phase, 30 / (3 * 4) = 2.5, are not a whole number";
    const state = await pitchState(p);
    expectEqual([state.status, state.shown], [reason, false], "the status line and the control");
    await sleep(1000);
    expectEqual((await pitchState(p)).status, reason, "the status line a second later");
    // New numbers: another scheme, nothing said of the one before.
    await p.page.click("#new-numbers");
    await p.waitFor(async () => (await pitchState(p)).status.startsWith("Type the number of slots"), 5000,
      "the status line to say only the prompt");
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });
});
