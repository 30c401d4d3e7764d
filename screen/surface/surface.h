// The 640 by 480 screen of 16 colors that the text cells, the number entry and the lines and
// circles draw on, with its sizes and palette. The surface owns its pixels, the band of rows
// changed since the last frame and a count of changes, all under one lock of its own, so the
// frame thread can read it while the program thread draws.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "screen/surface/drawing_record.h"
#include "screen/surface/row_band.h"

namespace lapscheme {

inline constexpr int screen_width = 640;
inline constexpr int screen_height = 480;
inline constexpr int text_rows = 30;
inline constexpr int text_columns = 80;
inline constexpr int cell_width = 8;
inline constexpr int cell_height = 16;

// One palette index per pixel, row by row from the top left: a copy of the surface.
using Pixels = std::array<std::uint8_t, screen_width * screen_height>;

// The standard 16-color VGA text palette, as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> palette_rgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// How the window shows the 640 by 480 frame when its size differs.
enum class Scaling { none, stretch, smooth };

class Surface {
  public:
    // Every write goes through an Edit, which holds the surface's lock while it lives: one
    // glyph, one line or one scroll is written as a whole before a frame can take it. Its
    // end counts one change of the surface when it wrote anything.
    class Edit {
      public:
        explicit Edit(Surface& surface) : surface_(surface), lock_(surface.mutex_) {}
        ~Edit();
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;

        std::uint8_t at(int x, int y) const { return surface_.pixels_[index(x, y)]; }
        // Sets the pixel at x, y (on the surface) to color & 15.
        void put(int x, int y, int color);
        // Every pixel to color & 15.
        void fill(int color);
        // Moves pixel rows [top + by, bottom) up by `by` rows and sets the `by` rows above
        // bottom to color: a text area scrolled by one text row.
        void scroll_up(int top, int bottom, int by, int color);
        // Puts a copy taken earlier back; only the rows that differ count as changed.
        void restore(const Pixels& copy);
        // Tells the surface's drawing observer, if any, what the pixels written by this
        // edit were: a line, a glyph, a scroll...
        void drawn(const DrawingOperation& operation) {
            if (surface_.observer_ != nullptr) surface_.observer_->drawn(operation);
        }

      private:
        static std::size_t index(int x, int y) {
            return static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x);
        }
        Surface& surface_;
        std::lock_guard<std::mutex> lock_;
        bool written_ = false;
    };

    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    Edit edit() { return Edit(*this); }

    // From now on every drawing operation is also told to observer (nullptr: to nobody), on
    // the drawing thread under the surface's lock, so it must not touch the surface. Without
    // an observer a drawing operation pays one test of a pointer.
    void observe_drawing(DrawingObserver* observer) { observer_ = observer; }

    std::uint8_t pixel(int x, int y) const;
    Pixels copy() const;

    // Counts the edits that wrote pixels, so frames are converted only when something
    // changed.
    std::uint64_t generation() const { return generation_.load(std::memory_order_acquire); }

    // Frame thread: brings a 640 * 480 frame of pixels in rgba_pixel's byte order up to
    // date. Converts the rows changed since the last call, and also the rows in stale (those
    // the frame missed while other frames took the changes). Returns the rows changed since
    // the last call, which every other frame and the window's texture still lack.
    RowBand convert_changed_rows(std::uint32_t* frame, RowBand stale);

  private:
    mutable std::mutex mutex_;
    Pixels pixels_{};
    // Rows written since the frame thread last converted; at first no frame holds any row.
    RowBand changed_rows_ = RowBand::rows(0, screen_height);
    std::atomic<std::uint64_t> generation_{0};
    DrawingObserver* observer_ = nullptr;
};

}  // namespace lapscheme
