// The choice between showing nothing, a band and the whole window.
#include "screen/present/redraw_plan.h"

#include <algorithm>

#include "screen/surface/surface.h"

namespace lapscheme {

RedrawPlan plan_redraw(const RedrawRequest& request) {
    RedrawPlan plan;
    plan.upload = request.new_rows.clamped(screen_height);
    if (request.whole_window) {
        plan.show = RedrawPlan::Show::whole;
        return plan;
    }
    if (plan.upload.empty()) return plan;
    // A scaled frame spreads a row over several window rows (and smoothing blends it with
    // its neighbours); the whole window is then drawn again. So it is without a partial
    // present: a swap shows the whole back buffer.
    const bool pixel_for_pixel = request.frame_width == screen_width &&
                                 request.frame_height == screen_height && !request.smooth;
    if (!pixel_for_pixel || !request.partial_present) {
        plan.show = RedrawPlan::Show::whole;
        return plan;
    }
    // 1:1: surface row r is client row frame_y + r; the band is cut to the client area.
    const RowBand rows =
        RowBand::rows(request.frame_y + plan.upload.top, request.frame_y + plan.upload.bottom)
            .clamped(request.client_height);
    const int left = std::max(request.frame_x, 0);
    const int right = std::min(request.frame_x + screen_width, request.client_width);
    if (rows.empty() || right <= left) return plan;
    plan.show = RedrawPlan::Show::band;
    plan.band = {left, request.client_height - rows.bottom, right - left, rows.height()};
    return plan;
}

}  // namespace lapscheme
