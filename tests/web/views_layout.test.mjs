// The views wherever the page is used: on a phone held upright and sideways and on a laptop,
// with each part of the views open, their text is readable (12 CSS pixels at least), nothing
// covers a control, every control is reached by Tab in the order the page reads, and no two
// controls share a name; the field's picture is named and described as the render tool's.
import { readFileSync } from "node:fs";
import path from "node:path";
import { expectEqual, linkQuery, nativeRun, pagePath, pageTests, PageUnderTest, workDir } from "./page_driver.mjs";

const SIZES = [
  { width: 390, height: 844, touch: true },
  { width: 844, height: 390, touch: true },
  { width: 1366, height: 768, touch: false },
];
const PARTS = ["star", "factors", "field"];
const SMALLEST_TEXT_PX = 12;

async function openAt(context, size, query) {
  const viewport = { width: size.width, height: size.height, isMobile: size.touch, hasTouch: size.touch };
  return PageUnderTest.open(context, query, viewport);
}

// A button pressed as a person there would: a tap on a touch screen, a click otherwise.
async function press(p, size, selector) {
  const element = await p.page.$(selector);
  if (!element) throw new Error(`no ${selector}`);
  await element.scrollIntoView();
  if (size.touch) await element.tap();
  else await element.click();
}

// 36/4 finished (or held at a pause of its drawing) with the views opened by their button.
async function viewsOpenAt(context, size, pause = "end") {
  const p = await openAt(context, size, linkQuery({ slots: "36", poles: "4", pause }));
  // Finished, the stepping controls offer no Hold; held at a pause, the screen's name says it.
  await p.waitFor(() => p.page.evaluate((at) => (at === "end"
    ? !document.getElementById("steps").hidden && document.getElementById("hold").hidden
    : document.getElementById("screen").getAttribute("aria-label").includes(`, pause ${at} of `)), pause),
  15000, `the scheme at ${pause}`);
  await press(p, size, "#views-button");
  await p.waitFor(() => p.page.evaluate(() => !!document.querySelector("#views-picture svg")), 5000, "the star");
  return p;
}

async function showPart(p, size, part) {
  await press(p, size, `#tab-${part}`);
  const ready = {
    star: () => !document.getElementById("views-star").hidden && !!document.querySelector("#views-picture svg text"),
    factors: () => document.querySelectorAll("#factor-table tbody tr").length > 0,
    field: () => document.querySelectorAll("#field-picture rect.slot-bar").length > 0,
  }[part];
  await p.page.waitForFunction(ready, { timeout: 5000 });
}

// The views' text as a person sees it: every piece of text shown in the panel (the pictures'
// text elements inside their pictures, the HTML's text) with its size in CSS pixels, the
// SVG's font size times the picture's scale.
async function smallestTexts(p) {
  return p.page.evaluate(() => {
    const views = document.getElementById("views");
    const sizes = [];
    const shown = (element) => element.checkVisibility({ visibilityProperty: true, contentVisibilityAuto: true }) &&
      !element.closest(".unseen");
    for (const text of views.querySelectorAll("svg text")) {
      if (!shown(text)) continue;
      const r = text.getBoundingClientRect();
      const picture = text.ownerSVGElement.getBoundingClientRect();
      // Text the picture's frame leaves out (the star's table, shown as HTML instead).
      if (r.top >= picture.bottom || r.bottom <= picture.top) continue;
      const px = parseFloat(getComputedStyle(text).fontSize) * text.getScreenCTM().a;
      sizes.push({ what: `"${text.textContent}"`, px, boxHeight: r.height });
    }
    const walker = document.createTreeWalker(views, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const element = node.parentElement;
      if (!node.textContent.trim() || element.closest("svg") || !shown(element)) continue;
      sizes.push({ what: `"${node.textContent.trim()}"`, px: parseFloat(getComputedStyle(element).fontSize),
                   boxHeight: element.getBoundingClientRect().height });
    }
    return sizes;
  });
}

// Every control a person can use now: shown, enabled, not behind an open dialog.
const CONTROLS = "button, input, select, summary, a[href], [tabindex='0']";

