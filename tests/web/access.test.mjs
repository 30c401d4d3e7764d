// The page checked by axe-core, the standard engine, against the WCAG 2.0, 2.1 and 2.2 A and
// AA rules, in each state a student meets: the prompt, the drawing, the open views, a
// failure report, a question of the predict mode and the finished scheme.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { click, linkQuery, nativeRun, PageUnderTest, pageTests, startRun } from "./page_driver.mjs";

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

pageTests(import.meta.url, "accessibility", (test) => {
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
    await p.close();
  });
});
