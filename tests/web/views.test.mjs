// The Views panel beside the drawing: the star of slots, the phase polygons and the winding
// factors, as the drawing goes on.
import { expectEqual, nativeRun, pageTests, PageUnderTest, runUntilScreen, SPEED_UP } from "./page_driver.mjs";

// What the "Views" panel shows: the lit spoke, the number of spokes, each polygon's coil
// sides, the factor cells and the angles line.
async function viewsState(pageUnderTest) {
  return pageUnderTest.page.evaluate(() => {
    const panel = document.getElementById("views");
    const svg = panel.querySelector("svg");
    const polygon = (phase) => {
      const group = svg && svg.querySelector(`g.polygon[data-phase="${phase}"]`);
      return group ? Number(group.dataset.sides) : -1;
    };
    const lit = svg ? [...svg.querySelectorAll("line.spoke.lit")].map((l) => l.dataset.slots) : [];
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    return {
      hidden: panel.hidden,
      waiting: document.getElementById("views-waiting").hidden ? "" : document.getElementById("views-waiting").textContent.replace(/\s+/g, " "),
      lit,
      spokes: svg ? svg.querySelectorAll("line.spoke").length : 0,
      u: polygon("U"), v: polygon("V"), w: polygon("W"),
      factors: svg ? [...svg.querySelectorAll("text.factor")].map((t) => t.textContent) : [],
      angles: svg && svg.querySelector("text.phase-angles") ? svg.querySelector("text.phase-angles").textContent : "",
      panel: box(panel),
      canvas: box(document.getElementById("screen")),
      focused: document.activeElement ? document.activeElement.id : "",
    };
  });
}

pageTests(import.meta.url, "the views", (test) => {
  test.long("the Views panel follows the drawing: a spoke lit while its slot is written, U's polygon complete with U's path", async (context) => {
    const native = await nativeRun("36", "4");
    const p = await PageUnderTest.open(context, "", { width: 1366, height: 768 });
    expectEqual((await viewsState(p)).hidden, true, "panel hidden at first");
    await p.page.click("#views-button");
    let views = await viewsState(p);
    expectEqual(views.hidden, false, "panel shown by its button");
    // Before the pair is in, the panel says what it will show instead of staying blank.
    if (!/follow the drawing once the numbers of slots and poles are entered/.test(views.waiting)) {
      throw new Error(`the panel at the prompt says: ${JSON.stringify(views.waiting)}`);
    }
    if (views.focused !== "views-button") throw new Error(`the button lost the focus to ${views.focused}`);
    // Beside the screen on a laptop's window, and the screen keeps 4:3. The program places the
    // canvas in the narrower area at its next frame.
    await p.waitFor(async () => {
      const v = await viewsState(p);
      return v.panel.left >= v.canvas.right - 1;
    }, 3000, "the panel beside the screen on a wide window");
    views = await viewsState(p);
    if (Math.abs(views.canvas.width * 3 - views.canvas.height * 4) > 4) throw new Error(`canvas ${views.canvas.width}x${views.canvas.height}`);
    await p.type("36");
    await p.press("Enter");
    await p.type("4");
    await p.press("Enter");
    // One number a second: each pause shows the number just written, its spoke lit.
    for (const slot of ["1", "2", "3"]) {
      // The spokes counted in the same look as the lit one: on a busy machine the next number
      // may be written before a second look.
      await p.waitFor(async () => {
        views = await viewsState(p);
        return views.lit.join() === slot;
      }, 4000, `the spoke of slot ${slot} lit`);
      expectEqual(views.spokes, Number(slot), `spokes while slot ${slot} is written`);
    }
    expectEqual(views.waiting, "", "the panel's note once the pair is in");
    // Faster through the tables and symbols; the paths start again at one element a second.
    const firstSteps = native.steps.slot_tables + native.steps.conductor_pattern;
    await p.press("+", Math.min(SPEED_UP, firstSteps - 4));
    await p.waitFor(async () => {
      const v = await viewsState(p);
      return v.u === 24 && v.v === 0;
    }, 60000, "U's polygon complete while V's path has not begun");
    views = await viewsState(p);
    expectEqual(views.spokes, 18, "spokes of 36 slots on 4 poles");
    expectEqual(views.lit, [], "lit spokes once the paths are drawn");
    await p.press("+", SPEED_UP);
    await runUntilScreen(p, native);
    await p.waitFor(async () => (await viewsState(p)).w === 24, 5000, "W's polygon complete at the end");
    views = await viewsState(p);
    expectEqual([views.u, views.v, views.w], [24, 24, 24], "coil sides of U, V, W");
    expectEqual(views.factors.slice(0, 4), ["1", "0.9598", "1.0000", "0.9598"], "the fundamental's row");
    if (!views.angles.includes("U to V 120.0\u00B0")) throw new Error(`angles: ${views.angles}`);
    // On a narrow window the panel goes below the screen, and the button hides it again.
    await p.page.setViewport({ width: 480, height: 800 });
    await p.waitFor(async () => {
      const v = await viewsState(p);
      return v.panel.top >= v.canvas.bottom - 1;
    }, 3000, "the panel below the screen on a narrow window");
    await p.page.click("#views-button");
    expectEqual((await viewsState(p)).hidden, true, "panel hidden by its button");
    expectEqual(p.errors, [], "page errors");
    await p.close();
  });
});
