// Links that open a scheme at a pause (their values typed as keys, nothing else), and
// Link to this and Save picture.
import { mkdtempSync, readdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";
import {
  difference, savedPicture, expectEqual, HEIGHT, linkQuery, nativeRun, pagePath, pageTests, PageUnderTest,
  runUntilScreen, sleep, SPEED_UP, waitForScreen, WIDTH, workDir,
} from "./page_driver.mjs";

pageTests(import.meta.url, "links and saving", (test) => {
  test("a link with slots, poles and pause opens held there, as lapscheme-render --at-pause draws it", async (context, { note }) => {
    const held = await nativeRun("36", "4", ["--at-pause", "57"]);
    const finished = await nativeRun("36", "4");
    const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4", pause: "57" }));
    const ms = await waitForScreen(p, held.pixels, 15000, "the canvas at pause 57");
    note(`[ figure ] link 36/4 pause=57 to the held screen: ${ms} ms`);
    // Held: three of its one-second steps would have drawn on by now.
    const hash = await p.canvasHash();
    await sleep(3000);
    if ((await p.canvasHash()) !== hash) throw new Error("the drawing went on at the pause");
    const same = difference(await p.canvasPixels(), held.pixels);
    if (same) throw new Error(`held screen: ${same}`);
    // The key that resumes is not typed; the rest of the run ends on the finished scheme.
    await p.press("x");
    await p.waitFor(async () => (await p.canvasHash()) !== hash, 3000, "the drawing to go on after the key");
    await p.press("+", SPEED_UP);
    const stepsLeft = { ...finished.steps, slot_tables: 0, conductor_pattern: 0 };
    await runUntilScreen(p, { ...finished, steps: stepsLeft });
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test("links at the end of 36/4 and 54/6 open on the finished scheme, as a run from the start ends", async (context, { note }) => {
    for (const [slots, poles] of [["36", "4"], ["54", "6"]]) {
      const end = await nativeRun(slots, poles, ["--at-pause", "end"]);
      const whole = await nativeRun(slots, poles);
      if (difference(end.pixels, whole.pixels)) throw new Error(`render --at-pause end differs for ${slots}/${poles}`);
      const p = await PageUnderTest.open(context, linkQuery({ slots, poles, pause: "end" }));
      const ms = await waitForScreen(p, end.pixels, 15000, `the finished scheme of ${slots}/${poles}`);
      note(`[ figure ] link ${slots}/${poles} pause=end to the held screen: ${ms} ms`);
      expectEqual(p.errors, [], "page errors");
      await p.close();
    }
  });

  test("a link whose values carry markup and control characters types only what the entry accepts", async (context) => {
    const slots = "<svg/onload=pwnd=[]>3\r\x1b6";
    const poles = "\n4<script>pwnd=[]</script>\t";
    // What the render tool draws for the printable characters alone.
    const native = await nativeRun("<svg/onload=pwnd=[]>36", "4<script>pwnd=[]</script>");
    const plain = await nativeRun("36", "4", ["--at-pause", "3"]);
    const p = await PageUnderTest.open(context, linkQuery({ slots, poles, pause: "3" }));
    await waitForScreen(p, plain.pixels, 15000, "the screen of 36 and 4 at pause 3");
    const page = await p.page.evaluate(() => ({
      pwnd: typeof window.pwnd,
      markup: document.querySelectorAll("[onload], script:not([src])").length,
      svgOutsideViews: [...document.querySelectorAll("svg")].filter((e) => !e.closest("#views")).length,
    }));
    expectEqual(page.pwnd, "undefined", "a script from the link ran");
    expectEqual(page.svgOutsideViews, 0, "elements from the link");
    await p.press("x");
    await p.press("+", SPEED_UP);
    await runUntilScreen(p, { ...native, steps: { ...native.steps, slot_tables: 0, conductor_pattern: 0 } });
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test("Link to this gives the scheme and the pause on screen; Save picture gives the canvas's pixels", async (context) => {
    const p = await PageUnderTest.open(context, linkQuery({ slots: "24", poles: "4", pause: "31", views: "1" }));
    expectEqual(await p.page.evaluate(() => !document.getElementById("views").hidden), true, "views panel opened by views=1");
    const held = await nativeRun("24", "4", ["--at-pause", "31"]);
    await waitForScreen(p, held.pixels, 15000, "the canvas at pause 31");
    const base = pathToFileURL(pagePath).href;
    // Where the browser refuses the clipboard, the link shows in a field to copy by hand.
    await p.page.evaluate(() => {
      Object.defineProperty(navigator, "clipboard", { configurable: true,
        value: { writeText: () => Promise.reject(new Error("not allowed")) } });
    });
    await p.page.click("#link-button");
    await p.waitFor(() => p.page.evaluate(() => !document.getElementById("link-field").hidden), 3000, "the link field");
    const field = await p.page.evaluate(() => document.getElementById("link-field").value);
    expectEqual(field, `${base}?slots=24&poles=4&pause=31&views=1`, "the link in the field");
    // Where it allows it, the link goes to the clipboard.
    await p.page.evaluate(() => {
      window.copied = [];
      Object.defineProperty(navigator, "clipboard", { configurable: true,
        value: { writeText: (text) => { window.copied.push(text); return Promise.resolve(); } } });
    });
    await p.page.click("#link-button");
    await p.waitFor(() => p.page.evaluate(() => window.copied.length === 1), 3000, "the clipboard");
    await p.page.click("#views-button");
    await p.page.click("#link-button");
    await p.waitFor(() => p.page.evaluate(() => window.copied.length === 2), 3000, "the clipboard");
    expectEqual(await p.page.evaluate(() => window.copied), [`${base}?slots=24&poles=4&pause=31&views=1`,
      `${base}?slots=24&poles=4&pause=31`], "the copied links, with the views and without");

    const png = await savedPicture(p, "lapscheme-24-4-pause-31.png");
    expectEqual([png.width, png.height], [WIDTH, HEIGHT], "saved picture size");
    const diff = difference(Buffer.from(png.data), await p.canvasPixels());
    if (diff) throw new Error(`saved picture against the canvas: ${diff}`);
    const native = difference(Buffer.from(png.data), held.pixels);
    if (native) throw new Error(`saved picture against the render tool: ${native}`);
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test("Winding table CSV, Factors CSV and Views SVG give the render tool's files of the scheme on screen", async (context) => {
    const p = await PageUnderTest.open(context);
    const disabled = () => p.page.evaluate(() =>
      ["save-table", "save-factors", "save-views"].map((id) => document.getElementById(id).disabled));
    expectEqual(await disabled(), [true, true, true], "nothing to take home before the numbers");
    await p.close();

    const finished = await nativeRun("24", "4");
    const table = path.join(workDir(), "table-24-4.csv");
    const factors = path.join(workDir(), "factors-24-4.csv");
    const views = path.join(workDir(), "views-24-4.svg");
    await nativeRun("24", "4", ["--winding-table", table, "--factors", factors, "--views", views]);
    const q = await PageUnderTest.open(context, linkQuery({ slots: "24", poles: "4", pause: "end" }));
    await waitForScreen(q, finished.pixels, 15000, "the finished scheme");
    expectEqual(await q.page.evaluate(() =>
      ["save-table", "save-factors", "save-views"].map((id) => document.getElementById(id).disabled)),
    [false, false, false], "the files offered once the scheme is drawn");
    const downloads = mkdtempSync(path.join(workDir(), "downloads-"));
    // Through the page's own session, as savedPicture does.
    const session = await q.page.createCDPSession();
    await session.send("Page.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    for (const [id, ending, expected] of [["save-table", "-winding-table.csv", table],
      ["save-factors", "-factors.csv", factors], ["save-views", "-views.svg", views]]) {
      await q.page.click(`#${id}`);
      // Named as Save picture names the screen: the scheme and the pause on screen.
      const named = () => readdirSync(downloads).filter((name) => name.endsWith(ending));
      await q.waitFor(async () => named().length === 1, 10000, `the download of ${id}`);
      await sleep(200);
      const name = named()[0];
      if (!/^lapscheme-24-4(-end)?-/.test(name)) throw new Error(`${id} saved ${name}`);
      expectEqual(readFileSync(path.join(downloads, name), "utf8"), readFileSync(expected, "utf8"),
        `${name} against the render tool's`);
      // The button keeps the focus, so that Enter or Space works it again.
      const focused = await q.page.evaluate(() => document.activeElement ? document.activeElement.id : "");
      if (focused !== id) throw new Error(`${id} lost the focus to ${focused || "nothing"}`);
    }
    await session.detach();
    expectEqual(q.errors, [], "page errors");
    await q.close();
  });
});
