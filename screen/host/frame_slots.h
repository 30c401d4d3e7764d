// Frames handed from the frame thread to the window thread. Three buffers, so that the
// frame thread always has one to fill that is neither shown nor the newest complete frame,
// and neither side ever waits for the other. Each buffer is brought up to date by its
// missing rows only, and the window learns which rows its texture lacks.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "screen/present/frame_bands.h"
#include "screen/surface/row_band.h"
#include "screen/surface/surface.h"

namespace lapscheme {

class FrameSlots {
  public:
    static constexpr int slot_count = 3;
    FrameSlots();

    // Frame thread: a buffer to fill, then publish it as the newest complete frame.
    std::uint32_t* start_fill();
    // Frame thread: the rows the buffer being filled lacks besides the surface's new ones.
    RowBand stale_rows() const;
    // changed_rows: the rows that changed since the previous fill (the whole frame unless
    // told otherwise); the other buffers and the window's texture lack them from now on.
    void publish(RowBand changed_rows = RowBand::rows(0, screen_height));

    // Window thread: whether a frame has come since the last take.
    bool has_new_frame() const;
    // Window thread: the newest complete frame, which stays untouched until the next take;
    // nullptr when none has come since the last take.
    const std::uint32_t* take_new_frame();
    // The same, and the rows that changed in the frames published since the last take:
    // the rows a texture holding the frame taken before must upload.
    const std::uint32_t* take_new_frame(RowBand& new_rows);

  private:
    mutable std::mutex mutex_;
    std::array<std::vector<std::uint32_t>, slot_count> buffers_;
    int newest_ = -1;
    int shown_ = -1;
    int filling_ = -1;
    FrameBands<slot_count> bands_;
    std::atomic<std::uint64_t> published_{0};
    std::uint64_t taken_ = 0;  // window thread only
};

}  // namespace lapscheme
