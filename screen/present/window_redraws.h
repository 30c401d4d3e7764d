// What one redraw of the real window leaves for the next. A frame placed or sampled
// differently from the last redraw covers other pixels, so all of it is drawn again. Only a
// swap brings the GL's idea of the client area's size up to date: a redraw drawn after a
// resize but before the first swap lands in a back buffer of the old size, cut off, so the
// first whole redraw at a new size is drawn and swapped twice.
#pragma once

#include <optional>

#include "screen/present/frame_placement.h"
#include "screen/present/redraw_plan.h"
#include "screen/present/window_size.h"
#include "screen/surface/row_band.h"

namespace lapscheme {

struct WindowRedraw {
    RedrawPlan plan;
    bool draw_twice = false;  // with RedrawPlan::Show::whole: draw and swap once more
    friend bool operator==(const WindowRedraw&, const WindowRedraw&) = default;
};

class WindowRedraws {
  public:
    // The redraw that shows the frame at shown in a client area of size client.
    // new_rows: the rows of the frame now taken; whole_window: an expose, a resize or a
    // redraw the window system asked for; partial_present: the GL can show a band alone.
    WindowRedraw next(RowBand new_rows, bool whole_window, bool partial_present, WindowSize client,
                      const FramePlacement& shown);

  private:
    std::optional<FramePlacement> last_shown_;
    WindowSize swapped_size_{};  // the client area at the last swap
};

}  // namespace lapscheme
