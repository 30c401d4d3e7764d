// A frame's rectangle is the smallest that holds every pixel that differs from the screen
// of the frame before; an unchanged screen still gives a frame (one pixel), so that every
// pause keeps its own frame and length.
#include "export/animation.h"

#include <algorithm>
#include <cstring>

namespace lapscheme::render {

namespace {

struct Rectangle {
    int left, top, width, height;
};

// Compares the screen_width bytes that start at row y in both screens.
bool rows_equal(const Pixels& a, const Pixels& b, int y) {
    const std::size_t start = static_cast<std::size_t>(y) * screen_width;
    return std::memcmp(a.data() + start, b.data() + start, screen_width) == 0;
}

// Narrows the rectangle row by row: the left scan stops at the current left and the right scan at
// the current right, since only a column beyond them can widen it. For example, row 5 differing at
// x 10 to 20 and row 6 at x 3 to 12 give left 3, right 20, width 18.
Rectangle changed_rectangle(const Pixels& before, const Pixels& after) {
    int top = 0;
    while (top < screen_height && rows_equal(before, after, top)) ++top;
    // The one pixel of an unchanged screen sits at the top left.
    if (top == screen_height) return {0, 0, 1, 1};
    int bottom = screen_height - 1;
    while (rows_equal(before, after, bottom)) --bottom;
    int left = screen_width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * screen_width;
        for (int x = 0; x < left; ++x) {
            if (before[row + static_cast<std::size_t>(x)] !=
                after[row + static_cast<std::size_t>(x)]) {
                left = x;
                break;
            }
        }
        for (int x = screen_width - 1; x > right; --x) {
            if (before[row + static_cast<std::size_t>(x)] !=
                after[row + static_cast<std::size_t>(x)]) {
                right = x;
                break;
            }
        }
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

// The first frame has nothing before it and takes the whole screen. shown_ is replaced afterwards,
// so the next frame is compared with this one.
void AnimationRecorder::add(const Pixels& surface, std::int64_t delay_ms) {
    const Rectangle changed = frames_.empty() ? Rectangle{0, 0, screen_width, screen_height}
                                              : changed_rectangle(shown_, surface);
    AnimationFrame frame;
    frame.left = changed.left;
    frame.top = changed.top;
    frame.part =
        enlarged_part(surface, changed.left, changed.top, changed.width, changed.height, 1);
    frame.delay_ms = delay_ms;
    frames_.push_back(std::move(frame));
    shown_ = surface;
}

// The new frame's delay starts at 0 and is set by the next end_at. For example, show at 100 and
// then show at 350 give the first frame 250 ms.
void AnimationRecorder::show(const Pixels& surface, std::int64_t at_ms) {
    end_at(at_ms);
    add(surface, 0);
    open_since_ms_ = at_ms;
}

// Does nothing when no frame is open, so a second call is harmless.
void AnimationRecorder::end_at(std::int64_t at_ms) {
    if (!open_since_ms_) return;
    frames_.back().delay_ms = at_ms - *open_since_ms_;
    open_since_ms_.reset();
}

// Closes no open frame: that frame's delay stays 0 unless end_at ran first.
void AnimationRecorder::finish(const Pixels& surface) { add(surface, final_hold_ms); }

}  // namespace lapscheme::render
