// Frames handed from the frame thread to the window thread. Three buffers, so that the
// frame thread always has one to fill that is neither shown nor the newest complete frame,
// and neither side ever waits for the other.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace lapscheme {

class FrameSlots {
  public:
    static constexpr int slot_count = 3;
    FrameSlots();

    // Frame thread: a buffer to fill, then publish it as the newest complete frame.
    std::uint32_t* start_fill();
    void publish();

    // Window thread: whether a frame has come since the last take.
    bool has_new_frame() const;
    // Window thread: the newest complete frame, which stays untouched until the next take;
    // nullptr when none has come since the last take.
    const std::uint32_t* take_new_frame();

  private:
    mutable std::mutex mutex_;
    std::array<std::vector<std::uint32_t>, slot_count> buffers_;
    int newest_ = -1;
    int shown_ = -1;
    int filling_ = -1;
    std::atomic<std::uint64_t> published_{0};
    std::uint64_t taken_ = 0;  // window thread only
};

}  // namespace lapscheme
