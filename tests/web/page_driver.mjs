// What the page tests share: the headless Chromium (launched, or the one tests/web/run.mjs
// started), the page opened from disk and typed into with real key events, its canvas read
// and compared pixel for pixel with the screens lapscheme-render draws for the same keys, and
// a picture of the page saved when a test fails.
//
// The test files read where things are from the environment, which tests/web/run.mjs sets:
//   LAPSCHEME_PAGE     the page (build-web/index.html)
//   LAPSCHEME_RENDER   the render tool (build/lapscheme-render)
//   LAPSCHEME_BROWSER  the WebSocket endpoint of a running Chromium (else each file launches one)
//   LAPSCHEME_PAGE_SLOTS  where a test takes one of the slots of the tests running at once
//   LAPSCHEME_PAGE_STARTED  when the whole run began (Date.now()), for the times the tests note
//   LAPSCHEME_CHROMIUM the browser to launch (/usr/bin/chromium)
//   LAPSCHEME_PAGE_JOBS  how many tests of a file run at once without run.mjs (two a core)
// so that one file also runs alone: node --test tests/web/links.test.mjs
import { execFile } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import http from "node:http";
import { availableParallelism, tmpdir } from "node:os";
import path from "node:path";
import { after, describe, test } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";
import { promisify } from "node:util";
import { PNG } from "pngjs";
import puppeteer from "puppeteer-core";

export const WIDTH = 640;
export const HEIGHT = 480;

// An option of a script's own command line.
export function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 ? process.argv[at + 1] : fallback;
}

export const CHROMIUM = process.env.LAPSCHEME_CHROMIUM || "/usr/bin/chromium";
export const pagePath = path.resolve(process.env.LAPSCHEME_PAGE || "build-web/index.html");
const renderTool = path.resolve(process.env.LAPSCHEME_RENDER || "build/lapscheme-render");
// Most of a test's time is the program's own pauses, so several run side by side, each in a
// browser context of its own (its own renderer process, storage and downloads).
export const AT_ONCE = Math.max(1, Number(process.env.LAPSCHEME_PAGE_JOBS || 2 * availableParallelism()));

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function launchBrowser(executablePath = CHROMIUM) {
  return puppeteer.launch({
    executablePath,
    headless: true,
    // Chromium's sandbox refuses to start as root.
    args: process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [],
  });
}

// This process's scratch folder (the render tool's pictures, the page's downloads).
let work = null;
export function workDir() {
  work ??= mkdtempSync(path.join(tmpdir(), "lapscheme-page-"));
  return work;
}

// --- The native screens --------------------------------------------------------------

const MESSAGES = { 5: "Illegal function call", 6: "Overflow", 9: "Subscript out of range" };