// Each control scrolled into sight and looked for at its centre: the control itself (or what
// it holds) is there, not something over it; and it lies inside the window once scrolled.
async function coveredControls(p) {
  return p.page.evaluate((selector) => {
    const problems = [];
    // Shown: not hidden, not in a closed disclosure, not left to screen readers.
    const controls = [...document.querySelectorAll(selector)].filter((c) =>
      c.checkVisibility({ visibilityProperty: true, contentVisibilityAuto: true }) && !c.disabled &&
      !c.closest("[inert], .unseen"));
    for (const control of controls) {
      control.scrollIntoView({ block: "center", inline: "center" });
      const r = control.getBoundingClientRect();
      const name = control.id || control.textContent.trim() || control.tagName;
      // A part of the views taller than the window (it scrolls itself) is seen a piece at a time.
      const fits = r.width <= innerWidth && r.height <= innerHeight;
      if (fits && (r.left < -0.5 || r.top < -0.5 || r.right > innerWidth + 0.5 || r.bottom > innerHeight + 0.5)) {
        problems.push(`${name} cannot be brought into the window: ${[r.left, r.top, r.right, r.bottom].map(Math.round)}`);
        continue;
      }
      const at = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      if (!at || !(at === control || control.contains(at))) {
        problems.push(`${name} covered by ${at ? at.id || at.tagName : "nothing"}`);
      }
    }
    window.scrollTo(0, 0);
    return { problems, count: controls.length, names: controls.map((c) => c.id || c.textContent.trim()) };
  }, CONTROLS);
}

// Tab from the first control (Shift+Tab leaves the screen for it) to the last: each control
// reached, with its box in the page and the part of the page it stands in.
async function tabOrder(p) {
  await p.focusScreen();
  await p.page.keyboard.down("Shift");
  await p.page.keyboard.press("Tab");
  await p.page.keyboard.up("Shift");
  const order = [];
  for (let i = 0; i < 80; i += 1) {
    const focused = await p.page.evaluate(() => {
      const element = document.activeElement;
      if (!element || element === document.body || element.id === "screen") return null;
      const box = (e) => {
        const r = e.getBoundingClientRect();
        return { left: r.left + scrollX, top: r.top + scrollY, right: r.right + scrollX, bottom: r.bottom + scrollY };
      };
      const part = element.closest("#area, #panel, #views");
      return { name: element.id || element.textContent.trim(), box: box(element), part: part ? part.id : "",
               partBox: part ? box(part) : null };
    });
    if (!focused || order.some((o) => o.name === focused.name)) break;
    order.push(focused);
    await p.page.keyboard.press("Tab");
  }
  return order;
}

// Whether box b stands before box a as the page is read: above it in the same column, or
// left of it in the same row.
function readBefore(b, a) {
  const sameColumn = b.left < a.right - 0.5 && a.left < b.right - 0.5;
  const sameRow = b.top < a.bottom - 0.5 && a.top < b.bottom - 0.5;
  return (sameColumn && b.bottom <= a.top + 0.5) || (sameRow && b.right <= a.left + 0.5);
}

// The names of the controls in the accessibility tree, as a screen reader lists them.
async function controlNames(p) {
  const tree = await p.page.accessibility.snapshot();
  const roles = new Set(["button", "tab", "checkbox", "slider", "combobox", "textbox", "link", "radio", "switch",
    "spinbutton", "menuitem", "DisclosureTriangle", "togglebutton"]);
  const names = [];
  const walk = (node) => {
    if (roles.has(node.role)) names.push(node.name);
    for (const child of node.children || []) walk(child);
  };
  walk(tree);
  return names;
}

