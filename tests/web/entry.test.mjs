// The number entry and the runs it starts, pixel for pixel as the render tool draws them,
// the failure reports answered Yes and No, and the keys the browser keeps during a run.
import {
  difference, expectEqual, nativeRun, pageTests, PageUnderTest, runUntilScreen, sleep, SPEED_UP,
  startRun,
} from "./page_driver.mjs";

pageTests(import.meta.url, "the number entry and its runs", (test) => {
  test("36 slots and 4 poles, sped up with +, equal the native screen pixel for pixel", async (context) => {
    const native = await nativeRun("36", "4");
    const p = await PageUnderTest.open(context);
    const start = await p.state();
    expectEqual(start.canvases, 1, "canvases on the page");
    expectEqual(start.title, "SCHEMES: LAP, TWO LAYER, FULL PITCH WINDING", "title");
    if (!start.line.includes("+") || !start.line.includes("-")) throw new Error(`key line: ${start.line}`);
    await startRun(p, native, "36", "4");
    await runUntilScreen(p, native);
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test("refused characters and Backspace at the prompt give what the window gives", async (context) => {
    // "a" is refused; the 7 is typed and taken back: 30 slots.
    const native = await nativeRun("3a7\b0", "x4");
    const p = await PageUnderTest.open(context);
    await p.type("3a7");
    await p.press("Backspace");
    await p.type("0");
    await p.press("Enter");
    await p.type("x4");
    await p.press("Enter");
    const state = await p.state();
    // Backspace stayed with the program: the page did not go back or away.
    if (!state.url.startsWith("file:")) throw new Error(`the page went to ${state.url}`);
    await p.press("+", SPEED_UP);
    await runUntilScreen(p, native);
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test("failure reports answered Yes go on as the native run does", async (context) => {
    const native = await nativeRun("0", "4");
    if (native.reports.length < 2) throw new Error("0 and 4 no longer raise two reports");
    const p = await PageUnderTest.open(context);
    await startRun(p, native, "0", "4");
    const { seenReports } = await runUntilScreen(p, native);
    expectEqual(seenReports.length, native.reports.length, "reports shown");
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test("a failure report answered No ends the run with its screen kept", async (context) => {
    const native = await nativeRun("0", "4", ["--answer", "no"]);
    const p = await PageUnderTest.open(context);
    await startRun(p, native, "0", "4");
    await runUntilScreen(p, native, { answers: [false] });
    await p.waitFor(async () => (await p.state()).endedShown, 5000, "the page to say the program has ended");
    const diff = difference(await p.canvasPixels(), native.pixels);
    if (diff) throw new Error(`after No: ${diff}`);
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test("during a run the browser keeps reload, full screen, zoom, developer tools and history keys", async (context) => {
    const p = await PageUnderTest.open(context);
    await p.page.evaluate(() => {
      window.seenKeys = [];
      // After the page's own listener, which listens while capturing.
      window.addEventListener("keydown", (event) => {
        window.seenKeys.push({ key: event.key, ctrl: event.ctrlKey, prevented: event.defaultPrevented });
        // The test itself keeps the browser from acting on them (a reload would end the test).
        event.preventDefault();
      });
    });
    await p.type("36");
    await p.press("Enter");
    await p.type("4");
    await p.press("Enter");
    await sleep(500);
    const chords = [["F5"], ["Control", "r"], ["Control", "Shift", "R"], ["F11"], ["F12"],
      ["Control", "Shift", "I"], ["Control", "="], ["Control", "-"], ["Control", "0"],
      ["Alt", "ArrowLeft"], ["Control", "w"], ["Meta", "r"]];
    await p.page.evaluate(() => { window.seenKeys = []; });
    for (const chord of chords) {
      for (const key of chord) await p.page.keyboard.down(key);
      for (const key of [...chord].reverse()) await p.page.keyboard.up(key);
    }
    const seen = await p.page.evaluate(() => window.seenKeys);
    const chordKeys = seen.filter((k) => !["Control", "Shift", "Alt", "Meta"].includes(k.key));
    expectEqual(chordKeys.length, chords.length, "chords seen");
    const cancelled = chordKeys.filter((k) => k.prevented).map((k) => k.key);
    expectEqual(cancelled, [], "browser keys the page cancelled");
    // The program's own keys are still its own.
    await p.page.evaluate(() => { window.seenKeys = []; });
    for (const key of ["+", "-", "7", "Backspace", "Enter", "Escape", "ArrowUp"]) await p.press(key);
    const own = await p.page.evaluate(() => window.seenKeys.map((k) => k.prevented));
    expectEqual(own, [true, true, true, true, true, true, true], "program keys cancelled for the browser");
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });
});