// The render tool's screen and summary for the same typed keys. It runs beside the tests
// that are typing into their pages at the time, instead of stopping them.
export async function nativeRun(slots, poles, extra = []) {
  const out = path.join(workDir(), `render-${Math.random().toString(36).slice(2)}.png`);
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

export class PageUnderTest {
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
    await self.waitForFirstFrame();
    return self;
  }

  // The program's first frame: the header drawn and the number entry waiting, so that the
  // run has started and takes the keys typed now. (The title names the pair once a link's
  // numbers are drawn.)
  async waitForFirstFrame() {
    await this.page.waitForFunction(() => /^(SCHEMES|lapscheme: )/.test(document.title), { timeout: 15000 });
    await this.waitFor(() => this.page.evaluate(() => {
      const canvas = document.querySelector("canvas");
      const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      for (let i = 0; i < data.length; i += 4) if (data[i] || data[i + 1] || data[i + 2]) return true;
      return false;
    }), 15000, "a first frame");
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

  // The program's keys go to the screen, as a user's do once they have come back to it: a
  // button clicked before keeps the focus. An open failure report takes its keys itself.
  async focusScreen() {
    await this.page.evaluate(() => {
      if (!document.getElementById("report").open) document.getElementById("screen").focus();
    });
  }

  async type(text) {
    await this.focusScreen();
    for (const key of text) await this.page.keyboard.press(key);
  }

  async press(key, times = 1) {
    await this.focusScreen();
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
export function difference(actual, expected) {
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
export const SPEED_UP = 12;
export const FIRST_STAGE_MS = 2500;

// Types the two numbers and speeds up the first drawing stages.
export async function startRun(pageUnderTest, native, slots, poles) {
  await pageUnderTest.type(slots);
  await pageUnderTest.press("Enter");
  await pageUnderTest.type(poles);
  await pageUnderTest.press("Enter");
  const firstSteps = native.steps.slot_tables + native.steps.conductor_pattern;
  await pageUnderTest.press("+", Math.max(0, Math.min(SPEED_UP, firstSteps - 1)));
}

export async function runUntilScreen(pageUnderTest, native, { expected = native.pixels, reports = native.reports,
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

// Waits, polling the page itself, until its canvas equals the expected screen; the time from
// opening the page to then, in milliseconds.
export async function waitForScreen(p, expected, timeoutMs, what) {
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

// "Save picture": the file the page downloads under fileName, read back as RGBA pixels. The
// download goes through the page's own session: attaching to the browser's target, which the
// test files share, now and then finds it gone.
export async function savedPicture(p, fileName) {
  const downloads = mkdtempSync(path.join(workDir(), "downloads-"));
  const session = await p.page.createCDPSession();
  await session.send("Page.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  await p.page.click("#save-button");
  const saved = path.join(downloads, fileName);
  await p.waitFor(async () => existsSync(saved), 10000, `the download ${saved}`);
  await sleep(200);
  await session.detach();
  return PNG.sync.read(readFileSync(saved));
}

export function expectEqual(actual, expected, what) {
  if (JSON.stringify(actual) !== JSON.stringify(expected)) {
    throw new Error(`${what}: ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
  }
}

// A link's query, each value encoded as a browser would.
export function linkQuery(values) {
  return "?" + Object.entries(values).map(([name, value]) => `${name}=${encodeURIComponent(value)}`).join("&");
}

export async function click(p, id) {
  await p.page.click(`#${id}`);
}

// --- Running a test ------------------------------------------------------------------

// The browser the tests of this process share: the one run.mjs started, or one of its own.
let browserOpening = null;
function sharedBrowser() {
  browserOpening ??= process.env.LAPSCHEME_BROWSER
    ? puppeteer.connect({ browserWSEndpoint: process.env.LAPSCHEME_BROWSER })
    : launchBrowser();
  return browserOpening;
}

async function finish() {
  if (browserOpening) {
    const browser = await browserOpening;
    if (process.env.LAPSCHEME_BROWSER) await browser.disconnect();
    else await browser.close();
  }
  if (work) rmSync(work, { recursive: true, force: true });
}

const RUN_STARTED = Number(process.env.LAPSCHEME_PAGE_STARTED || Date.now());

// One of the slots of the tests that run at once across the test files, held until the
// returned function gives it back (or this process ends). Without run.mjs, no limit.
function takeSlot(long) {
  const slots = process.env.LAPSCHEME_PAGE_SLOTS;
  if (!slots) return Promise.resolve(() => {});
  return new Promise((resolve, reject) => {
    const request = http.get(`${slots}?long=${long ? 1 : 0}`, { agent: false }, (response) => {
      response.on("error", () => {});
      response.resume();
      resolve(() => request.destroy());
    });
    request.on("error", reject);
  });
}

// Runs a test in a browser context of its own. When it fails, each page it left open is
// saved as a picture beside the page under test, for a person to look at.
async function inContext(browser, name, note, body) {
  const context = await browser.createBrowserContext();
  try {
    await body(context);
  } catch (failure) {
    const open = (await context.pages()).filter((p) => p.url().startsWith("file:"));
    for (const [index, page] of open.entries()) {
      const shot = path.join(path.dirname(pagePath), `page-test-failure-${name}${index > 0 ? `-${index + 1}` : ""}.png`);
      await page.screenshot({ path: shot }).then(() => note(`its page: ${shot}`),
        (error) => note(`no picture of its page: ${error.message}`));
    }
    throw failure;
  } finally {
    // A browser that has gone away fails the test already.
    await context.close().catch(() => {});
  }
}

// The tests of one file, a suite of node:test tests that run side by side (as many as the
// slots allow). A test gets a browser context of its own, the browser for what only it can
// do, and note() for lines that go out with its result. Those marked long draw a whole run at
// the program's own pace and take a free slot first, so that the last to end is not one
// started late.
export function pageTests(fileUrl, suiteName, declare) {
  const stem = path.basename(fileURLToPath(fileUrl)).replace(/\.test\.mjs$/, "");
  let count = 0;
  const pageTest = (name, body, long) => {
    const number = ++count;
    test(name, async (t) => {
      const release = await takeSlot(long);
      const started = Date.now();
      const note = (line) => t.diagnostic(line);
      try {
        const browser = await sharedBrowser();
        await inContext(browser, `${stem}-${number}`, note, (context) => body(context, { browser, note }));
      } finally {
        release();
        // Its own time, apart from the wait for a slot; and when it began in the whole run.
        const seconds = (ms) => (ms / 1000).toFixed(1);
        note(`ran ${seconds(Date.now() - started)} s, from ${seconds(started - RUN_STARTED)} s into the run`);
      }
    });
  };
  const register = (name, body) => pageTest(name, body, false);
  register.long = (name, body) => pageTest(name, body, true);
  // With run.mjs every test asks for a slot at once, so that the long ones can go first.
  const concurrency = process.env.LAPSCHEME_PAGE_SLOTS ? true : AT_ONCE;
  describe(suiteName, { concurrency }, () => {
    after(finish);
    declare(register);
  });
}
