// The page checked by axe-core, the standard engine, against the WCAG 2.0, 2.1 and 2.2 A and
// AA rules, in each state a student meets: the prompt, the drawing, the open views, a
// failure report, a question of the predict mode and the finished scheme.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { click, expectEqual, linkQuery, nativeRun, PageUnderTest, pageTests, startRun } from "./page_driver.mjs";

const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
const TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"];

async function expectNoViolations(p, what) {
  await p.page.evaluate(axeSource);
  const violations = await p.page.evaluate(async (tags) => {
    const result = await window.axe.run(document, { runOnly: { type: "tag", values: tags } });
    return result.violations.map((v) => `${v.id} (${v.nodes.map((n) => n.target.join(" ")).join(", ")})`);
  }, TAGS);
  if (violations.length > 0) throw new Error(`${what}: ${violations.join("; ")}`);
}

// The page's looks a student may ask for: either color scheme, reduced motion.
const LOOKS = [
  [{ name: "prefers-color-scheme", value: "dark" }],
  [{ name: "prefers-color-scheme", value: "light" }],
  [{ name: "prefers-reduced-motion", value: "reduce" }, { name: "prefers-color-scheme", value: "light" }],
];
const lookName = (features) => features.map((f) => `${f.name}: ${f.value}`).join(", ");

