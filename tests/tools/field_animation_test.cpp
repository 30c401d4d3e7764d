// The field's GIF: a views picture rastered to the program's color indexes, and one period
// of the field in 24 frames whose bars follow the currents.
#include "tools/render/field_animation.h"

#include <gtest/gtest.h>

#include <set>

#include "tools/render/picture_raster.h"
#include "views/views_run.h"

namespace lapscheme::render {
namespace {

TEST(PictureRaster, EveryPixelIsTheIndexOfTheShapeOverIt) {
    views::Picture picture;
    picture.width = 40;
    picture.height = 30;
    picture.background = 0;
    picture.shapes.push_back(views::LineShape{10, 5, 10, 25, 12, 4, false, {}});
    picture.shapes.push_back(views::CircleShape{30, 15, 5, 9, true, {}});
    const IndexedImage image = raster_picture(picture);
    ASSERT_EQ(image.width, 40);
    ASSERT_EQ(image.height, 30);
    EXPECT_EQ(image.at(10, 15), 12);
    EXPECT_EQ(image.at(8, 15), 12);
    EXPECT_EQ(image.at(13, 15), 0) << "a line 4 wide covers x from 8 to 12";
    EXPECT_EQ(image.at(30, 15), 9);
    EXPECT_EQ(image.at(1, 1), 0);
    std::set<int> indexes(image.pixels.begin(), image.pixels.end());
    EXPECT_EQ(indexes, (std::set<int>{0, 9, 12})) << "no smoothed edge between the inks";
}

TEST(FieldAnimation, OnePeriodIn24FramesWhoseSlotBarsFollowTheCurrents) {
    const views::WindingModel model = testing::ViewsRun("36", "4").model();
    const std::vector<AnimationFrame> frames =
        field_animation(model, 0, views::FieldSides::as_assigned);
    ASSERT_EQ(frames.size(), 24u);
    for (const AnimationFrame& frame : frames) {
        EXPECT_EQ(frame.left, 0);
        EXPECT_EQ(frame.top, 0);
        EXPECT_EQ(frame.part.width, screen_width);
        EXPECT_EQ(frame.part.height, screen_height);
        EXPECT_EQ(frame.delay_ms, 250);
    }
    // Slot 1's bar (U, both layers) stands above the zero line at 0 degrees, is gone at
    // 90 and hangs below it at 180.
    constexpr int bar_x = 56;
    constexpr int above = 70;
    constexpr int below = 102;
    EXPECT_EQ(frames[0].part.at(bar_x, above), 15);
    EXPECT_EQ(frames[0].part.at(bar_x, below), 0);
    EXPECT_EQ(frames[6].part.at(bar_x, above), 0);
    EXPECT_EQ(frames[6].part.at(bar_x, below), 0);
    EXPECT_EQ(frames[12].part.at(bar_x, above), 0);
    EXPECT_EQ(frames[12].part.at(bar_x, below), 15);
    EXPECT_NE(frames[1].part.pixels, frames[0].part.pixels);
}

}  // namespace
}  // namespace lapscheme::render
