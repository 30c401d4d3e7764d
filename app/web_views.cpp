#include "app/web_views.h"

#include <emscripten.h>

#include <string>
#include <variant>

#include "views/field_json.h"
#include "views/views_json.h"
#include "views/views_picture.h"
#include "views/views_svg.h"
#include "views/winding_csv.h"
#include "views/winding_model.h"

namespace lapscheme {

namespace {

// The views' picture with the part of it the page shows and the factor table as data, and the
// two tables a student can take home, as they stand.
EM_JS(void, page_show_views,
      (const char* svg, const char* shown, const char* factors, const char* table), {
          Module.lapschemePage.showViews(UTF8ToString(svg), UTF8ToString(shown),
                                         UTF8ToString(factors), UTF8ToString(table));
      });

// The field at every instant of the page's slider: the page draws them, also while the run
// waits.
EM_JS(void, page_show_field, (const char* json), {
    if (Module.lapschemePage.showField) Module.lapschemePage.showField(UTF8ToString(json));
});

// A pause this long shows its picture; shorter ones (a sped-up run) and skipped ones hand
// one over at most this often, and the end of the drawing always does.
constexpr double shortest_shown_pause_s = 0.05;
constexpr double shortest_interval_ms = 100;

}  // namespace

WebViews::WebViews() {
    page_show_views("", "", "", "");
    page_show_field("null");
}

void WebViews::drawn(const RecordEntry& entry) {
    SchemeRecord::drawn(entry);
    if (const auto* pause = std::get_if<PauseMade>(&entry)) {
        const bool looked_at =
            pause->seconds >= shortest_shown_pause_s && !(skipping_ && skipping_());
        if (looked_at || emscripten_get_now() - last_handed_ms_ >= shortest_interval_ms) {
            hand_over();
        }
    } else if (std::holds_alternative<ParametersEntered>(entry) ||
               std::holds_alternative<DrawingComplete>(entry)) {
        hand_over();
    }
}

void WebViews::hand_over() {
    last_handed_ms_ = emscripten_get_now();
    const views::WindingModel model = views::build_winding_model(entries());
    const std::string svg = views::views_svg(views::views_picture(model));
    // Before the pair is entered there is nothing to take home.
    const std::string factors = model.entered ? views::factors_csv(model) : "";
    const std::string table = model.entered ? views::winding_table_csv(model) : "";
    page_show_views(svg.c_str(), views::page_views_json(model).c_str(), factors.c_str(),
                    table.c_str());
    page_show_field(views::page_field_json(model).c_str());
}

}  // namespace lapscheme
