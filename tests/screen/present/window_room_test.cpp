// The room for the client area: right of and below the window's corner in the work area,
// less the window manager's frame, and at least half the work area.
#include "screen/present/window_room.h"

#include <gtest/gtest.h>

namespace lapscheme {
namespace {

// The work area and frame the host reports, the client area's top-left corner in screen
// coordinates, and the room expected for it.
struct RoomCase {
    const char* what;
    ScreenArea work_area;
    FrameExtents frame;
    int client_x;
    int client_y;
    WindowSize room;
};

// The cases show each axis getting the room from the client corner to the work area's far edge,
// less the frame's far side. That room never falls below half of the work area less the whole
// frame, and never exceeds the work area less the frame. Far out, (1280 - 2) / 2 gives 639 and
// (1024 - 25) / 2 gives 499.
TEST(WindowRoom, ClientAreaFitsRightAndBelowItsCornerButKeepsHalfTheWorkArea) {
    const ScreenArea screen{0, 0, 1280, 1024};
    const ScreenArea below_a_panel{0, 30, 1280, 994};
    const FrameExtents no_frame{};
    // By the cases, the sides run left, right, top, bottom: 1280 - 1 - 1 = 1278 across and 1024 -
    // 24 - 1 = 999 down. A frame wider than its work area still leaves 1 by 1.
    const FrameExtents titled{1, 1, 24, 1};
    const RoomCase cases[] = {
        {"at the top-left corner without a frame", screen, no_frame, 0, 0, {1280, 1024}},
        {"at the top-left corner with a title bar", screen, titled, 1, 24, {1278, 999}},
        {"moved right and down", screen, titled, 401, 324, {878, 699}},
        {"far out: half the work area", screen, titled, 1200, 1000, {639, 499}},
        {"beyond the screen: half the work area", screen, no_frame, 5000, -5000, {640, 1024}},
        {"left of and above the work area: the whole of it",
         screen,
         no_frame,
         -300,
         -200,
         {1280, 1024}},
        {"a work area below a panel", below_a_panel, titled, 1, 54, {1278, 969}},
        {"a frame larger than the work area",
         ScreenArea{0, 0, 10, 10},
         FrameExtents{8, 8, 8, 8},
         0,
         0,
         {1, 1}},
    };
    for (const RoomCase& c : cases) {
        // Width and height are compared apart, so a failure names the wrong side.
        const WindowSize room = room_for_client_area(c.work_area, c.frame, c.client_x, c.client_y);
        EXPECT_EQ(room.width, c.room.width) << c.what;
        EXPECT_EQ(room.height, c.room.height) << c.what;
    }
}

}  // namespace
}  // namespace lapscheme
