// The scalable icon: the rounded tile with its rim, and one crisp rectangle for each
// horizontal run of a color, the background left to the tile.
#include "export/icon_svg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lapscheme::render {
namespace {

TEST(IconSvg, EachRunOfAColorIsOneRectangleOverTheTile) {
    IconGrid grid{8, std::vector<int>(64, icon_background_color)};
    grid.at(1, 2) = 9;
    grid.at(2, 2) = 9;
    grid.at(3, 2) = 12;  // another color right after starts another run
    for (int x = 0; x < 8; ++x) grid.at(x, 5) = 15;
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\" viewBox=\"0 0 8 8\">\n"
        "<rect x=\"0.5\" y=\"0.5\" width=\"7\" height=\"7\" rx=\"1\" fill=\"#000000\" "
        "stroke=\"#555555\"/>\n"
        "<g shape-rendering=\"crispEdges\">\n"
        "<rect x=\"1\" y=\"2\" width=\"2\" height=\"1\" fill=\"#5555FF\"/>\n"
        "<rect x=\"3\" y=\"2\" width=\"1\" height=\"1\" fill=\"#FF5555\"/>\n"
        "<rect x=\"0\" y=\"5\" width=\"8\" height=\"1\" fill=\"#FFFFFF\"/>\n"
        "</g>\n"
        "</svg>\n";
    EXPECT_EQ(icon_svg(grid), expected);
}

}  // namespace
}  // namespace lapscheme::render
