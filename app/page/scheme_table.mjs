// "The scheme as a table": one row a slot, its top and bottom layer's phase by letter and
// direction in words, filled as the program hands over the rows that the slot numbers and
// conductor symbols change; emptied at a new run.

export function setupSchemeTable(table) {
  const body = table.tBodies[0];
  const rows = new Map();  // slot number -> its row
  return {
    begin() {
      rows.clear();
      body.replaceChildren();
      table.caption.textContent = "No scheme drawn yet";
    },
    caption(text) { table.caption.textContent = text; },
    row(slot, top, bottom) {
      let row = rows.get(slot);
      if (!row) {
        // Rows by slot number: the next larger one, searched from the end, where rows come.
        let before = null;
        for (let i = body.rows.length - 1; i >= 0; i -= 1) {
          if (Number(body.rows[i].dataset.slot) < Number(slot)) break;
          before = body.rows[i];
        }
        row = document.createElement("tr");
        row.dataset.slot = slot;
        const head = document.createElement("th");
        head.scope = "row";
        head.textContent = slot;
        row.append(head, document.createElement("td"), document.createElement("td"));
        body.insertBefore(row, before);
        rows.set(slot, row);
      }
      row.cells[1].textContent = top;
      row.cells[2].textContent = bottom;
    },
  };
}
