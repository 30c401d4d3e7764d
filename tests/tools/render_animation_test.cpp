/*
 * Checks the GIF animation produced by run_render by encoding its frames with encode_gif and
 * decoding the bytes again with giflib from memory. decode paints each stored rectangle over a
 * running screen, so every decoded screen is what a viewer shows after that frame, and it collects
 * each frame's delay, the global palette and whether the loop extension is present. The fixture
 * runs one 36-slot, 4-pole render as a picture and one as an animation once for the whole suite,
 * and several tests compare those shared results. The remaining tests make their own runs for
 * speed keys, a fixed frame length, enlargement and picture-only output.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "export/gif_writer.h"
#include "tools/render/render_run.h"

namespace lapscheme::render {
namespace {

// The path only has to carry an extension that matches kind; the kind itself is set explicitly on
// the next lines.
RenderOptions options_for(std::string slots, std::string poles, OutputKind kind) {
    RenderOptions options;
    options.slots = std::move(slots);
    options.poles = std::move(poles);
    options.out_path = kind == OutputKind::gif ? "unused.gif" : "unused.png";
    options.out_kind = kind;
    return options;
}

// A GIF read back with giflib, each frame painted over the one before, as a viewer shows it.
struct DecodedGif {
    int width = 0;
    int height = 0;
    bool loops = false;
    std::vector<int> delays_cs;
    std::vector<std::vector<std::uint8_t>> screens;  // after each frame, one index a pixel
    std::vector<std::uint32_t> palette;
};

// Read cursor over an in-memory GIF for giflib's input callback; at counts the bytes already
// handed out.
struct ByteSource {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

// Copies at most length bytes and returns how many it gave; with 10 bytes, at=8 and length 5 it
// copies 2, and once the data runs out it returns 0.
int read_bytes(GifFileType* gif, GifByteType* data, int length) {
    auto* source = static_cast<ByteSource*>(gif->UserData);
    const std::size_t left = source->bytes->size() - source->at;
    const std::size_t count = std::min(left, static_cast<std::size_t>(length));
    std::memcpy(data, source->bytes->data() + source->at, count);
    source->at += count;
    return static_cast<int>(count);
}

bool has_loop_extension(const SavedImage& image) {
    // The NETSCAPE2.0 application block is accepted only when another block follows it, where
    // giflib keeps its data sub-block; the loop count in that block is not checked.
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = image.ExtensionBlocks[i];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
            return true;
        }
    }
    return false;
}

DecodedGif decode(const std::vector<std::uint8_t>& bytes) {
    DecodedGif decoded;
    ByteSource source{&bytes};
    int error = 0;
    // The decode goes on after a failed EXPECT so that one bad encode reports its giflib error and
    // then returns an empty DecodedGif instead of crashing.
    GifFileType* gif = DGifOpen(&source, read_bytes, &error);
    EXPECT_NE(gif, nullptr) << GifErrorString(error);
    if (gif == nullptr) return decoded;
    EXPECT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    decoded.width = gif->SWidth;
    decoded.height = gif->SHeight;
    // Only the global color map is collected; a frame with its own local map would not show up
    // here.
    if (gif->SColorMap != nullptr) {
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType c = gif->SColorMap->Colors[i];
            decoded.palette.push_back((std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) |
                                      c.Blue);
        }
    }
    // The running screen starts all zero and is never cleared between frames, so pixels outside a
    // frame's rectangle keep their earlier values.
    std::vector<std::uint8_t> screen(static_cast<std::size_t>(gif->SWidth) * gif->SHeight, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        // The loop extension is looked for only among the first image's extension blocks.
        if (i == 0) decoded.loops = has_loop_extension(image);
        // Zero-initialised so a frame without a graphics control block reads as delay 0; DelayTime
        // is in hundredths of a second.
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        decoded.delays_cs.push_back(control.DelayTime);
        const GifImageDesc& desc = image.ImageDesc;
        for (int y = 0; y < desc.Height; ++y) {
            for (int x = 0; x < desc.Width; ++x) {
                // Every pixel of the rectangle overwrites the screen; disposal and transparency
                // are not applied, which matches frames that store the full changed rectangle.
                screen[static_cast<std::size_t>(desc.Top + y) * gif->SWidth + desc.Left + x] =
                    image.RasterBits[static_cast<std::size_t>(y) * desc.Width + x];
            }
        }
        decoded.screens.push_back(screen);
    }
    DGifCloseFile(gif, &error);
    return decoded;
}

// Wraps encode_gif for the tests; on failure the EXPECT records the error and whatever bytes were
// produced are returned.
std::vector<std::uint8_t> encoded(const RenderOutcome& outcome, int scale) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(encode_gif(outcome.frames, scale, bytes, error)) << error;
    return bytes;
}

// The first pixel where a decoded screen differs from the enlarged surface, or none.
std::string first_difference(const std::vector<std::uint8_t>& screen, const Pixels& surface,
                             int scale) {
    // The decoded screen is scale times as wide as the surface; for scale 3 and i = 1925 this
    // gives width 1920, x=5, y=1 and surface pixel (1, 0).
    const std::size_t width = static_cast<std::size_t>(screen_width) * scale;
    for (std::size_t i = 0; i < screen.size(); ++i) {
        const std::size_t x = i % width;
        const std::size_t y = i / width;
        const auto expected = surface[(y / scale) * screen_width + x / scale];
        if (screen[i] != expected) {
            return "x=" + std::to_string(x) + " y=" + std::to_string(y) + ": expected " +
                   std::to_string(expected) + ", got " + std::to_string(screen[i]);
        }
    }
    // Returning text rather than a bool lets EXPECT_EQ print the first differing pixel when the
    // check fails.
    return "none";
}

class RenderAnimation36Slots4Poles : public ::testing::Test {
  protected:
    // The three runs are made once for every test of the suite; gif_ is the animation encoded at
    // scale 1, so its screens line up pixel for pixel with the surfaces.
    static void SetUpTestSuite() {
        picture_ =
            std::make_unique<RenderOutcome>(run_render(options_for("36", "4", OutputKind::png)));
        animation_ =
            std::make_unique<RenderOutcome>(run_render(options_for("36", "4", OutputKind::gif)));
        gif_ = std::make_unique<DecodedGif>(decode(encoded(*animation_, 1)));
    }
    // Releases the shared results at the end of the suite.
    static void TearDownTestSuite() {
        picture_.reset();
        animation_.reset();
        gif_.reset();
    }
    static std::unique_ptr<RenderOutcome> picture_;
    static std::unique_ptr<RenderOutcome> animation_;
    static std::unique_ptr<DecodedGif> gif_;
};

std::unique_ptr<RenderOutcome> RenderAnimation36Slots4Poles::picture_;
std::unique_ptr<RenderOutcome> RenderAnimation36Slots4Poles::animation_;
std::unique_ptr<DecodedGif> RenderAnimation36Slots4Poles::gif_;

TEST_F(RenderAnimation36Slots4Poles, OneFrameAPacedStepAndTheFinishedSchemeLast) {
    ASSERT_TRUE(animation_->picture_ready) << animation_->problem;
    EXPECT_EQ(animation_->summary.total, 134u);
    // The first paced step's frame is the screen after the entries: the tables pause
    // before each number they print.
    EXPECT_EQ(gif_->screens.size(), 134u + 1u);
    EXPECT_EQ(gif_->width, 640);
    EXPECT_EQ(gif_->height, 480);
    // The palette must be the program's own, in the same order, so the indices mean the same
    // colors as on screen.
    EXPECT_TRUE(gif_->loops);
    EXPECT_EQ(gif_->palette, std::vector<std::uint32_t>(palette_rgb.begin(), palette_rgb.end()));
}

TEST_F(RenderAnimation36Slots4Poles, EveryStepLastsItsOneSecondPauseAndTheLastFrameThree) {
    ASSERT_EQ(gif_->delays_cs.size(), 135u);
    for (std::size_t i = 0; i + 1 < gif_->delays_cs.size(); ++i) {
        // 100 hundredths is the one-second pause of each paced step; only the last frame differs.
        EXPECT_EQ(gif_->delays_cs[i], 100) << "frame " << i;
    }
    EXPECT_EQ(gif_->delays_cs.back(), 300);
}

TEST_F(RenderAnimation36Slots4Poles, LastFrameEqualsThePictureAndTheFirstShowsOnlyTheEntries) {
    ASSERT_TRUE(picture_->picture_ready) << picture_->problem;
    ASSERT_FALSE(gif_->screens.empty());
    // At scale 1 the fully composed animation must equal the picture run's surface exactly.
    EXPECT_EQ(first_difference(gif_->screens.back(), picture_->surface, 1), "none");
    // Row 3 holds the entries and the derived values; the tables start below row 4.
    const auto& first = gif_->screens.front();
    // Counts nonzero indices from pixel row 4 * cell_height to the end, that is every pixel at or
    // below the start of the tables.
    const auto table_pixels = std::count_if(first.begin() + 4 * cell_height * screen_width,
                                            first.end(), [](std::uint8_t c) { return c != 0; });
    EXPECT_EQ(table_pixels, 0);
}

TEST_F(RenderAnimation36Slots4Poles, EachFrameStoresOnlyTheRectangleThatChanged) {
    const auto& frames = animation_->frames;
    ASSERT_EQ(frames.size(), gif_->screens.size());
    // The first frame covers the whole screen, so it sets every pixel the later rectangles build
    // on.
    EXPECT_EQ(frames.front().part.width, screen_width);
    EXPECT_EQ(frames.front().part.height, screen_height);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const auto& before = gif_->screens[i - 1];
        const auto& after = gif_->screens[i];
        // Empty bounds: right stays -1 when no pixel changed; otherwise the box grows to cover
        // every changed pixel, e.g. changes at (10,20) and (12,25) give left 10, top 20, width 3,
        // height 6.
        int left = screen_width, top = screen_height, right = -1, bottom = -1;
        for (int y = 0; y < screen_height; ++y) {
            for (int x = 0; x < screen_width; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * screen_width + x;
                if (before[at] == after[at]) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (right < 0) {  // nothing changed: one pixel carries the pause
            EXPECT_EQ(frames[i].part.width * frames[i].part.height, 1) << "frame " << i;
            continue;
        }
        // The stored rectangle must be exactly the bounding box of the changes, neither smaller,
        // which would lose pixels, nor larger.
        EXPECT_EQ(frames[i].left, left) << "frame " << i;
        EXPECT_EQ(frames[i].top, top) << "frame " << i;
        EXPECT_EQ(frames[i].part.width, right - left + 1) << "frame " << i;
        EXPECT_EQ(frames[i].part.height, bottom - top + 1) << "frame " << i;
    }
}

TEST(RenderAnimation, DelaysFollowThePausesAsTheSpeedKeysChangeThem) {
    // The keys typed after the second entry reach the first two paced steps: "-" doubles the
    // pause to 2 s, "+" halves it back to 1 s.
    const RenderOutcome outcome = run_render(options_for("36", "4\r-+", OutputKind::gif));
    ASSERT_TRUE(outcome.picture_ready) << outcome.problem;
    const DecodedGif gif = decode(encoded(outcome, 1));
    ASSERT_GE(gif.delays_cs.size(), 3u);
    // 200, 100 and 100 hundredths are the 2 s, 1 s and 1 s pauses of the first three paced steps.
    EXPECT_EQ(gif.delays_cs[0], 200);
    EXPECT_EQ(gif.delays_cs[1], 100);
    EXPECT_EQ(gif.delays_cs[2], 100);
}

TEST(RenderAnimation, FrameLengthOptionGivesEveryStepTheSameDelay) {
    RenderOptions options = options_for("12", "2", OutputKind::gif);
    // 250 ms is 25 hundredths in the GIF; the last frame still keeps its 300.
    options.frame_ms = 250;
    const RenderOutcome outcome = run_render(options);
    ASSERT_TRUE(outcome.picture_ready) << outcome.problem;
    const DecodedGif gif = decode(encoded(outcome, 1));
    // One frame per paced step plus the closing frame, so the count is the summary total plus one.
    ASSERT_EQ(gif.delays_cs.size(), outcome.summary.total + 1);
    for (std::size_t i = 0; i + 1 < gif.delays_cs.size(); ++i) {
        EXPECT_EQ(gif.delays_cs[i], 25) << "frame " << i;
    }
    EXPECT_EQ(gif.delays_cs.back(), 300);
}

TEST(RenderAnimation, EnlargedAnimationEndsOnTheEnlargedPicture) {
    const RenderOutcome outcome = run_render(options_for("12", "2", OutputKind::gif));
    ASSERT_TRUE(outcome.picture_ready) << outcome.problem;
    constexpr int scale = 3;
    const DecodedGif gif = decode(encoded(outcome, scale));
    // Scale 3 makes the 640 by 480 screen 1920 by 1440.
    EXPECT_EQ(gif.width, 640 * scale);
    EXPECT_EQ(gif.height, 480 * scale);
    ASSERT_FALSE(gif.screens.empty());
    EXPECT_EQ(first_difference(gif.screens.back(), outcome.surface, scale), "none");
}

TEST(RenderAnimation, PictureRunRecordsNoFrames) {
    const RenderOutcome outcome = run_render(options_for("12", "2", OutputKind::png));
    // A PNG run keeps only the final surface and records no animation frames.
    EXPECT_TRUE(outcome.frames.empty());
}

}  // namespace
}  // namespace lapscheme::render
