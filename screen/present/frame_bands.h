// Which rows each frame buffer lacks, and which rows the window's texture lacks. A frame
// buffer is brought up to date by converting only the rows changed since it was last
// filled; the window uploads only the rows changed in the frames published since it last
// took one, however many it skipped.
#pragma once

#include <array>
#include <cstddef>

#include "screen/surface/row_band.h"

namespace lapscheme {

template <std::size_t slot_count>
class FrameBands {
  public:
    // At first no buffer and no texture holds any row of the surface.
    explicit FrameBands(int height_rows) {
        stale_.fill(RowBand::rows(0, height_rows));
        pending_ = RowBand::rows(0, height_rows);
    }

    // The rows buffer slot lacks besides those changed since the last fill.
    RowBand stale(std::size_t slot) const { return stale_[slot]; }

    // Buffer slot now holds the whole surface; changed are the rows that changed since the
    // previous fill: the other buffers and the texture lack them from now on.
    void filled(std::size_t slot, RowBand changed) {
        for (std::size_t other = 0; other < slot_count; ++other) {
            if (other != slot) stale_[other].add(changed);
        }
        stale_[slot] = {};
        pending_.add(changed);
    }

    // The newest filled buffer became the newest complete frame.
    void published() {
        to_upload_.add(pending_);
        pending_ = {};
    }

    // The window takes the newest complete frame: the rows its texture must upload.
    RowBand take_upload() {
        const RowBand rows = to_upload_;
        to_upload_ = {};
        return rows;
    }

  private:
    std::array<RowBand, slot_count> stale_{};
    RowBand pending_{};    // changed in the buffer being filled, not yet published
    RowBand to_upload_{};  // changed in frames published since the window last took one
};

}  // namespace lapscheme
