// The README's pictures of the page: on a phone held upright (touch, at the prompt with its
// keypad) and on a laptop (the drawing held at a pause by the page, the views beside it).
//
//   node tests/web/page_screenshots.mjs --page build-web/index.html --out docs
import path from "node:path";
import { pathToFileURL } from "node:url";
import { CHROMIUM, launchBrowser, option, sleep } from "./page_driver.mjs";

const pageUrl = pathToFileURL(path.resolve(option("--page", "build-web/index.html"))).href;
const out = path.resolve(option("--out", "docs"));
const chromium = option("--chromium", CHROMIUM);

async function until(page, condition, what) {
  await page.waitForFunction(condition, { timeout: 20000 }).catch(() => {
    throw new Error(`timed out waiting for ${what}`);
  });
}

const browser = await launchBrowser(chromium);
try {
  // The phone: 36 typed on the keypad, its prompt still open.
  const phone = await browser.newPage();
  await phone.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
  await phone.goto(pageUrl, { waitUntil: "load" });
  await until(phone, () => !document.getElementById("pad").hidden, "the keypad");
  for (const key of ["3", "6"]) {
    await (await phone.$(`#pad button[data-key="${key}"]`)).tap();
  }
  await sleep(500);
  await phone.screenshot({ path: path.join(out, "page-phone.png") });
  await phone.close();

  // The laptop: 36/4 opened at pause 121 with the views, then one element back: held by the
  // page at pause 120, U's path drawn and V's begun.
  const laptop = await browser.newPage();
  await laptop.setViewport({ width: 1366, height: 768 });
  await laptop.goto(`${pageUrl}?slots=36&poles=4&pause=121&views=1`, { waitUntil: "load" });
  await until(laptop, () => !document.getElementById("back").disabled, "Back to be offered");
  await sleep(500);
  await laptop.click("#back");
  await until(laptop, () => document.getElementById("hold").textContent === "Resume", "the hold");
  await sleep(1500);
  await laptop.screenshot({ path: path.join(out, "page-laptop.png") });
  await laptop.close();
} finally {
  await browser.close();
}
console.log(`pictures in ${out}: page-phone.png, page-laptop.png`);
