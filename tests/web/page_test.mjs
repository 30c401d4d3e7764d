// The web page in headless Chromium, opened from disk and typed into with real key events,
// as a person would use it. Its canvas is compared pixel for pixel with the screens that
// lapscheme-render draws for the same keys; its failure reports with the ones the render
// tool records.
//
//   node tests/web/page_test.mjs --page build-web/index.html --render build/lapscheme-render
//
// Ends with the line "N passed, N failed" and a non-zero exit code when a test failed.
import { AsyncLocalStorage } from "node:async_hooks";
import { execFile } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { availableParallelism, tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { promisify } from "node:util";
import { PNG } from "pngjs";
import puppeteer from "puppeteer-core";

const WIDTH = 640;
const HEIGHT = 480;

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 ? process.argv[at + 1] : fallback;
}
const pagePath = path.resolve(option("--page", "build-web/index.html"));
const renderTool = path.resolve(option("--render", "build/lapscheme-render"));
const chromium = option("--chromium", process.env.LAPSCHEME_CHROMIUM || "/usr/bin/chromium");
const only = option("--only", "");
// Most of a test's time is the program's own pauses, so several run side by side, each in a
// browser context of its own (its own renderer process, storage and downloads).
const atOnce = Math.max(1, Number(option("--jobs", process.env.LAPSCHEME_PAGE_JOBS || 2 * availableParallelism())));
const work = mkdtempSync(path.join(tmpdir(), "lapscheme-page-"));

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// --- The native screens --------------------------------------------------------------

const MESSAGES = { 5: "Illegal function call", 6: "Overflow", 9: "Subscript out of range" };

// The render tool's screen and summary for the same typed keys. It runs beside the tests
// that are typing into their pages at the time, instead of stopping them.
async function nativeRun(slots, poles, extra = []) {
  const out = path.join(work, `render-${Math.random().toString(36).slice(2)}.png`);
  const { stdout: summary } = await promisify(execFile)(renderTool,
    ["--slots", slots, "--poles", poles, "--out", out, "--summary", ...extra], { encoding: "utf8" });
  const png = PNG.sync.read(readFileSync(out));
  if (png.width !== WIDTH || png.height !== HEIGHT) throw new Error(`render tool gave ${png.width}x${png.height}`);
  const reports = JSON.parse(summary).failures.map((failure) => ({
    caption: `Unhandled Error #${failure.code}`,
    text: `Line:${failure.line}\n${MESSAGES[failure.code] || "Unprintable error"}\nContinue?`,
  }));
  return { pixels: Buffer.from(png.data), reports, steps: JSON.parse(summary).paced_steps };
}

// --- The page ------------------------------------------------------------------------

