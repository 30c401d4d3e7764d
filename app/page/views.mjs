// The "Views" panel: the program hands over each new picture as SVG text, with the band of
// it the panel shows and the factor table as data; the panel shows the newest at the next
// frame while it is open. Its parts (the star of slots with the polygons, the factors as a
// table of text, the field) each have a tab and fill the panel.
import { fittedWidth, leastWidth } from "./picture_fit.mjs";

export function setupViews(elements) {
  const { panel, picture, button, tabs, factorTable, factorNotes, waiting } = elements;
  let svgText = "";
  let shownText = "";
  let shown = null;
  let frame = 0;

  // The factor table as HTML, a row an order, with the lines under it.
  function showFactors(factors) {
    const body = factorTable.tBodies[0];
    body.replaceChildren();
    factorNotes.replaceChildren();
    if (!factors) return;
    for (const cells of factors.rows) {
      const row = body.insertRow();
      cells.forEach((content, i) => {
        const cell = document.createElement(i === 0 ? "th" : "td");
        if (i === 0) cell.scope = "row";
        cell.textContent = content;
        row.appendChild(cell);
      });
    }
    for (const line of factors.notes) {
      const p = document.createElement("p");
      p.textContent = line;
      factorNotes.appendChild(p);
    }
  }

  function show() {
    frame = 0;
    if (panel.hidden || shown === svgText + shownText) return;
    shown = svgText + shownText;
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
    const { picture: band, factors } = JSON.parse(shownText);
    const imported = document.importNode(svg, true);
    // The band above the table, as wide as the picture: the table is shown as text.
    const width = imported.viewBox.baseVal.width;
    const height = band.bottom - band.top;
    imported.setAttribute("viewBox", `0 ${band.top} ${width} ${height}`);
    imported.removeAttribute("width");
    imported.removeAttribute("height");
    // Its smallest text, the slot numbers at the spokes, stays readable.
    const sizes = [...imported.querySelectorAll("text[font-size]")].map((t) => Number(t.getAttribute("font-size")));
    imported.style.width = fittedWidth(leastWidth(width, Math.min(...sizes.filter((size) => size > 0))),
                                       width / height, 4);
    picture.replaceChildren(imported);
    showFactors(factors);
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
    // svg: the picture; shownJson: the band of it shown and the factor table.
    showViews(svg, shownJson) {
      svgText = svg;
      shownText = shownJson;
      if (!panel.hidden && !frame) frame = requestAnimationFrame(show);
    },
    open() {
      if (panel.hidden) button.click();
    },
  };
}
