#include "screen/present/window_caption.h"

#include <gtest/gtest.h>

namespace lapscheme {
namespace {

TEST(WindowCaption, ThePairsNoteComesBeforeTheProgramsCaption) {
    const std::string caption = "SCHEMES: LAP, TWO LAYER, FULL PITCH WINDING";
    const std::string note =
        "36 slots and 3 poles give no balanced three-phase integral-slot winding: the number of "
        "poles is not a positive even number";
    EXPECT_EQ(window_caption(caption, ""), caption);
    // First: a title bar that cuts the caption short still shows the note's beginning.
    EXPECT_EQ(window_caption(caption, note), note + " - " + caption);
}

}  // namespace
}  // namespace lapscheme