class PageUnderTest {
  static async open(context, query = "", viewport = { width: 900, height: 700 }) {
    const page = await context.newPage();
    const self = new PageUnderTest(page);
    page.on("pageerror", (error) => self.errors.push(`page error: ${error.message}`));
    page.on("console", (message) => {
      if (message.type() === "error") self.errors.push(`console error: ${message.text()}`);
    });
    // Notes when the page last drew a frame, and compares the canvas with a screen handed
    // over once, in the page itself: polling then costs a few milliseconds. The page draws
    // only with putImageData, so a comparison holds until the next frame or expected screen.
    await page.evaluateOnNewDocument(() => {
      const put = CanvasRenderingContext2D.prototype.putImageData;
      window.lastFrameAt = performance.now();
      window.framesDrawn = 0;
      CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        window.lastFrameAt = performance.now();
        window.framesDrawn += 1;
        return put.apply(this, args);
      };
      let compared = { frame: -1, expected: null, result: null };
      window.differenceFromExpected = () => {
        if (compared.frame === window.framesDrawn && compared.expected === window.expectedScreen) {
          return compared.result;
        }
        const result = compareWithExpected();
        compared = { frame: window.framesDrawn, expected: window.expectedScreen, result };
        return result;
      };
      const compareWithExpected = () => {
        const canvas = document.querySelector("canvas");
        const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
        const expected = window.expectedScreen;
        if (!expected || expected.length !== data.length) return { count: -1, first: "no expected screen" };
        let count = 0;
        let first = "";
        for (let i = 0; i < data.length; i += 1) {
          if (data[i] !== expected[i]) {
            const at = i - (i % 4);
            if (!first) {
              first = `first at (${(at / 4) % canvas.width}, ${Math.floor(at / 4 / canvas.width)}): page ` +
                `${[...data.subarray(at, at + 4)]} native ${[...expected.subarray(at, at + 4)]}`;
            }
            count += 1;
            i = at + 3;
          }
        }
        return { count, first };
      };
    });
    await page.setViewport(viewport);
    self.openedAt = Date.now();
    await page.goto(pathToFileURL(pagePath).href + query, { waitUntil: "load" });
    // The program's first frame: the header drawn and the number entry waiting.
    await page.waitForFunction(() => document.title.startsWith("SCHEMES"), { timeout: 15000 });
    await self.waitFor(() => self.page.evaluate(() => {
      const canvas = document.querySelector("canvas");
      const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      for (let i = 0; i < data.length; i += 4) if (data[i] || data[i + 1] || data[i + 2]) return true;
      return false;
    }), 15000, "a first frame");
    return self;
  }

  constructor(page) {
    this.page = page;
    this.errors = [];
  }

  // A hash of the canvas's backing store, computed in the page (cheap to poll).
  async canvasHash() {
    const hash = await this.page.evaluate(() => {
      if (window.hashed?.frame === window.framesDrawn) return window.hashed.hash;
      const canvas = document.querySelector("canvas");
      const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      let h = 0x811c9dc5;
      for (let i = 0; i < data.length; i += 1) h = Math.imul(h ^ data[i], 16777619) >>> 0;
      window.hashed = { frame: window.framesDrawn, hash: `${canvas.width}x${canvas.height}:${h}` };
      return window.hashed.hash;
    });
    return hash;
  }

  // The canvas's backing store as RGBA bytes, read with getImageData.
  async canvasPixels() {
    const encoded = await this.page.evaluate(() => {
      const canvas = document.querySelector("canvas");
      const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      let text = "";
      for (let i = 0; i < data.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
      }
      return { width: canvas.width, height: canvas.height, base64: btoa(text) };
    });
    if (encoded.width !== WIDTH || encoded.height !== HEIGHT) {
      throw new Error(`canvas backing store is ${encoded.width}x${encoded.height}`);
    }
    return Buffer.from(encoded.base64, "base64");
  }

  // The screen that differenceFromExpected compares with.
  async setExpected(pixels) {
    await this.page.evaluate((base64) => {
      window.expectedScreen = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    }, pixels.toString("base64"));
  }

  async state() {
    return this.page.evaluate(() => ({
      difference: window.differenceFromExpected(),
      sinceLastFrameMs: performance.now() - window.lastFrameAt,
      canvases: document.querySelectorAll("canvas").length,
      dialogOpen: document.getElementById("report").open,
      caption: document.getElementById("report-caption").textContent,
      text: document.getElementById("report-text").textContent,
      endedShown: !document.getElementById("ended").hidden,
      keysShown: !document.getElementById("keys").hidden,
      line: document.getElementById("line").innerText,
      title: document.title,
      url: location.href,
    }));
  }

  async waitFor(condition, timeoutMs, what) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      if (await condition()) return;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await sleep(50);
    }
  }

  async type(text) {
    for (const key of text) await this.page.keyboard.press(key);
  }

  async press(key, times = 1) {
    for (let i = 0; i < times; i += 1) await this.page.keyboard.press(key);
  }

  // Main-thread task time of the page so far, in seconds.
  async taskSeconds() {
    if (!this.cdp) {
      this.cdp = await this.page.target().createCDPSession();
      await this.cdp.send("Performance.enable");
    }
    const { metrics } = await this.cdp.send("Performance.getMetrics");
    return metrics.find((m) => m.name === "TaskDuration").value;
  }

  async close() {
    await this.page.close();
  }
}

// Counts the pixels where two RGBA screens differ, and names the first.
function difference(actual, expected) {
  let count = 0;
  let first = "";
  for (let i = 0; i < expected.length; i += 4) {
    if (actual[i] !== expected[i] || actual[i + 1] !== expected[i + 1] ||
        actual[i + 2] !== expected[i + 2] || actual[i + 3] !== expected[i + 3]) {
      if (count === 0) {
        const p = i / 4;
        first = ` first at (${p % WIDTH}, ${Math.floor(p / WIDTH)}): page ` +
          `${[...actual.subarray(i, i + 4)]} native ${[...expected.subarray(i, i + 4)]}`;
      }
      count += 1;
    }
  }
  return count === 0 ? "" : `${count} pixels differ;${first}`;
}

