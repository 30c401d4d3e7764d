// The predict mode: a run worked through to its end by answering every question, each answer
// worked out here from the render tool's winding table and factors (never from the page's
// own answer), every answer right and then every answer wrong. Each question names its slot
// and layer, holds the screen of its pause until answered, reveals the next element after
// the answer, says whether it was right; the score counts them, and the finished screen is
// the one drawn without the predict mode, pixel for pixel.
import { readFileSync } from "node:fs";
import path from "node:path";
import {
  expectEqual, linkQuery, nativeRun, pageTests, PageUnderTest, sleep, SPEED_UP, waitForScreen, workDir,
} from "./page_driver.mjs";

function csvRows(file) {
  const [head, ...lines] = readFileSync(file, "utf8").trim().split("\n");
  const names = head.split(",");
  return lines.map((line) => Object.fromEntries(line.split(",").map((value, i) => [names[i], value])));
}

// The pair's winding as the render tool writes it: each conductor's phase and sign, the
// fundamental's winding factor, the coil span in slots.
async function windingOf(slots, poles, pitch) {
  const stem = path.join(workDir(), `predict-${slots}-${poles}-${pitch || "full"}-${Math.random().toString(36).slice(2)}`);
  const pitchArgs = pitch ? ["--pitch", pitch] : [];
  const native = await nativeRun(slots, poles, [...pitchArgs, "--winding-table", `${stem}.csv`,
                                                "--factors", `${stem}-factors.csv`]);
  const conductors = new Map();
  for (const row of csvRows(`${stem}.csv`)) {
    conductors.set(`${row.slot}/${row.layer}`, { phase: row.phase, sign: Number(row.sign) });
  }
  const fundamental = csvRows(`${stem}-factors.csv`).find((row) => row.order === "1");
  const slotCount = Number(slots);
  const polePitch = slotCount / Number(poles);
  return { native, conductors, slotCount, polePitch, span: pitch ? Number(pitch) : polePitch,
           windingFactor: Number(fundamental.winding_factor), pitchArgs };
}

// The slot a number of slots on from slot, round the stator.
const slotOn = (w, slot, count) => ((slot - 1 + count) % w.slotCount) + 1;
const DIRECTION = { 1: "into the page (⊗)", "-1": "out of the page (⊙)" };

function conductor(w, slot, layer) {
  const found = w.conductors.get(`${slot}/${layer}`);
  if (!found) throw new Error(`the winding table has no ${layer} conductor in slot ${slot}`);
  return found;
}

