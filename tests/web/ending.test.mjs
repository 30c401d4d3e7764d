// The end of a run and a new start: the last screen kept, Start again, + held through the
// end of the drawing, and New numbers during a drawing and in a report.
import {
  click, difference, expectEqual, FIRST_STAGE_MS, nativeRun, pageTests, PageUnderTest, runUntilScreen,
  sleep, startRun,
} from "./page_driver.mjs";

pageTests(import.meta.url, "the end of a run and a new start", (test) => {
  test("the end of a run keeps its last screen, says so, and Start again runs anew", async (context) => {
    const drawn = await nativeRun("36", "4");
    const prompt = await nativeRun("36", "4", ["--stop", "prompt"]);
    const p = await PageUnderTest.open(context);
    const firstFrame = await p.canvasPixels();
    await startRun(p, drawn, "36", "4");
    await runUntilScreen(p, drawn);
    await p.press("x");  // the key after the drawing: the closing prompt
    await p.waitFor(async () => !difference(await p.canvasPixels(), prompt.pixels), 5000, "the closing prompt");
    await p.press("x");  // the closing key
    await p.waitFor(async () => (await p.state()).endedShown, 5000, "the page to say the program has ended");
    const ended = await p.state();
    if (!/ended/.test(ended.line)) throw new Error(`end line: ${ended.line}`);
    const kept = difference(await p.canvasPixels(), prompt.pixels);
    if (kept) throw new Error(`the last screen was not kept: ${kept}`);
    // Keys now belong to the page again: Enter on the focused button starts again.
    await p.page.keyboard.press("Enter");
    await p.waitFor(async () => !difference(await p.canvasPixels(), firstFrame), 5000, "a new run's first screen");
    const again = await p.state();
    if (again.endedShown || !again.keysShown) throw new Error("the end notice stayed after starting again");
    // Ctrl+Break, as Chromium delivers it, ends the new run at once.
    await p.page.keyboard.down("Control");
    await p.page.keyboard.press("Cancel");
    await p.page.keyboard.up("Control");
    await p.waitFor(async () => (await p.state()).endedShown, 5000, "Ctrl+Break to end the run");
    if (difference(await p.canvasPixels(), firstFrame)) throw new Error("Ctrl+Break did not keep the screen");
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test.long("+ held through the end of the drawing leaves the finished scheme; another key still ends the run", async (context) => {
    const drawn = await nativeRun("6", "2");
    const prompt = await nativeRun("6", "2", ["--stop", "prompt"]);
    const p = await PageUnderTest.open(context);
    await startRun(p, drawn, "6", "2");
    await p.setExpected(drawn.pixels);
    // The phase paths have begun once their 1-second pace shows.
    const started = Date.now();
    await p.waitFor(async () => Date.now() - started > FIRST_STAGE_MS && (await p.state()).sinceLastFrameMs > 700,
      30000, "the 1-second pace of the phase paths");
    // A held "+" repeats every 100 ms: the first presses hurry the last elements, the rest are
    // still queued when the drawing ends or come after it; then "-" as well.
    for (const key of "+".repeat(20) + "+-".repeat(5)) {
      await p.press(key);
      await sleep(100);
    }
    await p.waitFor(async () => {
      const now = await p.state();
      if (now.endedShown) throw new Error("the speed keys ended the run");
      return now.difference.count === 0;
    }, 10000, "the finished scheme");
    await sleep(2500);
    let state = await p.state();
    if (state.endedShown) throw new Error("the speed keys ended the run");
    if (state.difference.count !== 0) {
      throw new Error(`the finished scheme did not stay: ${state.difference.count} pixels differ; ${state.difference.first}`);
    }
    await p.press("x");  // the key after the drawing: the closing prompt
    await p.setExpected(prompt.pixels);
    await p.waitFor(async () => (await p.state()).difference.count === 0, 5000, "the closing prompt");
    await p.press("+");
    await p.press("-");
    await sleep(1000);
    state = await p.state();
    if (state.endedShown) throw new Error("a speed key answered the closing prompt");
    await p.press("y");  // the closing key
    await p.waitFor(async () => (await p.state()).endedShown, 5000, "the page to say the program has ended");
    const kept = difference(await p.canvasPixels(), prompt.pixels);
    if (kept) throw new Error(`the last screen was not kept: ${kept}`);
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test.long("New numbers starts at the prompts during the drawing and while a report is open", async (context) => {
    const p = await PageUnderTest.open(context);
    const prompts = await p.canvasPixels();
    const native = await nativeRun("0", "4");
    await startRun(p, native, "0", "4");
    await p.waitFor(async () => (await p.state()).dialogOpen, 30000, "a failure report");
    await click(p, "report-new");
    await p.waitFor(async () => !difference(await p.canvasPixels(), prompts), 5000, "the prompts after New numbers in a report");
    if ((await p.state()).dialogOpen) throw new Error("the report stayed open");
    await p.type("36");
    await p.press("Enter");
    await p.type("4");
    await p.press("Enter");
    await p.waitFor(() => p.page.evaluate(() => !document.getElementById("steps").hidden), 5000, "the drawing");
    await sleep(1500);
    await click(p, "new-numbers");
    await p.waitFor(async () => !difference(await p.canvasPixels(), prompts), 5000, "the prompts after New numbers");
    const state = await p.state();
    if (state.endedShown) throw new Error("the page says the program has ended");
    // The new run takes keys as the first did.
    const small = await nativeRun("6", "2");
    await startRun(p, small, "6", "2");
    await runUntilScreen(p, small);
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });
});