// Each pace is 1 second at the start of the drawing and again when the phase paths begin:
// twelve "+" bring it below a millisecond. Each stage gets fewer "+" than it has paced steps
// (the native run counts them), so that every key typed is spent on the drawing, and the
// phase paths get theirs only once their own 1-second pace shows (the canvas unchanged for
// 700 ms, well after the first stage's pace has dropped). Timing decides only how fast a
// run goes, never what it shows.
const SPEED_UP = 12;
const FIRST_STAGE_MS = 2500;

// Types the two numbers and speeds up the first drawing stages.
async function startRun(pageUnderTest, native, slots, poles) {
  await pageUnderTest.type(slots);
  await pageUnderTest.press("Enter");
  await pageUnderTest.type(poles);
  await pageUnderTest.press("Enter");
  const firstSteps = native.steps.slot_tables + native.steps.conductor_pattern;
  await pageUnderTest.press("+", Math.max(0, Math.min(SPEED_UP, firstSteps - 1)));
}

async function runUntilScreen(pageUnderTest, native, { expected = native.pixels, reports = native.reports,
                                                      answers = [] } = {}) {
  await pageUnderTest.setExpected(expected);
  const seenReports = [];
  const started = Date.now();
  let phaseSpeedUp = Math.max(0, Math.min(SPEED_UP, native.steps.phase_paths - 2));
  for (;;) {
    const state = await pageUnderTest.state();
    if (state.dialogOpen) {
      seenReports.push({ caption: state.caption, text: state.text });
      const index = seenReports.length - 1;
      const want = reports[index];
      if (!want) throw new Error(`an unexpected failure report: ${state.caption} / ${JSON.stringify(state.text)}`);
      if (state.caption !== want.caption || state.text !== want.text) {
        throw new Error(`report ${index + 1} is ${state.caption} / ${JSON.stringify(state.text)}, ` +
          `native ${want.caption} / ${JSON.stringify(want.text)}`);
      }
      const yes = index < answers.length ? answers[index] : true;
      await pageUnderTest.press(yes ? "y" : "Escape");
      // Two failing steps in a row may open the next report before this loop looks again:
      // the answered report has gone once the dialog is closed or shows another report.
      await pageUnderTest.waitFor(async () => {
        const now = await pageUnderTest.state();
        return !now.dialogOpen || now.caption !== state.caption || now.text !== state.text;
      }, 5000, "the report to close");
      continue;
    }
    if (state.difference.count === 0) return { seenReports, state };
    if (phaseSpeedUp > 0 && Date.now() - started > FIRST_STAGE_MS && state.sinceLastFrameMs > 700 &&
        !state.endedShown) {
      await pageUnderTest.press("+", phaseSpeedUp);
      phaseSpeedUp = 0;
    }
    if (state.endedShown || Date.now() - started > 90000) {
      throw new Error(`the canvas never equalled the native screen (${state.endedShown ? "the run ended" : "timed out"}): ` +
        `${state.difference.count} pixels differ; ${state.difference.first}`);
    }
    await sleep(50);
  }
}

