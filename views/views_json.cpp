/*
 * Writes the page's JSON by hand: the band of the picture the page shows, and each factor row as
 * an array of JSON strings. It then adds the non-empty notes in a fixed order: layers ratio, phase
 * angles, balance problem. A comma goes before every element but the first, so empty lists come
 * out as [].
 */
#include "views/views_json.h"

#include "views/factor_table.h"
#include "views/json_text.h"
#include "views/views_picture.h"

namespace lapscheme::views {

std::string page_views_json(const WindingModel& model) {
    const PicturePart shown = star_and_polygons_part();
    const FactorTable table = factor_table(model);
    std::string rows;
    for (const auto& row : table.rows) {
        rows += rows.empty() ? "[" : ",[";
        for (std::size_t i = 0; i < row.size(); ++i) rows += (i ? "," : "") + json_text(row[i]);
        rows += "]";
    }
    std::string notes;
    for (const std::string& note :
         {table.layers_ratio, table.phase_angles, model.balance_problem}) {
        if (!note.empty()) notes += (notes.empty() ? "" : ",") + json_text(note);
    }
    return "{\"picture\":{\"top\":" + plain_number(shown.top) +
           ",\"bottom\":" + plain_number(shown.bottom) + "},\"factors\":{\"rows\":[" + rows +
           "],\"notes\":[" + notes + "]}}";
}

}  // namespace lapscheme::views
