// The "Views" panel: the program hands over each new picture as SVG text; the panel shows
// the newest one at the next frame while it is open. Its parts (the star of slots with the
// polygons, the factors as a table of text, the field) each have a tab and fill the panel.
import { fittedWidth, leastWidth } from "./picture_fit.mjs";

const STAR_AND_POLYGONS = "0 0 400 520";  // the picture's top: the table is shown as text

export function setupViews(elements) {
  const { panel, picture, button, tabs, factorTable, factorNotes, waiting } = elements;
  let svgText = "";
  let shown = null;
  let frame = 0;

  // The factor table as HTML, from the picture's cells (four a row, by order).
  function showFactors(svg) {
    const body = factorTable.tBodies[0];
    body.replaceChildren();
    factorNotes.replaceChildren();
    if (!svg) return;
    const rows = new Map();
    for (const cell of svg.querySelectorAll("text.factor")) {
      const order = cell.dataset.order;
      if (!rows.has(order)) rows.set(order, []);
      rows.get(order).push(cell.textContent);
    }
    for (const cells of rows.values()) {
      const row = body.insertRow();
      cells.forEach((content, i) => {
        const cell = document.createElement(i === 0 ? "th" : "td");
        if (i === 0) cell.scope = "row";
        cell.textContent = content;
        row.appendChild(cell);
      });
    }
    for (const name of ["layers-ratio", "phase-angles", "problem"]) {
      for (const line of svg.querySelectorAll(`text.${name}`)) {
        const p = document.createElement("p");
        p.textContent = line.textContent;
        factorNotes.appendChild(p);
      }
    }
  }

  function show() {
    frame = 0;
    if (panel.hidden || shown === svgText) return;
    shown = svgText;
    // Until the pair is in there is nothing to show: the panel says so instead of staying blank.
    waiting.hidden = Boolean(svgText);
    if (!svgText) {
      picture.replaceChildren();
      showFactors(null);
      return;
    }
    // Parsed as XML, never as HTML: the picture cannot bring markup of its own.
    const svg = new DOMParser().parseFromString(svgText, "image/svg+xml").documentElement;
    if (svg.namespaceURI !== "http://www.w3.org/2000/svg" || svg.localName !== "svg") return;
    const imported = document.importNode(svg, true);
    imported.setAttribute("viewBox", STAR_AND_POLYGONS);
    imported.removeAttribute("width");
    imported.removeAttribute("height");
    // Its smallest text, the slot numbers at the spokes, stays readable.
    const [, , width, height] = STAR_AND_POLYGONS.split(" ").map(Number);
    const sizes = [...imported.querySelectorAll("text[font-size]")].map((t) => Number(t.getAttribute("font-size")));
    imported.style.width = fittedWidth(leastWidth(width, Math.min(...sizes.filter((size) => size > 0))),
                                       width / height, 4);
    picture.replaceChildren(imported);
    showFactors(imported);
  }

  // One part shown at a time; arrow keys move between the tabs as a tab list's do.
  function select(tab) {
    for (const other of tabs) {
      const selected = other === tab;
      other.setAttribute("aria-selected", String(selected));
      other.tabIndex = selected ? 0 : -1;
      document.getElementById(other.getAttribute("aria-controls")).hidden = !selected;
    }
  }
  tabs.forEach((tab, i) => {
    tab.addEventListener("click", () => {
      select(tab);
    });
    tab.addEventListener("keydown", (event) => {
      if (event.key !== "ArrowRight" && event.key !== "ArrowLeft") return;
      const next = tabs[(i + (event.key === "ArrowRight" ? 1 : tabs.length - 1)) % tabs.length];
      select(next);
      next.focus();
      event.preventDefault();
      event.stopPropagation();
    });
  });

  button.addEventListener("click", function () {
    panel.hidden = !panel.hidden;
    button.setAttribute("aria-expanded", String(!panel.hidden));
    show();
    // Opened below the window's edge (a phone held sideways), the views are brought into sight.
    if (!panel.hidden && tabs[0].getBoundingClientRect().bottom > window.innerHeight) {
      panel.scrollIntoView({ block: "start" });
    }
  });
  return {
    showViews(svg) {
      svgText = svg;
      if (!panel.hidden && !frame) frame = requestAnimationFrame(show);
    },
    open() {
      if (panel.hidden) button.click();
    },
  };
}
