// Holding and stepping the drawing: the program's own Pause, and the page's Hold, Forward
// and Back, each screen as lapscheme-render --at-pause draws that pause.
import {
  click, difference, expectEqual, linkQuery, nativeRun, pageTests, PageUnderTest, runUntilScreen,
  sleep, SPEED_UP, waitForScreen,
} from "./page_driver.mjs";

// The pause on screen as "Link to this" names it ("end" at the finished scheme), read with
// a clipboard that accepts everything.
async function pauseOnScreen(p) {
  return p.page.evaluate(async () => {
    let copied = null;
    Object.defineProperty(navigator, "clipboard", { configurable: true,
      value: { writeText: (text) => { copied = text; return Promise.resolve(); } } });
    document.getElementById("link-button").click();
    for (let i = 0; i < 100 && copied === null; i += 1) await new Promise((r) => setTimeout(r, 10));
    const pause = copied === null ? null : new URL(copied).searchParams.get("pause");
    return pause === null ? null : pause;
  });
}

pageTests(import.meta.url, "pausing and stepping", (test) => {
  test("Pause holds the drawing without busying the page; the key after it goes on", async (context) => {
    const p = await PageUnderTest.open(context);
    await p.type("36");
    await p.press("Enter");
    await p.type("4");
    await p.press("Enter");
    // One slot number a second: let a few appear, then pause.
    await sleep(2500);
    await p.press("Pause");
    await sleep(1200);  // the step under way ends and the hold begins
    const held = await p.canvasHash();
    const taskBefore = await p.taskSeconds();
    const wallBefore = Date.now();
    await sleep(3000);
    const taskSpent = (await p.taskSeconds()) - taskBefore;
    const wall = (Date.now() - wallBefore) / 1000;
    if ((await p.canvasHash()) !== held) throw new Error("the drawing went on while paused");
    if (taskSpent > 0.1 * wall) throw new Error(`the paused page kept its thread busy: ${taskSpent.toFixed(3)} s of ${wall.toFixed(1)} s`);
    await p.press("Enter");
    await p.waitFor(async () => (await p.canvasHash()) !== held, 3000, "the drawing to go on after the key");
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test.long("Hold keeps the drawing at its pause, Forward draws one element, Back opens the pause before again", async (context) => {
    const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4" }));
    await p.waitFor(() => p.page.evaluate(() => !document.getElementById("steps").hidden), 5000, "the stepping controls");
    await sleep(1500);
    await click(p, "hold");
    await sleep(1500);  // the hold is in the wait of the pause on screen
    const heldAt = Number(await pauseOnScreen(p));
    if (!(heldAt >= 1)) throw new Error(`held at pause ${heldAt}`);
    const held = await p.canvasHash();
    await sleep(2500);
    if ((await p.canvasHash()) !== held) throw new Error("the drawing went on while held");
    expectEqual(Number(await pauseOnScreen(p)), heldAt, "the pause held");
    await waitForScreen(p, (await nativeRun("36", "4", ["--at-pause", String(heldAt)])).pixels, 3000, `the screen of pause ${heldAt}`);
    const heldPixels = await p.canvasPixels();

    await click(p, "forward");
    await waitForScreen(p, (await nativeRun("36", "4", ["--at-pause", String(heldAt + 1)])).pixels, 5000, `the screen of pause ${heldAt + 1}`);
    expectEqual(Number(await pauseOnScreen(p)), heldAt + 1, "the pause after Forward");
    const forwardHash = await p.canvasHash();
    await sleep(2000);
    if ((await p.canvasHash()) !== forwardHash) throw new Error("the drawing went on after one element");

    await click(p, "back");
    await waitForScreen(p, heldPixels, 5000, "the screen held before Forward");
    expectEqual(Number(await pauseOnScreen(p)), heldAt, "the pause after Back");
    await sleep(2000);
    if (difference(await p.canvasPixels(), heldPixels)) throw new Error("the drawing went on after Back");
    expectEqual(await p.page.evaluate(() => document.getElementById("hold").textContent), "Resume", "the hold button");

    // Resume: the drawing goes on at the program's own pace; the controls typed nothing.
    await click(p, "hold");
    await p.waitFor(async () => Number(await pauseOnScreen(p)) === heldAt + 1, 3000, "the drawing to go on");
    const native = await nativeRun("36", "4");
    await p.press("+", SPEED_UP);
    await runUntilScreen(p, { ...native, steps: { ...native.steps, slot_tables: 0, conductor_pattern: 0 } });
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test("the stepping buttons are not keys: Hold and Resume leave the program's own Pause to the keys, Forward steps it", async (context) => {
    const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4" }));
    await p.waitFor(() => p.page.evaluate(() => !document.getElementById("steps").hidden), 5000, "the stepping controls");
    await sleep(1500);
    await p.press("Pause");
    await sleep(1200);  // the step under way ends and the hold begins
    const held = await p.canvasHash();
    await click(p, "hold");
    await click(p, "hold");  // Resume
    await sleep(2500);
    if ((await p.canvasHash()) !== held) throw new Error("a button ended the program's Pause");
    // Forward steps the paused program one element, as the Right arrow does, and it stays held.
    const pausedAt = Number(await pauseOnScreen(p));
    await click(p, "forward");
    await waitForScreen(p, (await nativeRun("36", "4", ["--at-pause", String(pausedAt + 1)])).pixels, 5000,
      `the screen of pause ${pausedAt + 1}`);
    const stepped = await p.canvasHash();
    await sleep(2500);
    if ((await p.canvasHash()) !== stepped) throw new Error("the drawing went on after one element");
    expectEqual(Number(await pauseOnScreen(p)), pausedAt + 1, "the pause after Forward");
    await p.press("x");
    await p.waitFor(async () => (await p.canvasHash()) !== held, 3000, "the drawing to go on after the key");
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test("Back from the last pause of 36/4 and of 54/6 opens the pause before at once", async (context, { note }) => {
    for (const [slots, poles] of [["36", "4"], ["54", "6"]]) {
      const last = (await nativeRun(slots, poles)).steps.total;
      const p = await PageUnderTest.open(context, linkQuery({ slots, poles, pause: String(last) }));
      await waitForScreen(p, (await nativeRun(slots, poles, ["--at-pause", String(last)])).pixels, 15000, `pause ${last}`);
      await p.waitFor(() => p.page.evaluate(() => !document.getElementById("back").disabled), 3000, "Back to be offered");
      await p.setExpected((await nativeRun(slots, poles, ["--at-pause", String(last - 1)])).pixels);
      const times = [];
      for (let round = 0; round < 5; round += 1) {
        // Back and forward again, so that each Back starts from the last pause.
        const started = await p.page.evaluate(() => {
          const at = performance.now();
          document.getElementById("back").click();
          return at;
        });
        await p.page.waitForFunction(() => window.differenceFromExpected().count === 0, { timeout: 10000, polling: 5 });
        const ended = await p.page.evaluate(() => window.lastFrameAt);
        times.push(ended - started);
        expectEqual(Number(await pauseOnScreen(p)), last - 1, "the pause after Back");
        await click(p, "forward");
        await p.waitFor(async () => Number(await pauseOnScreen(p)) === last, 5000, "Forward to the last pause");
      }
      times.sort((a, b) => a - b);
      note(`[ figure ] Back from pause ${last} of ${slots}/${poles} to the screen of ${last - 1}: ` +
        `median of 5 ${times[2].toFixed(0)} ms (${times.map((t) => t.toFixed(0)).join(", ")})`);
      expectEqual(p.errors, [], "page errors");
      await p.close();
    }
  });
});