pageTests(import.meta.url, "the views where the page is used", (test) => {
  for (const size of SIZES) {
    const where = `${size.width} x ${size.height}`;
    test(`at ${where} the views' text is 12 CSS pixels or more, no control is covered and each is reached`, async (context, { note }) => {
      const p = await viewsOpenAt(context, size);
      for (const part of PARTS) {
        await showPart(p, size, part);
        const texts = await smallestTexts(p);
        if (texts.length < 10) throw new Error(`${where}, ${part}: only ${texts.length} texts in the views`);
        const small = texts.filter((t) => t.px < SMALLEST_TEXT_PX - 0.01);
        if (small.length > 0) {
          throw new Error(`${where}, ${part}: ${small.length} texts below ${SMALLEST_TEXT_PX} px, ` +
            small.slice(0, 5).map((t) => `${t.what} ${t.px.toFixed(1)} px`).join(", "));
        }
        const covered = await coveredControls(p);
        if (covered.problems.length > 0) throw new Error(`${where}, ${part}: ${covered.problems.join("; ")}`);
        for (const id of ["back", "views-button", "save-table", "save-factors", "save-views", "speak", "show-log",
          `tab-${part}`]) {
          if (!covered.names.includes(id)) throw new Error(`${where}, ${part}: no ${id} among ${covered.names.join(", ")}`);
        }
        // Tab reaches every control but the tabs not selected, which the arrow keys reach
        // from the selected one, and reads the page in order: the screen's controls, then
        // the views.
        const order = await tabOrder(p);
        const reached = order.map((o) => o.name);
        const unreached = covered.names.filter((name) => !reached.includes(name) &&
          !(name.startsWith("tab-") && name !== `tab-${part}`) && name !== "screen");
        if (unreached.length > 0) throw new Error(`${where}, ${part}: Tab never reaches ${unreached.join(", ")}`);
        for (let i = 1; i < order.length; i += 1) {
          const [a, b] = [order[i - 1], order[i]];
          const [boxA, boxB] = a.part === b.part ? [a.box, b.box] : [a.partBox, b.partBox];
          if (readBefore(boxB, boxA)) {
            throw new Error(`${where}, ${part}: Tab goes from ${a.name} to ${b.name}, which the page shows before it`);
          }
        }
        if (reached.indexOf("back") > reached.indexOf(`tab-${part}`)) {
          throw new Error(`${where}, ${part}: the views come before Back: ${reached.join(", ")}`);
        }
      }
      // The whole page as it stands at the last part, for a person to look at.
      const shot = path.join(path.dirname(pagePath), `page-views-${size.width}x${size.height}.png`);
      await p.page.screenshot({ path: shot, fullPage: true });
      note(`its page: ${shot}`);
      expectEqual(p.errors, [], "page errors");
      await p.close();
    });
  }

  test("the field's picture has the render tool's title and description at each instant", async (context) => {
    const p = await viewsOpenAt(context, SIZES[2]);
    await showPart(p, SIZES[2], "field");
    await p.page.focus("#wt");
    for (const wt of ["0", "30", "345"]) {
      await p.page.evaluate((value) => {
        const slider = document.getElementById("wt");
        slider.value = value;
        slider.dispatchEvent(new Event("input"));
      }, wt);
      const file = path.join(workDir(), `field-36-4-${wt}.svg`);
      await nativeRun("36", "4", ["--field", file, "--wt", wt]);
      const rendered = await p.page.evaluate((svgText) => {
        const svg = new DOMParser().parseFromString(svgText, "image/svg+xml").documentElement;
        return { title: svg.querySelector("title").textContent, desc: svg.querySelector("desc").textContent };
      }, readFileSync(file, "utf8"));
      if (!rendered.desc.includes("Field at")) throw new Error(`the render tool's field says: ${rendered.desc}`);
      const tree = await p.page.accessibility.snapshot({ root: await p.page.$("#field-picture svg"), interestingOnly: false });
      const images = [];
      const walk = (node) => {
        if (node.role === "image" || node.role === "img") images.push(node);
        for (const child of node.children || []) walk(child);
      };
      walk(tree);
      expectEqual(images.length, 1, `images in the field at ${wt} degrees`);
      expectEqual(images[0].name, rendered.title, `the field's name at ${wt} degrees`);
      expectEqual(images[0].description, rendered.desc, `the field's description at ${wt} degrees`);
    }
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test("no two controls share a name, on a phone at the keypad and wherever the views are open", async (context) => {
    const check = (names, what) => {
      const seen = new Set();
      const twice = names.filter((name) => seen.has(name) || !seen.add(name));
      if (twice.length > 0) throw new Error(`${what}: ${twice.join("; ")} named twice among ${names.join("; ")}`);
      if (names.length < 5) throw new Error(`${what}: only ${names.join("; ")}`);
    };
    const phone = await openAt(context, SIZES[0], "");
    await phone.waitFor(() => phone.page.evaluate(() => !document.getElementById("pad").hidden), 5000, "the keypad");
    await phone.page.tap("#pad-more-button");
    check(await controlNames(phone), "at the keypad with More open");
    await phone.close();
    // Held at a pause of the drawing, where the stepping controls stand beside the views.
    for (const size of SIZES) {
      const p = await viewsOpenAt(context, size, "120");
      for (const part of PARTS) {
        await showPart(p, size, part);
        check(await controlNames(p), `${size.width} x ${size.height}, ${part}`);
      }
      // The field's Play, while it turns ωt, is named for what it does then.
      await p.page.click("#field-play");
      check(await controlNames(p), `${size.width} x ${size.height}, the field playing`);
      await p.close();
    }
  });
});
