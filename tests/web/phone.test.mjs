// Touch screens and layouts: a phone with only taps, a hardware keyboard on a touch screen,
// and the page's layout on phones, a laptop and a projector.
import path from "node:path";
import {
  click, expectEqual, FIRST_STAGE_MS, nativeRun, pagePath, pageTests, PageUnderTest, runUntilScreen, sleep,
  SPEED_UP,
} from "./page_driver.mjs";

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

// The ids of the controls a person can see, and where they are.
async function visibleControls(p) {
  return p.page.evaluate(() => {
    const shown = (element) => {
      const r = element.getBoundingClientRect();
      return r.width > 0 && r.height > 0 && getComputedStyle(element).visibility !== "hidden";
    };
    // The box that scrolls a control out of sight, if one does: the control is then one
    // scroll of that box away, not on the screen. The page's own scrolling is not such a box.
    const scrolledAway = (element, r) => {
      for (let box = element.parentElement; box && box !== document.body; box = box.parentElement) {
        if (!/(auto|scroll)/.test(getComputedStyle(box).overflowY)) continue;
        const b = box.getBoundingClientRect();
        if (r.top < b.top - 0.5 || r.bottom > b.bottom + 0.5) {
          return { left: b.left, top: b.top, right: b.right, bottom: b.bottom };
        }
      }
      return null;
    };
    return [...document.querySelectorAll("button, input")].filter(shown).map((element) => {
      const r = element.getBoundingClientRect();
      return { name: element.id || element.dataset.key, left: r.left, top: r.top, right: r.right, bottom: r.bottom,
               box: scrolledAway(element, r) };
    });
  });
}

// The canvas inside the viewport at 4:3 (the page scrolled to its top), no control over
// another or over the canvas, none outside the viewport or, where the page scrolls, outside
// the page, and no sideways scrolling.
async function checkLayout(p, what) {
  const layout = await p.page.evaluate(() => {
    window.scrollTo(0, 0);
    const r = document.getElementById("screen").getBoundingClientRect();
    const scrolls = (element) => /(auto|scroll)/.test(getComputedStyle(element).overflowY);
    return {
      canvas: { left: r.left, top: r.top, right: r.right, bottom: r.bottom },
      width: innerWidth, height: innerHeight,
      scrollWidth: document.documentElement.scrollWidth,
      pageHeight: scrolls(document.documentElement) && scrolls(document.body)
        ? document.documentElement.scrollHeight : innerHeight,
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
  const all = await visibleControls(p);
  // A control scrolled out of sight in its box: the box lies in the viewport, and the control
  // within the box's width, so that scrolling the box shows it.
  for (const a of all.filter((c) => c.box)) {
    const b = a.box;
    if (b.left < -0.5 || b.top < -0.5 || b.right > layout.width + 0.5 || b.bottom > layout.pageHeight + 0.5 ||
        a.left < b.left - 0.5 || a.right > b.right + 0.5) {
      throw new Error(`${what}: ${a.name} ${JSON.stringify(a)} cannot be scrolled into the viewport`);
    }
  }
  const controls = all.filter((c) => !c.box);
  const overlap = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
  for (const [i, a] of controls.entries()) {
    if (a.left < -0.5 || a.top < -0.5 || a.right > layout.width + 0.5 || a.bottom > layout.pageHeight + 0.5) {
      throw new Error(`${what}: ${a.name} ${JSON.stringify(a)} outside the ${layout.pageHeight > layout.height ? "page" : "viewport"}`);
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

pageTests(import.meta.url, "touch screens and layouts", (test) => {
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

  test("the layout on a phone upright and sideways, a laptop and a projector", async (context, { note }) => {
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
        // What a student types first stands alone; the rest of a number's characters wait
        // behind More.
        const first = layout.controls.map((c) => c.name);
        for (const key of ["0", "9", ".", "-", "Backspace", "Enter", "pad-more-button"]) {
          if (!first.includes(key)) throw new Error(`${name}: no key ${key} on the keypad`);
        }
        for (const key of ["+", "E", "&", "H", "O", "A", "F"]) {
          if (first.includes(key)) throw new Error(`${name}: ${key} shown before More`);
        }
        await tap(p, "#pad-more-button");
        layout = await settledLayout(p, `${name} at the prompt with More open`);
        const names = layout.controls.map((c) => c.name);
        for (const key of ["0", "9", ".", "-", "+", "E", "&", "H", "O", "A", "F", "Backspace", "Enter"]) {
          if (!names.includes(key)) throw new Error(`${name}: no key ${key} on the keypad with More open`);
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
      note(`its page: ${shot}`);
      expectEqual(p.errors, [], "page errors");
      await p.close();
    }
  });
});