// The right answer to a question, from the winding alone; an error for words the test does
// not know, so that every question has its slot and layer where it names one.
function answerFromWinding(w, text, choices) {
  let m = /^Slot (\d+), (top|bottom) layer: which phase\?$/.exec(text);
  if (m) return conductor(w, Number(m[1]), m[2]).phase;
  m = /^Phase ([UVW]) in pole column (\d+)(.*): which current direction\?$/.exec(text);
  if (m) {
    const [, phase, column, rest] = m;
    const bottom = /bottom layer/.exec(rest);
    const first = /slot (\d+)/.exec(rest);
    if (bottom) {
      if (!first) throw new Error(`a bottom-layer question without its slot: ${text}`);
      const named = conductor(w, Number(first[1]), "bottom");
      if (named.phase !== phase) throw new Error(`slot ${first[1]}'s bottom layer is ${named.phase}: ${text}`);
      return DIRECTION[named.sign];
    }
    const signs = new Set();
    for (let slot = (Number(column) - 1) * w.polePitch + 1; slot <= Number(column) * w.polePitch; slot += 1) {
      const top = conductor(w, slot, "top");
      if (top.phase === phase) signs.add(top.sign);
    }
    if (signs.size !== 1) throw new Error(`phase ${phase} has ${signs.size} directions in pole column ${column}`);
    return DIRECTION[[...signs][0]];
  }
  m = /^The coil that starts in slot (\d+) \(top layer\): in which slot does it return \(bottom layer\)\?$/.exec(text);
  if (m) {
    const start = Number(m[1]);
    const end = slotOn(w, start, w.span);
    const [top, bottom] = [conductor(w, start, "top"), conductor(w, end, "bottom")];
    if (top.phase !== bottom.phase || top.sign !== -bottom.sign) throw new Error(`no coil from slot ${start} to ${end}`);
    return String(end);
  }
  m = /^Phase ([UVW])'s first coil group starts in slot (\d+) \(top layer\): in which slot \(bottom layer\) does its arrow end\?$/.exec(text);
  if (m) {
    // The group: the run of top-layer conductors of the phase with the first one's sign; its
    // last coil returns a coil span on.
    const phase = m[1];
    const start = Number(m[2]);
    const first = conductor(w, start, "top");
    if (first.phase !== phase) throw new Error(`slot ${start}'s top layer is ${first.phase}: ${text}`);
    let last = start;
    for (;;) {
      const next = conductor(w, slotOn(w, last, 1), "top");
      if (next.phase !== phase || next.sign !== first.sign) break;
      last = slotOn(w, last, 1);
    }
    return String(slotOn(w, last, w.span));
  }
  if (/^Where does phase V start\? Give the slot of its terminal V1 \(top layer\)\.$/.test(text)) {
    // U starts in slot 1; V at the first top-layer conductor of V with U's sign.
    const sign = conductor(w, 1, "top").sign;
    for (let slot = 1; slot <= w.slotCount; slot += 1) {
      const top = conductor(w, slot, "top");
      if (top.phase === "V" && top.sign === sign) return String(slot);
    }
    throw new Error("V has no conductor with U's sign");
  }
  if (text === "What is the winding factor of the fundamental?") {
    const distance = (choice) => Math.abs(Number(choice) - w.windingFactor);
    const nearest = [...choices].sort((a, b) => distance(a) - distance(b));
    // Each choice has three decimals: the right one is within half a thousandth.
    if (!(distance(nearest[0]) <= 0.0005) || !(distance(nearest[1]) > 0.0005)) {
      throw new Error(`no one choice of ${choices.join(", ")} is k_w1 = ${w.windingFactor}`);
    }
    return nearest[0];
  }
  throw new Error(`a question the test does not know: ${JSON.stringify(text)}`);
}

// A wrong answer: another choice, or another slot.
function wrongAnswer(w, question, right) {
  if (question.slot) return String(slotOn(w, Number(right), 1));
  return question.choices.find((choice) => choice !== right);
}

async function questionShown(p) {
  return p.page.evaluate(() => {
    const dialog = document.getElementById("predict");
    const text = (id) => document.getElementById(id).textContent;
    return {
      open: dialog.open,
      answered: !document.getElementById("predict-continue").hidden,
      name: document.getElementById(dialog.getAttribute("aria-labelledby")).textContent,
      where: text("predict-where"),
      text: text("predict-question"),
      slot: !document.getElementById("predict-slot").hidden,
      choices: [...document.querySelectorAll("#predict-choices button")].map((b) => b.textContent),
      focusInDialog: dialog.contains(document.activeElement),
      verdict: text("predict-verdict"),
      answer: text("predict-answer"),
      why: text("predict-why"),
      score: text("predict-score"),
      scoreShown: !document.getElementById("predict-score").hidden,
      finished: !document.getElementById("save-table").disabled,
    };
  });
}

