// The program's side of the predict mode as the page receives it: once the pair is accepted,
// before the first pause, the page takes the questions of the whole run worked out ahead,
// and every pause after it comes with the run's number of pauses and whether the run skips
// its waits towards a pause it was opened at.
import { expectEqual, linkQuery, nativeRun, PageUnderTest, pageTests } from "./page_driver.mjs";

// Notes every takeQuestions and showPause call in order, from the program's first call on.
function noteHandOver() {
  window.handOver = [];
  let module;
  Object.defineProperty(globalThis, "Module", {
    configurable: true,
    get() { return module; },
    set(value) {
      module = value;
      const page = value && value.lapschemePage;
      if (!page || page.handOverNoted) return;
      page.handOverNoted = true;
      const take = page.takeQuestions;
      const show = page.showPause;
      page.takeQuestions = (data) => {
        window.handOver.push({ call: "takeQuestions", data: JSON.parse(JSON.stringify(data)) });
        take(data);
      };
      page.showPause = (number, stage, total, skipping) => {
        window.handOver.push({ call: "showPause", number, stage, total, skipping });
        show(number, stage, total, skipping);
      };
    },
  });
}

const STAGES = ["slot tables", "conductor pattern", "phase paths", "finished"];

// The questions as the page takes them: well formed, each at a pause of the run, one core
// question a stage.
function checkQuestions(data, total) {
  expectEqual(data.pauses, total, "the run's number of pauses");
  if (data.questions.length === 0) throw new Error("no questions");
  const cores = {};
  for (const q of data.questions) {
    const where = `question ${JSON.stringify(q.text)}`;
    if (!Number.isInteger(q.pause) || q.pause < 0 || q.pause > total) throw new Error(`${where}: pause ${q.pause}`);
    if (!STAGES.includes(q.stage)) throw new Error(`${where}: stage ${q.stage}`);
    if (q.kind === "choice" && !q.choices.includes(q.answer)) throw new Error(`${where}: answer not a choice`);
    if (q.kind === "slot" && (q.choices.length !== 0 || !/^\d+$/.test(q.answer))) {
      throw new Error(`${where}: a slot number answered ${q.answer}`);
    }
    if (!q.why) throw new Error(`${where}: no why`);
    if (q.core) cores[q.stage] = (cores[q.stage] || 0) + 1;
  }
  expectEqual(cores, { "slot tables": 1, "conductor pattern": 1, "phase paths": 1, finished: 1 }, "core questions");
}

pageTests(import.meta.url, "the run worked out ahead", (test) => {
  test("the page takes the run's questions before its first pause, and each pause among the run's pauses", async (context) => {
    const native = await nativeRun("36", "4");
    const p = await PageUnderTest.open(context);
    await p.page.evaluateOnNewDocument(noteHandOver);
    await p.page.reload({ waitUntil: "load" });
    // Keys typed before the run starts are not the run's.
    await p.waitForFirstFrame();
    await p.type("36");
    await p.press("Enter");
    await p.type("4");
    await p.press("Enter");
    const handOver = () => p.page.evaluate(() => window.handOver);
    await p.waitFor(async () => (await handOver()).some((c) => c.number >= 3), 15000, "pause 3");
    const calls = await handOver();
    expectEqual(calls[0].call, "takeQuestions", "the first call");
    expectEqual(calls.filter((c) => c.call === "takeQuestions").length, 1, "questions taken once");
    expectEqual({ pitch: calls[0].data.pitch, full: calls[0].data.full_pitch }, { pitch: 9, full: true }, "the pitch");
    checkQuestions(calls[0].data, native.steps.total);
    const pauses = calls.filter((c) => c.call === "showPause");
    expectEqual(pauses.slice(0, 3).map((c) => [c.number, c.total, c.skipping]),
      [[1, native.steps.total, false], [2, native.steps.total, false], [3, native.steps.total, false]],
      "the first pauses");
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test("a link's pause is skipped towards, at the link's coil pitch", async (context) => {
    const native = await nativeRun("36", "4", ["--pitch", "7"]);
    const p = await PageUnderTest.open(context);
    await p.page.evaluateOnNewDocument(noteHandOver);
    await p.page.goto(p.page.url().split("?")[0] + linkQuery({ slots: "36", poles: "4", pitch: "7", pause: "57" }),
      { waitUntil: "load" });
    const handOver = () => p.page.evaluate(() => window.handOver);
    await p.waitFor(async () => (await handOver()).some((c) => c.number === 57), 15000, "pause 57");
    const calls = await handOver();
    expectEqual(calls[0].call, "takeQuestions", "the first call");
    expectEqual({ pitch: calls[0].data.pitch, full: calls[0].data.full_pitch }, { pitch: 7, full: false }, "the pitch");
    checkQuestions(calls[0].data, native.steps.total);
    const pauses = calls.filter((c) => c.call === "showPause");
    const wrong = pauses.filter((c) => c.total !== native.steps.total || c.skipping !== (c.number < 57));
    expectEqual(wrong, [], "pauses with the wrong total or skipping");
    expectEqual(pauses.at(-1).number, 57, "the pause the link holds");
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });
});
