// The frame's rectangle and filter for a client area.
#include "screen/present/frame_placement.h"

#include <cstdlib>

namespace lapscheme {

FramePlacement place_frame(WindowSize client, Scaling scaling) {
    FramePlacement shown;
    const bool exact = client.width == screen_width && client.height == screen_height;
    if (exact || scaling == Scaling::none || client.width <= 0 || client.height <= 0) {
        return shown;
    }
    shown.smooth = scaling == Scaling::smooth;
    // Sizes the size rules give (800 by 599, 933 by 700) are off 4:3 by under a pixel:
    // fill them whole, as a stretch of less than a pixel distorts nothing visible.
    const int off_aspect = 3 * client.width - 4 * client.height;
    const bool about_4_by_3 = std::abs(off_aspect) <= 4;
    if (about_4_by_3 || client.width < 4 || client.height < 3) {
        shown.width = client.width;
        shown.height = client.height;
        return shown;
    }
    // Whole multiples of 4 by 3, so the scale across equals the scale down.
    if (off_aspect < 0) {
        shown.width = client.width - client.width % 4;
        shown.height = shown.width / 4 * 3;
    } else {
        shown.height = client.height - client.height % 3;
        shown.width = shown.height / 3 * 4;
    }
    shown.x = (client.width - shown.width) / 2;
    shown.y = (client.height - shown.height) / 2;
    return shown;
}

}  // namespace lapscheme