pageTests(import.meta.url, "accessibility", (test) => {
  test("no WCAG violation in either color scheme and with reduced motion, drawing with the views open", async (context) => {
    for (const features of LOOKS) {
      const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4", pause: "120", views: "1" }));
      await p.page.emulateMediaFeatures(features);
      await p.waitFor(async () => (await p.page.evaluate(() => document.getElementById("screen")
        .getAttribute("aria-label"))).includes(", pause 120 of "), 15000, "pause 120");
      await expectNoViolations(p, `at pause 120 with the views open, ${lookName(features)}`);
      if (features.some((f) => f.value === "reduce")) {
        // Nothing on the page animates by itself: the drawing is held, the views stand still.
        expectEqual(await p.page.evaluate(() => document.getAnimations().map((a) => a.animationName || a.id)), [],
          "animations with reduced motion");
      }
      await click(p, "tab-field");
      await expectNoViolations(p, `at the field, ${lookName(features)}`);
      await p.close();
    }
  });

  test("no WCAG violation on a phone, at the keypad with More open and while drawing", async (context) => {
    const p = await PageUnderTest.open(context, "", { width: 390, height: 844, isMobile: true, hasTouch: true });
    await p.waitFor(async () => (await p.page.evaluate(() => !document.getElementById("pad").hidden)), 5000,
      "the keypad");
    await expectNoViolations(p, "at the keypad on a phone");
    await p.page.tap("#pad-more-button");
    expectEqual(await p.page.evaluate(() => [document.getElementById("pad-more").hidden,
      document.getElementById("pad-more-button").getAttribute("aria-expanded")]), [false, "true"], "More opened");
    await expectNoViolations(p, "at the keypad with More open");
    for (const key of ["3", "6", "Enter", "4", "Enter"]) await p.page.tap(`#pad button[data-key="${key}"]`);
    await p.waitFor(async () => (await p.page.evaluate(() => !document.getElementById("steps").hidden)), 10000, "the drawing");
    await expectNoViolations(p, "while drawing on a phone");
    await p.close();
  });

  test("no WCAG violation with the views open on a phone upright and sideways and on a laptop, at each part", async (context) => {
    for (const [width, height, touch] of [[390, 844, true], [844, 390, true], [1366, 768, false]]) {
      const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4", pause: "120" }),
        { width, height, isMobile: touch, hasTouch: touch });
      await p.waitFor(async () => (await p.page.evaluate(() => document.getElementById("screen")
        .getAttribute("aria-label"))).includes(", pause 120 of "), 15000, "pause 120");
      await click(p, "views-button");
      for (const tab of ["tab-star", "tab-factors", "tab-field"]) {
        await click(p, tab);
        await expectNoViolations(p, `${width} x ${height} with the views open at ${tab}`);
      }
      await p.close();
    }
  });

  test("the page has its language, a main landmark and headings a screen reader can list", async (context) => {
    const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4", pause: "end", views: "1" }));
    await p.waitFor(async () => (await p.page.evaluate(() => !document.getElementById("save-table").disabled)), 15000,
      "the finished scheme");
    expectEqual(await p.page.evaluate(() => document.documentElement.lang), "en", "the page's language");
    const tree = await p.page.accessibility.snapshot({ interestingOnly: false });
    const found = [];
    const walk = (node) => {
      if (["main", "heading", "complementary", "region"].includes(node.role)) {
        found.push(`${node.role}${node.level ? " " + node.level : ""}: ${node.name}`);
      }
      for (const child of node.children || []) walk(child);
    };
    walk(tree);
    for (const wanted of ["main: ", "heading 1: lapscheme: the winding scheme of a three-phase two-layer lap winding",
      "complementary: Views", "heading 2: Views", "region: Controls", "heading 2: Controls"]) {
      if (!found.some((entry) => entry.startsWith(wanted))) throw new Error(`no ${wanted} in ${found.join("; ")}`);
    }
    await p.close();
  });

  test("the views' picture is one image, named by the pair and described in words, with no loose numbers", async (context) => {
    const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4", pause: "end", views: "1" }));
    // The finished scheme's picture: until the run reaches its end, a newer picture may take
    // the place of the one being read.
    await p.waitFor(async () => (await p.page.evaluate(() => !!document.querySelector("#views-picture svg[role=img]") &&
      !document.getElementById("steps").hidden && document.getElementById("hold").hidden)), 15000, "the views' picture at the end");
    const tree = await p.page.accessibility.snapshot({ root: await p.page.$("#views-picture svg"), interestingOnly: false });
    if (!tree) throw new Error("the views' picture is not in the accessibility tree");
    const images = [];
    const texts = [];
    const walk = (node) => {
      if (node.role === "image" || node.role === "img") images.push(node);
      else if (node.role === "StaticText" || node.role === "text") texts.push(node.name);
      for (const child of node.children || []) walk(child);
    };
    walk(tree);
    expectEqual(images.length, 1, "images in the star's panel");
    expectEqual(images[0].name, "lapscheme views: 36 slots, 4 poles", "the picture's name");
    const description = images[0].description || "";
    for (const words of ["slot angle 20\u00B0", "slot 1 U+", "Phase polygons: U 24 of 24 coil sides",
      "U to V 120\u00B0"]) {
      if (!description.includes(words)) throw new Error(`"${words}" not in the picture's description: ${description}`);
    }
    expectEqual(texts, [], "text read out of the picture apart from its name and description");
    await p.close();
  });

  test("no WCAG violation at the prompt", async (context) => {
    const p = await PageUnderTest.open(context);
    await expectNoViolations(p, "at the prompt");
    await p.close();
  });

  test("no WCAG violation during the drawing and with the views open", async (context) => {
    const native = await nativeRun("36", "4");
    const p = await PageUnderTest.open(context);
    await startRun(p, native, "36", "4");
    await p.waitFor(async () => (await p.page.evaluate(() => !document.getElementById("steps").hidden)), 10000, "the drawing");
    await expectNoViolations(p, "during the drawing");
    await click(p, "views-button");
    await expectNoViolations(p, "with the views open");
    for (const tab of ["tab-factors", "tab-field"]) {
      await click(p, tab);
      await expectNoViolations(p, `with the views open at ${tab}`);
    }
    await p.close();
  });

  test("no WCAG violation in a failure report", async (context) => {
    const p = await PageUnderTest.open(context, linkQuery({ slots: "135", poles: "15" }));
    await p.press("+", 12);
    await p.waitFor(async () => (await p.state()).dialogOpen, 30000, "a failure report");
    await expectNoViolations(p, "in a failure report");
    await p.close();
  });

  test("no WCAG violation in a question of the predict mode and in its feedback", async (context) => {
    const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4", speed: "20", predict: "1" }));
    const open = () => p.page.evaluate(() => document.getElementById("predict").open);
    await p.waitFor(open, 15000, "a question");
    await expectNoViolations(p, "in a question");
    await p.page.click("#predict-choices button");
    await p.waitFor(() => p.page.evaluate(() => !document.getElementById("predict-continue").hidden), 3000,
      "the feedback");
    await expectNoViolations(p, "in the feedback on a question");
    await p.close();
  });

  test("no WCAG violation at the finished scheme", async (context) => {
    const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4", pause: "end", views: "1" }));
    await p.waitFor(async () => (await p.page.evaluate(() => !document.getElementById("save-table").disabled)), 15000,
      "the finished scheme");
    await expectNoViolations(p, "at the finished scheme");
    // The drawing in words in sight: the spoken log shown and the scheme as a table open.
    await click(p, "show-log");
    await p.page.click("#table-details summary");
    await p.waitFor(async () => (await p.page.evaluate(() =>
      document.getElementById("table-details").open &&
      document.querySelectorAll("#scheme-table tbody tr").length > 0)), 5000, "the table open and filled");
    await expectNoViolations(p, "with the spoken log shown and the table open");
    await p.close();
  });
});
