// The surface's pixels, its changed rows and their conversion into frames, under its lock.
#include "screen/surface/surface.h"

#include <algorithm>
#include <cstring>

#include "screen/surface/palette_convert.h"

namespace lapscheme {

// The count rises in the destructor body, before lock_ is released, so a frame that sees the new
// generation also finds the pixels complete. An edit that wrote nothing leaves the count alone,
// and frames then skip their conversion. The release pairs with generation()'s acquire load.
Surface::Edit::~Edit() {
    if (written_) surface_.generation_.fetch_add(1, std::memory_order_release);
}

void Surface::Edit::put(int x, int y, int color) {
    surface_.pixels_[index(x, y)] = static_cast<std::uint8_t>(color & 15);
    // Each pixel widens the band by its row: a glyph in text row 3 adds pixel rows [32, 48).
    surface_.changed_rows_.add_row(y);
    written_ = true;
}

void Surface::Edit::fill(int color) {
    surface_.pixels_.fill(static_cast<std::uint8_t>(color & 15));
    surface_.changed_rows_ = RowBand::rows(0, screen_height);
    written_ = true;
}

// Expects 0 <= by <= bottom - top. With top 0, bottom 464 and by 16, it moves 448 rows up from row
// 16 and clears rows 448 to 463. memmove is needed because the source and the target overlap.
void Surface::Edit::scroll_up(int top, int bottom, int by, int color) {
    const std::size_t row_bytes = screen_width;
    std::uint8_t* area = surface_.pixels_.data() + index(0, top);
    const auto moved_rows = static_cast<std::size_t>(bottom - top - by);
    std::memmove(area, area + static_cast<std::size_t>(by) * row_bytes, moved_rows * row_bytes);
    std::memset(area + moved_rows * row_bytes, color & 15,
                static_cast<std::size_t>(by) * row_bytes);
    surface_.changed_rows_.add(RowBand::rows(top, bottom));
    written_ = true;
}

void Surface::Edit::restore(const Pixels& copy) {
    for (int y = 0; y < screen_height; ++y) {
        const std::size_t first = index(0, y);
        // Rows are compared before the copy replaces them, so only the rows that differ join the
        // band. written_ is still set when none differ.
        if (std::memcmp(surface_.pixels_.data() + first, copy.data() + first, screen_width) != 0) {
            surface_.changed_rows_.add_row(y);
        }
    }
    surface_.pixels_ = copy;
    written_ = true;
}

std::uint8_t Surface::pixel(int x, int y) const {
    std::lock_guard lock(mutex_);
    return pixels_[static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x)];
}

Pixels Surface::copy() const {
    std::lock_guard lock(mutex_);
    return pixels_;
}

// The band is taken and cleared under the lock, so an edit made after this call lands in the next
// call's band. With changed [32, 48) and stale [0, 16), rows [0, 48) are converted, but only [32,
// 48) is returned, since stale rows are already owed elsewhere.
RowBand Surface::convert_changed_rows(std::uint32_t* frame, RowBand stale) {
    std::lock_guard lock(mutex_);
    const RowBand changed = changed_rows_;
    changed_rows_ = {};
    const RowBand rows = changed.joined(stale).clamped(screen_height);
    if (!rows.empty()) {
        const std::size_t first = static_cast<std::size_t>(rows.top) * screen_width;
        convert_to_rgba(pixels_.data() + first, frame + first,
                        static_cast<std::size_t>(rows.height()) * screen_width);
    }
    return changed;
}

}  // namespace lapscheme
