// Figures of the web page in headless Chromium, each beside a blank page in the same
// browser: the time from the start of loading to the first frame on the canvas, and the
// CPU the browser spends while the program waits for a key; and the time of one frame of the
// views' field while Play turns it. Reports; judges nothing.
//
//   node tests/web/page_figures.mjs --page build-web/index.html [--runs 9] [--seconds 10]
import { execFileSync } from "node:child_process";
import { readFileSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { CHROMIUM, launchBrowser, option, sleep } from "./page_driver.mjs";

const pagePath = path.resolve(option("--page", "build-web/index.html"));
const chromium = option("--chromium", CHROMIUM);
const runs = Number(option("--runs", "9"));
const seconds = Number(option("--seconds", "10"));
const work = mkdtempSync(path.join(tmpdir(), "lapscheme-figures-"));
// The blank page: a file too, so both come the same way.
const blankPath = path.join(work, "blank.html");
writeFileSync(blankPath, "<!doctype html><title>blank</title>");

// Clock ticks per second of /proc's CPU times.
const ticks = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }).trim());
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// CPU seconds (user and system) of every process of the browser so far.
function browserCpuSeconds(rootPid) {
  let total = 0;
  const visit = (pid) => {
    let stat;
    try {
      stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    } catch {
      return;
    }
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    total += (Number(fields[11]) + Number(fields[12])) / ticks;  // utime, stime
    let children = "";
    try {
      children = readFileSync(`/proc/${pid}/task/${pid}/children`, "utf8");
    } catch {
      return;
    }
    for (const child of children.trim().split(/\s+/).filter(Boolean)) visit(child);
  };
  visit(rootPid);
  return total;
}

const browser = await launchBrowser(chromium);
const pid = browser.process().pid;

// Milliseconds from the start of navigation to the page's first frame (its first
// putImageData), or to the blank page's load event.
async function loadTime(url, firstFrame) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      if (window.firstFrameAt === undefined) window.firstFrameAt = performance.now();
      return put.apply(this, args);
    };
  });
  await page.goto(url, { waitUntil: "load" });
  let ms;
  if (firstFrame) {
    await page.waitForFunction(() => window.firstFrameAt !== undefined, { timeout: 15000 });
    ms = await page.evaluate(() => window.firstFrameAt);
  } else {
    ms = await page.evaluate(() => performance.getEntriesByType("navigation")[0].loadEventEnd);
  }
  await page.close();
  return ms;
}

// CPU seconds per second of the whole browser while the page sits there.
async function idleCpu(url, ready) {
  const page = await browser.newPage();
  await page.goto(url, { waitUntil: "load" });
  if (ready) await page.waitForFunction(ready, { timeout: 15000 });
  await sleep(1000);
  const before = browserCpuSeconds(pid);
  const started = Date.now();
  await sleep(seconds * 1000);
  const used = browserCpuSeconds(pid) - before;
  const wall = (Date.now() - started) / 1000;
  await page.close();
  return used / wall;
}

const pageUrl = pathToFileURL(pagePath).href;
const blankUrl = pathToFileURL(blankPath).href;
const pageLoads = [];
const blankLoads = [];
for (let i = 0; i < runs; i += 1) {
  blankLoads.push(await loadTime(blankUrl, false));
  pageLoads.push(await loadTime(pageUrl, true));
}
const waitingForKey = () => document.title.startsWith("SCHEMES");
const pageCpu = await idleCpu(pageUrl, waitingForKey);
const blankCpu = await idleCpu(blankUrl, null);

// One field frame of 36/4 (computing the instant and showing it), over a period that Play
// turns: the page's own timing of each of its 24 frames.
async function fieldFrameTimes() {
  const page = await browser.newPage();
  await page.goto(`${pageUrl}?slots=36&poles=4&pause=end&views=1`, { waitUntil: "load" });
  // The field is laid out once its tab gives it a width.
  await page.click("#tab-field");
  await page.waitForFunction(() => document.querySelectorAll("#field-picture rect.slot-bar").length === 36,
    { timeout: 30000 });
  const before = await page.evaluate(() => Module.lapschemePage.fieldFrameTimes().length);
  await page.click("#field-play");
  await page.waitForFunction(() => document.getElementById("field-play").textContent === "Play", { timeout: 30000 });
  const times = await page.evaluate(() => Module.lapschemePage.fieldFrameTimes());
  await page.close();
  return times.slice(before);
}
const fieldTimes = await fieldFrameTimes();
await browser.close();
rmSync(work, { recursive: true, force: true });

const fmt = (ms) => `${(ms / 1000).toFixed(3)} s`;
const range = (values) => `${fmt(Math.min(...values))} to ${fmt(Math.max(...values))}`;
console.log(`load to first frame, median of ${runs}: page ${fmt(median(pageLoads))} ` +
  `(${range(pageLoads)}), blank page's load ${fmt(median(blankLoads))} (${range(blankLoads)})`);
console.log(`one field frame of 36/4, median of the ${fieldTimes.length} frames of a period: ` +
  `${median(fieldTimes).toFixed(2)} ms (${Math.min(...fieldTimes).toFixed(2)} to ${Math.max(...fieldTimes).toFixed(2)} ms)`);
console.log(`browser CPU over ${seconds} s waiting for a key: page ${(pageCpu * 100).toFixed(1)} %, ` +
  `blank page ${(blankCpu * 100).toFixed(1)} % of one core`);