// Works a run with the predict mode through to its end, answering every question right or
// every question wrong; the questions asked, in order.
// With touch, every answer is tapped: the choices, and a slot number on the dialog's digits.
async function workThrough(p, w, slots, poles, answerRight, note, touch = false) {
  const asked = [];
  const atPause = async (pause) => (await nativeRun(slots, poles, [...w.pitchArgs, "--at-pause", String(pause)])).pixels;
  let spedUp = false;
  for (;;) {
    await p.waitFor(async () => {
      const q = await questionShown(p);
      return (q.open && !q.answered) || (!q.open && asked.some((a) => a.pause === 0));
    }, 60000, `question ${asked.length + 1}`);
    const q = await questionShown(p);
    if (!q.open) break;
    const where = /^Pause (\d+) of (\d+)$/.exec(q.where);
    const pause = where ? Number(where[1]) : 0;
    if (!where && q.where !== "At the finished scheme") throw new Error(`the question's place: ${q.where}`);
    if (!q.name.startsWith("Predict")) throw new Error(`the dialog's name: ${q.name}`);
    if (!q.focusInDialog) throw new Error(`the focus is not in the dialog at ${q.text}`);
    const right = answerFromWinding(w, q.text, q.choices);
    asked.push({ pause, text: q.text, stage: q.name });
    // The question holds the screen of its pause: the element that answers it is not drawn.
    if (pause > 0) await waitForScreen(p, await atPause(pause), 5000, `the screen of pause ${pause} under "${q.text}"`);
    if (asked.length === 1) {
      // Keys go to the dialog only: the program's own Pause would hold the run for good.
      await p.page.keyboard.press("Pause");
      await p.page.keyboard.press("+");
    }
    const given = answerRight ? right : wrongAnswer(w, q, right);
    if (q.slot && touch) {
      for (const digit of given) await (await p.page.$(`#predict-pad button[data-digit="${digit}"]`)).tap();
      await (await p.page.$("#predict-check")).tap();
    } else if (touch) {
      await (await p.page.$(`#predict-choices button:nth-child(${q.choices.indexOf(given) + 1})`)).tap();
    } else if (q.slot) {
      // Typed as a student may type it, with a leading zero and spaces, and Enter to check.
      await p.page.evaluate(() => { document.getElementById("predict-number").value = ""; });
      await p.page.focus("#predict-number");
      await p.page.keyboard.type(` 0${given} `);
      await p.page.keyboard.press("Enter");
    } else {
      const index = q.choices.indexOf(given);
      await p.page.click(`#predict-choices button:nth-child(${index + 1})`);
    }
    await p.waitFor(async () => (await questionShown(p)).answered, 3000, `the feedback on "${q.text}"`);
    const after = await questionShown(p);
    expectEqual(after.verdict, answerRight ? "Right" : "Not quite", `the verdict on "${q.text}"`);
    expectEqual(after.answer, `The answer: ${q.slot ? `slot ${right}` : right}.`, `the answer to "${q.text}"`);
    if (after.why.length < 10) throw new Error(`no reason given for "${q.text}": ${after.why}`);
    expectEqual(after.score, `Score: ${answerRight ? asked.length : 0} of ${asked.length} right`, "the score");
    // The reveal: the element after the pause is drawn, and the run held there.
    if (pause > 0) await waitForScreen(p, await atPause(pause + 1), 5000, `the reveal after "${q.text}"`);
    if (touch) await (await p.page.$("#predict-continue")).tap();
    else await p.page.click("#predict-continue");
    // The focus leaves the dialog only for the screen, or for the next question.
    const focus = await p.page.evaluate(() => ({ open: document.getElementById("predict").open,
      inDialog: document.getElementById("predict").contains(document.activeElement), id: document.activeElement.id }));
    if (focus.open ? !focus.inDialog : focus.id !== "screen") throw new Error(`the focus after "${q.text}": ${focus.id}`);
    if (!spedUp && q.name === "Predict: phase paths") {
      // The phase paths start again at one element a second.
      await p.waitFor(async () => !(await questionShown(p)).open, 3000, "the dialog to close");
      await p.press("+", SPEED_UP);
      spedUp = true;
    }
  }
  note(`${slots}/${poles}${w.pitchArgs.length ? ` y = ${w.span}` : ""}: ${asked.length} questions`);
  return asked;
}

async function predictRun(context, note, slots, poles, pitch, answerRight) {
  const w = await windingOf(slots, poles, pitch);
  const p = await PageUnderTest.open(context, linkQuery({ slots, poles, ...(pitch ? { pitch } : {}),
                                                          speed: "20", predict: "1" }));
  const asked = await workThrough(p, w, slots, poles, answerRight, note);
  // The finished scheme is the one drawn without the predict mode, and keeps the score.
  await waitForScreen(p, w.native.pixels, 10000, "the finished scheme");
  const end = await questionShown(p);
  expectEqual([end.scoreShown, end.score], [true, `Score: ${answerRight ? asked.length : 0} of ${asked.length} right`],
              "the score at the finished scheme");
  const stages = [...new Set(asked.map((a) => a.stage))];
  expectEqual(stages, ["Predict: slot tables", "Predict: conductor pattern", "Predict: phase paths",
                       "Predict: the finished scheme"], "the stages asked about, in order");
  expectEqual(asked.filter((a) => a.pause === 0).length, 1, "the questions at the finished scheme");
  const bottom = asked.filter((a) => /bottom layer/.test(a.text) && /^Slot|^Phase . in/.test(a.text));
  if (pitch && bottom.length === 0) throw new Error("a short pitch asked nothing of its bottom layer");
  expectEqual(p.errors, [], "page errors");
  await p.close();
  return asked;
}

