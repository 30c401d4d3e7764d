// The docs' pictures of the predict mode: a question asking for a slot number on a phone held
// upright (touch, with the dialog's own digits), and a question with buttons on a laptop.
//
//   node tests/web/predict_screenshots.mjs --page build-web/index.html --out docs/images
import path from "node:path";
import { pathToFileURL } from "node:url";
import { CHROMIUM, launchBrowser, option, sleep } from "./page_driver.mjs";

const pageUrl = pathToFileURL(path.resolve(option("--page", "build-web/index.html"))).href;
const out = path.resolve(option("--out", "docs/images"));
const chromium = option("--chromium", CHROMIUM);

async function until(page, condition, what) {
  await page.waitForFunction(condition, { timeout: 30000 }).catch(() => {
    throw new Error(`timed out waiting for ${what}`);
  });
}

const unanswered = () => document.getElementById("predict").open &&
  document.getElementById("predict-continue").hidden;

// Answers the questions on the way with their first choice until one that wanted() picks.
async function questionWhere(page, wanted) {
  for (;;) {
    await until(page, unanswered, "a question");
    if (await page.evaluate(wanted)) return;
    await page.click("#predict-choices button");
    await until(page, () => !document.getElementById("predict-continue").hidden, "the feedback");
    await page.click("#predict-continue");
  }
}

const browser = await launchBrowser(chromium);
try {
  // The phone: 36/4 at the first coil of U, the slot number half typed on the dialog's digits.
  const phone = await browser.newPage();
  await phone.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  await phone.goto(`${pageUrl}?slots=36&poles=4&speed=20&predict=1`, { waitUntil: "load" });
  await questionWhere(phone, () => !document.getElementById("predict-slot").hidden);
  await (await phone.$('#predict-pad button[data-digit="1"]')).tap();
  await sleep(500);
  await phone.screenshot({ path: path.join(out, "predict-phone.png") });
  await phone.close();

  // The laptop: 36/4 at y = 7, the first question on a current direction in the conductor
  // pattern, the symbol it asks about not yet drawn.
  const laptop = await browser.newPage();
  await laptop.setViewport({ width: 1366, height: 768 });
  await laptop.goto(`${pageUrl}?slots=36&poles=4&pitch=7&speed=20&predict=1`, { waitUntil: "load" });
  await questionWhere(laptop, () => document.getElementById("predict-name").textContent.includes("conductor"));
  await sleep(500);
  await laptop.screenshot({ path: path.join(out, "predict-laptop.png") });
  await laptop.close();
} finally {
  await browser.close();
}
console.log(`pictures in ${out}: predict-phone.png, predict-laptop.png`);
