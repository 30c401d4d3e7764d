// The room for the client area in the work area.
#include "screen/present/window_room.h"

#include <algorithm>

namespace lapscheme {

WindowSize room_for_client_area(ScreenArea work_area, FrameExtents frame, int client_x,
                                int client_y) {
    const int whole_width = work_area.width - frame.left - frame.right;
    const int whole_height = work_area.height - frame.top - frame.bottom;
    // The room runs from the client's corner to the work area's right edge, less the frame's right
    // border: with a work area 0 to 1920, client_x 1500 and right 5, it is 415.
    const int room_width = work_area.left + work_area.width - client_x - frame.right;
    const int room_height = work_area.top + work_area.height - client_y - frame.bottom;
    // Kept between half the whole width and all of it: with frame borders 5 and 5 the whole width
    // is 1910, so 415 becomes 955.
    const int width = std::min(whole_width, std::max(room_width, whole_width / 2));
    const int height = std::min(whole_height, std::max(room_height, whole_height / 2));
    return {std::max(1, width), std::max(1, height)};
}

}  // namespace lapscheme
