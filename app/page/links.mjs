// Links to a scheme and saving its picture. A link's values go to the program as arguments,
// decoded by URLSearchParams; the program types them as keys and nothing of them is ever put
// into the page as markup.

// The names of the link's values the program reads; the program says which of their values
// it could not use.
const PROGRAM_NAMES = ["slots", "poles", "speed", "pitch", "pause"];

// The link's values the program reads, as name, value, name, value...
export function linkArguments(search) {
  const params = new URLSearchParams(search);
  const args = [];
  for (const name of PROGRAM_NAMES) {
    const value = params.get(name);
    if (value !== null) args.push(name, value);
  }
  return args;
}

// The link's name or value as the status line shows it: printable, short enough for one line.
function shownText(text) {
  const printable = [...text].filter((c) => c >= " " && c <= "~").join("");
  return printable.length > 24 ? printable.slice(0, 24) + "..." : printable;
}

// What the page itself could not use of the link, one sentence each: a views value other than
// 1 or 0, and names neither the page nor the program reads.
export function linkNotes(search) {
  const notes = [];
  const notUsed = (name, value, why) =>
    notes.push(`The link's ${shownText(name)}=${shownText(value)} was not used: ${why}.`);
  for (const [name, value] of new URLSearchParams(search)) {
    if (name === "views" || name === "predict") {
      if (value !== "1" && value !== "0") notUsed(name, value, `${name}=1 turns it on, ${name}=0 leaves it off`);
    } else if (!PROGRAM_NAMES.includes(name)) {
      notUsed(name, value, "the page reads slots, poles, speed, pitch, pause, views and predict");
    }
  }
  return notes;
}

// The link to what is on screen: the page's own address with the program's query for the
// scheme and the pause, the open views and the predict mode (the page's own values: the
// program never reads them).
export function linkTo(href, query, viewsOpen, predictOn = false) {
  const base = href.split(/[?#]/)[0];
  const parts = [];
  if (query) parts.push(query);
  if (viewsOpen) parts.push("views=1");
  if (predictOn) parts.push("predict=1");
  return parts.length > 0 ? base + "?" + parts.join("&") : base;
}

// The predict mode as a link asks for it.
export function predictAsked(search) {
  return new URLSearchParams(search).get("predict") === "1";
}

// "Link to this" and "Save picture". stage() gives the program's last word on the scheme and
// the pause on screen: {query, fileName}; predictOn() whether the predict mode is on.
export function setupSharing(elements, stage, predictOn = () => false) {
  const { canvas, linkButton, saveButton, linkField, shareStatus, viewsPanel } = elements;
  function say(text) {
    shareStatus.textContent = text;
    shareStatus.hidden = false;
  }
  linkButton.addEventListener("click", function () {
    const link = linkTo(window.location.href, stage().query, !viewsPanel.hidden,
                        predictOn());
    const showField = function () {
      linkField.value = link;
      linkField.hidden = false;
      linkField.focus();
      linkField.select();
      say(" Copy the link:");
    };
    // A page served over plain HTTP has no clipboard; a browser may refuse it too.
    if (window.isSecureContext && navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(link).then(function () {
        linkField.hidden = true;
        say(" Link copied.");
      }, showField);
    } else {
      showField();
    }
  });
  saveButton.addEventListener("click", function () {
    // The canvas's own pixels, 640 by 480, whatever size it is shown at.
    canvas.toBlob(function (blob) {
      if (!blob) return;
      const url = URL.createObjectURL(blob);
      const anchor = document.createElement("a");
      anchor.href = url;
      anchor.download = stage().fileName;
      document.body.appendChild(anchor);
      anchor.click();
      anchor.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
    }, "image/png");
  });
}
