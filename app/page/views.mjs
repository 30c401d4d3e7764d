// The "Views" panel: the program hands over each new picture as SVG text; the panel shows
// the newest one at the next frame while it is open.
export function setupViews(elements) {
  const { panel, picture, button } = elements;
  let svgText = "";
  let shown = null;
  let frame = 0;
  function show() {
    frame = 0;
    if (panel.hidden || shown === svgText) return;
    shown = svgText;
    if (!svgText) {
      picture.replaceChildren();
      return;
    }
    // Parsed as XML, never as HTML: the picture cannot bring markup of its own.
    const svg = new DOMParser().parseFromString(svgText, "image/svg+xml").documentElement;
    if (svg.namespaceURI !== "http://www.w3.org/2000/svg" || svg.localName !== "svg") return;
    picture.replaceChildren(document.importNode(svg, true));
  }
  button.addEventListener("click", function () {
    panel.hidden = !panel.hidden;
    button.setAttribute("aria-expanded", String(!panel.hidden));
    show();
    // Every key belongs to the program: the button keeps no focus to take Enter or Space.
    button.blur();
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
