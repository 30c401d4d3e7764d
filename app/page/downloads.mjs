// "Winding table", "Factors" and "Views": the files a student takes home beside the saved
// picture, as the program last handed them over (the CSV of the render tool's
// --winding-table and --factors, the SVG of its --views), named after the scheme and the
// pause on screen. Disabled until the numbers are entered.
export function setupDownloads(elements, stage) {
  const { tableButton, factorsButton, viewsButton } = elements;
  const files = { table: "", factors: "", views: "" };
  function save(text, type, ending) {
    if (!text) return;
    const url = URL.createObjectURL(new Blob([text], { type: type }));
    const anchor = document.createElement("a");
    anchor.href = url;
    anchor.download = stage().fileName.replace(/\.png$/, "") + ending;
    document.body.appendChild(anchor);
    anchor.click();
    anchor.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
  }
  function offer(button, name, type, ending) {
    button.addEventListener("click", function () {
      save(files[name], type, ending);
    });
  }
  offer(tableButton, "table", "text/csv", "-winding-table.csv");
  offer(factorsButton, "factors", "text/csv", "-factors.csv");
  offer(viewsButton, "views", "image/svg+xml", "-views.svg");
  return {
    take(views, factors, table) {
      files.views = views;
      files.factors = factors;
      files.table = table;
      tableButton.disabled = !table;
      factorsButton.disabled = !factors;
      viewsButton.disabled = !factors;
    },
  };
}
