/*
 * Checks that window_caption keeps the program's caption when the note is empty and shows the note
 * in its place otherwise.
 */
#include "screen/present/window_caption.h"

#include <gtest/gtest.h>

namespace lapscheme {
namespace {

TEST(WindowCaption, ThePairsNoteTakesTheProgramsCaptionsPlace) {
    const std::string caption = "SCHEMES: LAP, TWO LAYER, FULL PITCH WINDING";
    const std::string note =
        "36 slots and 3 poles give no balanced three-phase integral-slot winding: the number of "
        "poles is not a positive even number";
    EXPECT_EQ(window_caption(caption, ""), caption);
    EXPECT_EQ(window_caption(caption, note), note);
}

}  // namespace
}  // namespace lapscheme