function expectEqual(actual, expected, what) {
  if (JSON.stringify(actual) !== JSON.stringify(expected)) {
    throw new Error(`${what}: ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
  }
}

// --- The tests -----------------------------------------------------------------------

// A test gets a browser context of its own, and the browser for what only it can do. Those
// marked long draw a whole run at the program's own pace.
const tests = [];
const test = (name, body) => tests.push({ name, body, long: false });
test.long = (name, body) => tests.push({ name, body, long: true });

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
  await p.press("Enter");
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


// --- Links and saving ----------------------------------------------------------------

// A link's query, each value encoded as a browser would.
function linkQuery(values) {
  return "?" + Object.entries(values).map(([name, value]) => `${name}=${encodeURIComponent(value)}`).join("&");
}

// Waits, polling the page itself, until its canvas equals the expected screen; the time from
// opening the link to then, in milliseconds.
async function waitForScreen(p, expected, timeoutMs, what) {
  await p.setExpected(expected);
  try {
    await p.page.waitForFunction(() => window.differenceFromExpected().count === 0,
      { timeout: timeoutMs, polling: 10 });
  } catch (error) {
    const state = await p.state();
    throw new Error(`${what}: ${state.difference.count} pixels differ; ${state.difference.first}`);
  }
  return Date.now() - p.openedAt;
}

test("a link with slots, poles and pause opens held there, as lapscheme-render --at-pause draws it", async (context) => {
  const held = await nativeRun("36", "4", ["--at-pause", "57"]);
  const finished = await nativeRun("36", "4");
  const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4", pause: "57" }));
  const ms = await waitForScreen(p, held.pixels, 15000, "the canvas at pause 57");
  console.log(`[ figure ] link 36/4 pause=57 to the held screen: ${ms} ms`);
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

test("links at the end of 36/4 and 54/6 open on the finished scheme, as a run from the start ends", async (context) => {
  for (const [slots, poles] of [["36", "4"], ["54", "6"]]) {
    const end = await nativeRun(slots, poles, ["--at-pause", "end"]);
    const whole = await nativeRun(slots, poles);
    if (difference(end.pixels, whole.pixels)) throw new Error(`render --at-pause end differs for ${slots}/${poles}`);
    const p = await PageUnderTest.open(context, linkQuery({ slots, poles, pause: "end" }));
    const ms = await waitForScreen(p, end.pixels, 15000, `the finished scheme of ${slots}/${poles}`);
    console.log(`[ figure ] link ${slots}/${poles} pause=end to the held screen: ${ms} ms`);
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

test("Link to this gives the scheme and the pause on screen; Save picture gives the canvas's pixels", async (context, browser) => {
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

  const downloads = mkdtempSync(path.join(work, "downloads-"));
  const session = await browser.target().createCDPSession();
  await session.send("Browser.setDownloadBehavior",
    { behavior: "allow", downloadPath: downloads, browserContextId: context.id });
  await p.page.click("#save-button");
  const saved = path.join(downloads, "lapscheme-24-4-pause-31.png");
  await p.waitFor(async () => existsSync(saved), 10000, `the download ${saved}`);
  await sleep(200);
  const png = PNG.sync.read(readFileSync(saved));
  expectEqual([png.width, png.height], [WIDTH, HEIGHT], "saved picture size");
  const diff = difference(Buffer.from(png.data), await p.canvasPixels());
  if (diff) throw new Error(`saved picture against the canvas: ${diff}`);
  const native = difference(Buffer.from(png.data), held.pixels);
  if (native) throw new Error(`saved picture against the render tool: ${native}`);
  await session.detach();
  expectEqual(p.errors, [], "page errors");
  await p.close();
});

// What the "Views" panel shows: the lit spoke, the number of spokes, each polygon's coil
// sides, the factor cells and the angles line.
async function viewsState(pageUnderTest) {
  return pageUnderTest.page.evaluate(() => {
    const panel = document.getElementById("views");
    const svg = panel.querySelector("svg");
    const polygon = (phase) => {
      const group = svg && svg.querySelector(`g.polygon[data-phase="${phase}"]`);
      return group ? Number(group.dataset.sides) : -1;
    };
    const lit = svg ? [...svg.querySelectorAll("line.spoke.lit")].map((l) => l.dataset.slots) : [];
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    return {
      hidden: panel.hidden,
      lit,
      spokes: svg ? svg.querySelectorAll("line.spoke").length : 0,
      u: polygon("U"), v: polygon("V"), w: polygon("W"),
      factors: svg ? [...svg.querySelectorAll("text.factor")].map((t) => t.textContent) : [],
      angles: svg && svg.querySelector("text.phase-angles") ? svg.querySelector("text.phase-angles").textContent : "",
      panel: box(panel),
      canvas: box(document.getElementById("screen")),
      focused: document.activeElement ? document.activeElement.id : "",
    };
  });
}

test.long("the Views panel follows the drawing: a spoke lit while its slot is written, U's polygon complete with U's path", async (context) => {
  const native = await nativeRun("36", "4");
  const p = await PageUnderTest.open(context);
  expectEqual((await viewsState(p)).hidden, true, "panel hidden at first");
  await p.page.click("#views-button");
  let views = await viewsState(p);
  expectEqual(views.hidden, false, "panel shown by its button");
  if (views.focused === "views-button") throw new Error("the button kept the focus");
  // Beside the screen on this wide window, and the screen keeps 4:3. The program places the
  // canvas in the narrower area at its next frame.
  await p.waitFor(async () => {
    const v = await viewsState(p);
    return v.panel.left >= v.canvas.right - 1;
  }, 3000, "the panel beside the screen on a wide window");
  views = await viewsState(p);
  if (Math.abs(views.canvas.width * 3 - views.canvas.height * 4) > 4) throw new Error(`canvas ${views.canvas.width}x${views.canvas.height}`);
  await p.type("36");
  await p.press("Enter");
  await p.type("4");
  await p.press("Enter");
  // One number a second: each pause shows the number just written, its spoke lit.
  for (const slot of ["1", "2", "3"]) {
    await p.waitFor(async () => (await viewsState(p)).lit.join() === slot, 4000, `the spoke of slot ${slot} lit`);
    views = await viewsState(p);
    expectEqual(views.spokes, Number(slot), `spokes while slot ${slot} is written`);
  }
  // Faster through the tables and symbols; the paths start again at one element a second.
  const firstSteps = native.steps.slot_tables + native.steps.conductor_pattern;
  await p.press("+", Math.min(SPEED_UP, firstSteps - 4));
  await p.waitFor(async () => {
    const v = await viewsState(p);
    return v.u === 24 && v.v === 0;
  }, 60000, "U's polygon complete while V's path has not begun");
  views = await viewsState(p);
  expectEqual(views.spokes, 18, "spokes of 36 slots on 4 poles");
  expectEqual(views.lit, [], "lit spokes once the paths are drawn");
  await p.press("+", SPEED_UP);
  await runUntilScreen(p, native);
  await p.waitFor(async () => (await viewsState(p)).w === 24, 5000, "W's polygon complete at the end");
  views = await viewsState(p);
  expectEqual([views.u, views.v, views.w], [24, 24, 24], "coil sides of U, V, W");
  expectEqual(views.factors.slice(0, 4), ["1", "0.9598", "1.0000", "0.9598"], "the fundamental's row");
  if (!views.angles.includes("U to V 120.0\u00B0")) throw new Error(`angles: ${views.angles}`);
  // On a narrow window the panel goes below the screen, and the button hides it again.
  await p.page.setViewport({ width: 480, height: 800 });
  await p.waitFor(async () => {
    const v = await viewsState(p);
    return v.panel.top >= v.canvas.bottom - 1;
  }, 3000, "the panel below the screen on a narrow window");
  await p.page.click("#views-button");
  expectEqual((await viewsState(p)).hidden, true, "panel hidden by its button");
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

// --- Stepping, touch, browser keys and layouts -----------------------------------------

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

async function click(p, id) {
  await p.page.click(`#${id}`);
}

// The ids of the controls a person can see, and where they are.
async function visibleControls(p) {
  return p.page.evaluate(() => {
    const shown = (element) => {
      const r = element.getBoundingClientRect();
      return r.width > 0 && r.height > 0 && getComputedStyle(element).visibility !== "hidden";
    };
    return [...document.querySelectorAll("button, input")].filter(shown).map((element) => {
      const r = element.getBoundingClientRect();
      return { name: element.id || element.dataset.key, left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    });
  });
}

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

test("Back from the last pause of 36/4 and of 54/6 opens the pause before at once", async (context) => {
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
    console.log(`[ figure ] Back from pause ${last} of ${slots}/${poles} to the screen of ${last - 1}: ` +
      `median of 5 ${times[2].toFixed(0)} ms (${times.map((t) => t.toFixed(0)).join(", ")})`);
    expectEqual(p.errors, [], "page errors");
    await p.close();
  }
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

// A phone: touch emulated, no keyboard. Only taps.
async function openPhone(context, width, height, query = "") {
  // The viewport is set before the page loads, so that it starts as on a phone.
  const p = await PageUnderTest.open(context, query, { width, height, isMobile: true, hasTouch: true });
  await p.page.evaluate(() => {
    window.keyEvents = 0;
    window.addEventListener("keydown", () => { window.keyEvents += 1; }, true);
  });
  return p;
}

async function tap(p, selector) {
  const element = await p.page.$(selector);
  if (!element) throw new Error(`no ${selector}`);
  await element.tap();
}

// Taps a button that the page may hide at any moment; false when it is gone.
async function tapWhileShown(p, selector) {
  const shown = () => p.page.$eval(selector, (element) => !element.hidden && element.offsetParent !== null);
  if (!(await shown())) return false;
  try {
    await tap(p, selector);
    return true;
  } catch (error) {
    if (await shown()) throw error;
    return false;
  }
}
async function tapKeys(p, keys) {
  for (const key of keys) await tap(p, `#pad button[data-key="${key}"]`);
}

test.long("on a phone with touch only, the keypad draws 36/4 to the end and a report is answered by tapping", async (context) => {
  const p = await openPhone(context, 390, 844);
  expectEqual(await p.page.evaluate(() => matchMedia("(pointer: coarse)").matches), true, "a coarse pointer");
  expectEqual(await p.page.evaluate(() => !document.getElementById("pad").hidden), true, "the keypad at the prompt");
  expectEqual(await p.page.evaluate(() => document.getElementById("keys").hidden), true, "the key names hidden");
  const native = await nativeRun("36", "4");
  await tapKeys(p, ["3", "6", "Enter", "4", "Enter"]);
  await p.waitFor(() => p.page.evaluate(() => document.getElementById("pad").hidden &&
    !document.getElementById("faster").hidden), 5000, "the stepping controls with + and -");
  for (let i = 0; i < SPEED_UP; i += 1) await tap(p, "#faster");
  await p.setExpected(native.pixels);
  const started = Date.now();
  let phaseTaps = SPEED_UP;
  await p.waitFor(async () => {
    const state = await p.state();
    if (state.difference.count === 0) return true;
    if (phaseTaps > 0 && Date.now() - started > FIRST_STAGE_MS && state.sinceLastFrameMs > 700) {
      // On a slow machine the phase paths can end before every tap: the + button then goes.
      for (; phaseTaps > 0 && await tapWhileShown(p, "#faster"); phaseTaps -= 1);
    }
    return false;
  }, 90000, "the finished scheme of 36/4");
  // The finished scheme waits for a key: the Enter button gives it, twice to the end.
  await tap(p, "#go-on");
  await p.setExpected((await nativeRun("36", "4", ["--stop", "prompt"])).pixels);
  await p.waitFor(async () => (await p.state()).difference.count === 0, 5000, "the closing prompt");
  await tap(p, "#go-on");
  await p.waitFor(async () => (await p.state()).endedShown, 5000, "the end of the run");

  // A pair that fails: its reports answered Yes by tapping, on to its finished scheme.
  await tap(p, "#new-numbers");
  await p.waitFor(() => p.page.evaluate(() => !document.getElementById("pad").hidden), 5000, "the keypad again");
  const failing = await nativeRun("0", "4");
  if (failing.reports.length < 2) throw new Error("0 and 4 no longer raise two reports");
  await tapKeys(p, ["0", "Enter", "4", "Enter"]);
  await p.waitFor(() => p.page.evaluate(() => !document.getElementById("faster").hidden), 5000, "the + button");
  for (let i = 0; i < SPEED_UP; i += 1) await tap(p, "#faster");
  for (const [index, report] of failing.reports.entries()) {
    await p.waitFor(async () => {
      const state = await p.state();
      return state.dialogOpen && state.text === report.text;
    }, 60000, `report ${index + 1}`);
    for (const id of ["yes", "no"]) {
      const box = await p.page.evaluate((which) => {
        const r = document.getElementById(which).getBoundingClientRect();
        return { width: r.width, height: r.height };
      }, id);
      if (box.width < 44 || box.height < 44) throw new Error(`a ${box.width}x${box.height} ${id} button for a finger`);
    }
    await tap(p, "#yes");
    await p.waitFor(async () => {
      const state = await p.state();
      return !state.dialogOpen || state.text !== report.text || index + 1 < failing.reports.length;
    }, 5000, "the report to close");
  }
  await p.setExpected(failing.pixels);
  await p.waitFor(async () => {
    const state = await p.state();
    if (state.dialogOpen) throw new Error(`another report: ${state.text}`);
    return state.difference.count === 0;
  }, 60000, "the finished scheme of 0/4");
  expectEqual(await p.page.evaluate(() => window.keyEvents), 0, "key events");
  expectEqual(p.errors, [], "page errors");
  await p.close();
});

test("on a touch screen the first key from a hardware keyboard hides the keypad, and the key counts", async (context) => {
  const p = await openPhone(context, 390, 844);
  expectEqual(await p.page.evaluate(() => !document.getElementById("pad").hidden), true, "the keypad at the prompt");
  await tapKeys(p, ["1"]);
  expectEqual(await p.page.evaluate(() => !document.getElementById("pad").hidden), true, "the keypad after a tap");
  await p.type("2");
  await p.waitFor(() => p.page.evaluate(() => document.getElementById("pad").hidden), 3000, "the keypad to hide");
  // 12 slots, typed half by tap and half by key, and 2 poles by key.
  const native = await nativeRun("12", "2");
  await p.press("Enter");
  await p.type("2");
  await p.press("Enter");
  await p.press("+", Math.min(SPEED_UP, native.steps.slot_tables + native.steps.conductor_pattern - 1));
  await runUntilScreen(p, native);
  expectEqual(p.errors, [], "page errors");
  await p.close();
});

// The canvas inside the viewport at 4:3, no control over another or over the canvas, none
// outside the viewport, and no sideways scrolling.
async function checkLayout(p, what) {
  const layout = await p.page.evaluate(() => {
    const r = document.getElementById("screen").getBoundingClientRect();
    return {
      canvas: { left: r.left, top: r.top, right: r.right, bottom: r.bottom },
      width: innerWidth, height: innerHeight,
      scrollWidth: document.documentElement.scrollWidth,
    };
  });
  const { canvas } = layout;
  const w = canvas.right - canvas.left;
  const h = canvas.bottom - canvas.top;
  if (Math.abs(w * 3 - h * 4) > 4) throw new Error(`${what}: canvas ${w}x${h} is not 4:3`);
  if (canvas.left < -0.5 || canvas.top < -0.5 || canvas.right > layout.width + 0.5 || canvas.bottom > layout.height + 0.5) {
    throw new Error(`${what}: canvas ${JSON.stringify(canvas)} outside ${layout.width}x${layout.height}`);
  }
  if (layout.scrollWidth > layout.width) throw new Error(`${what}: ${layout.scrollWidth} wide in ${layout.width}`);
  const controls = await visibleControls(p);
  const overlap = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
  for (const [i, a] of controls.entries()) {
    if (a.left < -0.5 || a.top < -0.5 || a.right > layout.width + 0.5 || a.bottom > layout.height + 0.5) {
      throw new Error(`${what}: ${a.name} ${JSON.stringify(a)} outside the viewport`);
    }
    if (overlap(a, canvas)) throw new Error(`${what}: ${a.name} over the canvas`);
    for (const b of controls.slice(i + 1)) if (overlap(a, b)) throw new Error(`${what}: ${a.name} over ${b.name}`);
  }
  return { canvas, controls, ...layout };
}

// The layout once the program has placed the canvas in the area (at its next wake-up).
async function settledLayout(p, what) {
  const end = Date.now() + 5000;
  for (;;) {
    try {
      return await checkLayout(p, what);
    } catch (error) {
      if (Date.now() > end) throw error;
      await sleep(100);
    }
  }
}

test("the layout on a phone upright and sideways, a laptop and a projector", async (context) => {
  const sizes = [
    { width: 390, height: 844, touch: true },
    { width: 844, height: 390, touch: true },
    { width: 1366, height: 768, touch: false },
    { width: 1920, height: 1080, touch: false },
  ];
  for (const size of sizes) {
    const name = `${size.width}x${size.height}`;
    const p = size.touch ? await openPhone(context, size.width, size.height)
      : await PageUnderTest.open(context, "", { width: size.width, height: size.height });
    let layout = await settledLayout(p, `${name} at the prompt`);
    const padShown = await p.page.evaluate(() => !document.getElementById("pad").hidden);
    if (padShown !== size.touch) throw new Error(`${name}: the keypad ${size.touch ? "missing" : "shown"}`);
    if (size.touch) {
      const names = layout.controls.map((c) => c.name);
      for (const key of ["0", "9", ".", "-", "+", "E", "&", "H", "O", "A", "F", "Backspace", "Enter"]) {
        if (!names.includes(key)) throw new Error(`${name}: no key ${key} on the keypad`);
      }
      await tapKeys(p, ["3", "6", "Enter", "4", "Enter"]);
    } else {
      await p.type("36");
      await p.press("Enter");
      await p.type("4");
      await p.press("Enter");
    }
    await p.waitFor(() => p.page.evaluate(() => !document.getElementById("steps").hidden), 5000, "the drawing");
    layout = await settledLayout(p, `${name} while drawing`);
    const names = layout.controls.map((c) => c.name);
    for (const id of ["back", "hold", "forward", "new-numbers"]) {
      if (!names.includes(id)) throw new Error(`${name}: no ${id} while drawing`);
    }
    // The keys that stand in for a keyboard are there on a touch screen only.
    for (const id of ["faster", "slower"]) {
      if (names.includes(id) !== size.touch) throw new Error(`${name}: ${id} ${size.touch ? "missing" : "shown"}`);
    }
    const { canvas } = layout;
    if (size.width === 390) {
      if (canvas.right - canvas.left < 389) throw new Error(`${name}: the canvas is ${canvas.right - canvas.left} wide`);
      const below = layout.controls.every((c) => c.top >= canvas.bottom - 0.5);
      if (!below) throw new Error(`${name}: controls not below the canvas`);
    }
    if (size.height === 390) {
      if (canvas.bottom - canvas.top < 389) throw new Error(`${name}: the canvas is ${canvas.bottom - canvas.top} high`);
      const beside = layout.controls.every((c) => c.left >= canvas.right - 0.5);
      if (!beside) throw new Error(`${name}: controls not beside the canvas`);
    }
    // With the views open, the screen and the views side by side (or the views below on the
    // upright phone), still at 4:3 and clear of every control.
    if (size.touch) await tap(p, "#views-button");
    else await click(p, "views-button");
    await p.waitFor(() => p.page.evaluate(() => !document.getElementById("views").hidden), 3000, "the views");
    const viewsBox = () => p.page.evaluate(() => {
      const r = document.getElementById("views").getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    });
    const clearOf = (views, canvas) => views.left >= canvas.right - 0.5 || views.top >= canvas.bottom - 0.5;
    // The program places the canvas in the narrower area at its next wake-up.
    const placedBy = Date.now() + 5000;
    for (;;) {
      layout = await settledLayout(p, `${name} with the views`);
      if (clearOf(await viewsBox(), layout.canvas) || Date.now() > placedBy) break;
      await sleep(100);
    }
    const views = await viewsBox();
    const clear = clearOf(views, layout.canvas);
    if (!clear) throw new Error(`${name}: the views ${JSON.stringify(views)} over the canvas ${JSON.stringify(layout.canvas)}`);
    if (!size.touch && views.left < layout.canvas.right - 0.5) throw new Error(`${name}: the views not beside the screen`);
    const shot = path.join(path.dirname(pagePath), `page-layout-${name}.png`);
    await p.page.screenshot({ path: shot });
    console.log(`     its page: ${shot}`);
    expectEqual(p.errors, [], "page errors");
    await p.close();
  }
});

// --- Running them --------------------------------------------------------------------

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  // Chromium's sandbox refuses to start as root.
  args: process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [],
});

// What a test prints goes out with its result, not mixed with the tests beside it.
const testLog = new AsyncLocalStorage();
const print = console.log.bind(console);
console.log = (...args) => {
  const lines = testLog.getStore();
  if (lines) lines.push(args.join(" "));
  else print(...args);
};

async function runOne({ name, body }, index) {
  const context = await browser.createBrowserContext();
  const lines = [];
  const started = Date.now();
  let failure = null;
  await testLog.run(lines, async () => {
    try {
      await body(context, browser);
    } catch (error) {
      failure = error;
    }
    // What a failed test left on screen, for a person to look at.
    for (const open of (await context.pages()).filter((p) => p.url().startsWith("file:"))) {
      if (failure) {
        const shot = path.join(path.dirname(pagePath), `page-test-failure-${index + 1}.png`);
        await open.screenshot({ path: shot });
        console.log(`     its page: ${shot}`);
      }
      await open.close();
    }
  });
  await context.close();
  const seconds = ((Date.now() - started) / 1000).toFixed(1);
  print(failure ? `FAIL ${name}: ${failure.message}` : `ok   ${name} (${seconds} s)`);
  for (const line of lines) print(line);
  return !failure;
}

let passed = 0;
let failed = 0;
const wall = Date.now();
try {
  // The longest ones first, so that the last to end is not one started late.
  const queue = tests.map((entry, index) => ({ ...entry, index })).filter(({ name }) => !only || name.includes(only))
    .sort((a, b) => Number(b.long) - Number(a.long));
  const worker = async () => {
    for (let next = queue.shift(); next; next = queue.shift()) {
      if (await runOne(next, next.index)) passed += 1;
      else failed += 1;
    }
  };
  await Promise.all(Array.from({ length: atOnce }, worker));
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed (${atOnce} at a time, ${((Date.now() - wall) / 1000).toFixed(0)} s)`);
process.exitCode = failed === 0 ? 0 : 1;
