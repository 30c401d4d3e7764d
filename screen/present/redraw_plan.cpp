// The choice between showing nothing, a band and the whole window.
#include "screen/present/redraw_plan.h"

#include <algorithm>

#include "screen/surface/surface.h"

namespace lapscheme {

namespace {

// The frame rows, from the frame's top, that show surface rows: pixel for pixel the same
// rows. A scaled frame spreads each surface row over window rows in proportion, and each
// window row samples the surface rows nearest to it (two of them when smoothed): with one
// surface row of margin on either side the band holds every window row that samples a
// changed row.
RowBand frame_rows_showing(RowBand surface_rows, int frame_height, bool pixel_for_pixel) {
    if (pixel_for_pixel) return surface_rows;
    const RowBand widened =
        RowBand::rows(surface_rows.top - 1, surface_rows.bottom + 1).clamped(screen_height);
    const long long height = frame_height;
    return RowBand::rows(
        static_cast<int>(widened.top * height / screen_height),
        static_cast<int>((widened.bottom * height + screen_height - 1) / screen_height));
}

}  // namespace

RedrawPlan plan_redraw(const RedrawRequest& request) {
    RedrawPlan plan;
    plan.upload = request.new_rows.clamped(screen_height);
    if (request.whole_window) {
        plan.show = RedrawPlan::Show::whole;
        return plan;
    }
    if (plan.upload.empty()) return plan;
    // Without a partial present a swap shows the whole back buffer, so all of it is drawn.
    if (!request.partial_present) {
        plan.show = RedrawPlan::Show::whole;
        return plan;
    }
    const bool pixel_for_pixel = request.frame_width == screen_width &&
                                 request.frame_height == screen_height && !request.smooth;
    const RowBand in_frame = frame_rows_showing(plan.upload, request.frame_height, pixel_for_pixel);
    // Frame row r is client row frame_y + r; the band is cut to the client area.
    const RowBand rows =
        RowBand::rows(request.frame_y + in_frame.top, request.frame_y + in_frame.bottom)
            .clamped(request.client_height);
    const int left = std::max(request.frame_x, 0);
    const int right = std::min(request.frame_x + request.frame_width, request.client_width);
    if (rows.empty() || right <= left) return plan;
    plan.show = RedrawPlan::Show::band;
    plan.band = {left, request.client_height - rows.bottom, right - left, rows.height()};
    return plan;
}

}  // namespace lapscheme