// The pause on screen, as the screen's accessible name says it.
async function pauseOnScreen(p) {
  const name = await p.page.evaluate(() => document.getElementById("screen").getAttribute("aria-label"));
  const found = /pause (\d+)(?: of \d+)?$/.exec(name);
  return found ? Number(found[1]) : null;
}

pageTests(import.meta.url, "the predict mode", (test) => {
  test("Back and Forward over an answered question do not ask it again", async (context) => {
    // At the program's own pace, one element a second, so that Hold lands before the next
    // question.
    const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4", predict: "1" }));
    await p.waitFor(async () => { const q = await questionShown(p); return q.open && !q.answered; }, 20000,
                    "the first question");
    const first = await questionShown(p);
    const asked = Number(/^Pause (\d+) of/.exec(first.where)[1]);
    const right = answerFromWinding(await windingOf("36", "4", null), first.text, first.choices);
    await p.page.click("#predict-choices button");
    await p.waitFor(async () => (await questionShown(p)).answered, 3000, "the feedback");
    await p.page.click("#predict-continue");
    await p.page.click("#hold");
    await p.waitFor(async () => (await pauseOnScreen(p)) > asked, 5000, "the run held after the question");
    const atPause = async (pause) => (await nativeRun("36", "4", ["--at-pause", String(pause)])).pixels;
    while ((await pauseOnScreen(p)) > asked) {
      const before = await pauseOnScreen(p);
      await p.page.click("#back");
      await p.waitFor(async () => (await pauseOnScreen(p)) === before - 1, 5000, `Back from pause ${before}`);
    }
    await waitForScreen(p, await atPause(asked), 5000, `the screen of pause ${asked} after Back`);
    await sleep(1000);
    expectEqual((await questionShown(p)).open, false, `a question at pause ${asked} after Back`);
    await p.page.click("#forward");
    await waitForScreen(p, await atPause(asked + 1), 5000, `the screen of pause ${asked + 1} after Forward`);
    await p.page.click("#back");
    await waitForScreen(p, await atPause(asked), 5000, `the screen of pause ${asked} after Back again`);
    await sleep(1000);
    const end = await questionShown(p);
    expectEqual([end.open, end.score], [false, `Score: ${first.choices[0] === right ? 1 : 0} of 1 right`],
                "the dialog and the score after Back, Forward and Back");
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test.long("\"Fewer questions\" asks one question of each stage, and a link to the run keeps the predict mode", async (context, { note }) => {
    const w = await windingOf("36", "4", null);
    const p = await PageUnderTest.open(context, linkQuery({ speed: "20", predict: "1" }));
    await p.page.click("#predict-fewer");
    await p.type("36");
    await p.press("Enter");
    await p.type("4");
    await p.press("Enter");
    const asked = await workThrough(p, w, "36", "4", true, note);
    expectEqual(asked.map((a) => a.stage), ["Predict: slot tables", "Predict: conductor pattern",
                                           "Predict: phase paths", "Predict: the finished scheme"],
                "the questions asked with fewer questions");
    await waitForScreen(p, w.native.pixels, 10000, "the finished scheme");
    const link = await p.page.evaluate(async () => {
      let copied = null;
      Object.defineProperty(navigator, "clipboard", { configurable: true,
        value: { writeText: (text) => { copied = text; return Promise.resolve(); } } });
      document.getElementById("link-button").click();
      for (let i = 0; i < 100 && copied === null; i += 1) await new Promise((r) => setTimeout(r, 10));
      return copied;
    });
    expectEqual(new URL(link).searchParams.get("predict"), "1", `the predict mode in the link ${link}`);
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test.long("on a phone every question is answered by tapping, slot numbers on the dialog's digits", async (context, { note }) => {
    const w = await windingOf("36", "4", null);
    const p = await PageUnderTest.open(context, linkQuery({ slots: "36", poles: "4", speed: "20", predict: "1" }),
                                       { width: 390, height: 844, isMobile: true, hasTouch: true });
    const asked = await workThrough(p, w, "36", "4", true, note, true);
    await waitForScreen(p, w.native.pixels, 10000, "the finished scheme");
    expectEqual((await questionShown(p)).score, `Score: ${asked.length} of ${asked.length} right`, "the score");
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });

  test("a question's answers are large enough for a finger on a phone, and its text grows on a projector", async (context) => {
    const query = linkQuery({ slots: "36", poles: "4", speed: "20", predict: "1" });
    const sizes = {};
    for (const [name, viewport] of [["phone", { width: 390, height: 844, isMobile: true, hasTouch: true }],
                                    ["laptop", { width: 1366, height: 768 }],
                                    ["projector", { width: 1920, height: 1080 }]]) {
      const p = await PageUnderTest.open(context, query, viewport);
      await p.waitFor(async () => (await questionShown(p)).open, 15000, `a question on the ${name}`);
      sizes[name] = await p.page.evaluate(() => ({
        font: parseFloat(getComputedStyle(document.getElementById("predict-question")).fontSize),
        smallest: Math.min(...[...document.querySelectorAll("#predict-choices button")].map((b) => {
          const box = b.getBoundingClientRect();
          return Math.min(box.width, box.height);
        })),
        inside: [...document.querySelectorAll("#predict button:not([hidden])")].every((b) => {
          const box = b.getBoundingClientRect();
          return box.width === 0 || (box.left >= 0 && box.right <= innerWidth && box.bottom <= innerHeight);
        }),
      }));
      await p.close();
    }
    if (!(sizes.phone.smallest >= 44)) throw new Error(`an answer button on the phone is ${sizes.phone.smallest} px`);
    if (!(sizes.projector.font > sizes.laptop.font)) {
      throw new Error(`the question's text: ${sizes.laptop.font} px on the laptop, ${sizes.projector.font} px on the projector`);
    }
    for (const [name, size] of Object.entries(sizes)) {
      if (!size.inside) throw new Error(`a button of the question lies outside the ${name}'s window`);
    }
  });

  test("on a laptop the question moves off the screen's side it covers and stays there; on a phone it lies below the screen", async (context) => {
    const query = linkQuery({ slots: "36", poles: "4", speed: "20", predict: "1" });
    const placed = (p) => p.page.evaluate(() => {
      const box = document.getElementById("predict").getBoundingClientRect();
      const screen = document.getElementById("screen").getBoundingClientRect();
      const move = document.getElementById("predict-move");
      return { shown: !move.hidden, label: move.textContent,
               covers: box.left < screen.right && box.right > screen.left && box.top < screen.bottom,
               side: (box.left + box.right) / 2 < (screen.left + screen.right) / 2 ? "left" : "right",
               focusInDialog: document.getElementById("predict").contains(document.activeElement) };
    });
    const laptop = await PageUnderTest.open(context, query, { width: 1366, height: 768 });
    await laptop.waitFor(async () => (await questionShown(laptop)).open, 15000, "the first question");
    const first = await questionShown(laptop);
    expectEqual(await placed(laptop), { shown: true, label: "Move left", covers: true, side: "right", focusInDialog: true },
                "the first question on the laptop");
    // By the keyboard, as a student without a mouse moves it.
    await laptop.page.focus("#predict-move");
    await laptop.page.keyboard.press("Enter");
    expectEqual(await placed(laptop), { shown: true, label: "Move right", covers: true, side: "left", focusInDialog: true },
                "the question moved");
    await laptop.page.click("#predict-choices button:nth-child(1)");
    await laptop.waitFor(async () => (await questionShown(laptop)).answered, 3000, "the feedback");
    await laptop.page.click("#predict-continue");
    await laptop.waitFor(async () => {
      const q = await questionShown(laptop);
      return q.open && !q.answered && q.text !== first.text;
    }, 30000, "the second question");
    expectEqual((await placed(laptop)).side, "left", "the side of the next question");
    expectEqual(laptop.errors, [], "page errors");
    await laptop.close();

    const phone = await PageUnderTest.open(context, query, { width: 390, height: 844, isMobile: true, hasTouch: true });
    await phone.waitFor(async () => (await questionShown(phone)).open, 15000, "the first question on the phone");
    const onPhone = await placed(phone);
    expectEqual([onPhone.covers, onPhone.shown], [false, false], "the question on the phone: over the screen, Move shown");
    await phone.close();
  });

  for (const [pitch, label] of [[null, "36/4"], ["7", "36/4 at y = 7"]]) {
    test.long(`${label} worked through with every answer right from the winding table`, async (context, { note }) => {
      await predictRun(context, note, "36", "4", pitch, true);
    });
    test.long(`${label} worked through with every answer wrong`, async (context, { note }) => {
      await predictRun(context, note, "36", "4", pitch, false);
    });
  }
});
