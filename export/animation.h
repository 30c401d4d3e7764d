// The construction of a scheme as a list of frames: each frame keeps only the rectangle of
// the screen that changed since the frame before, and how long it is shown.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "export/indexed_image.h"
#include "screen/surface/surface.h"

namespace lapscheme::render {

struct AnimationFrame {
    int left = 0;
    int top = 0;
    IndexedImage part;  // the changed rectangle, at screen size
    std::int64_t delay_ms = 0;
};

// How long the finished scheme stays before the animation starts again.
inline constexpr std::int64_t final_hold_ms = 3000;

class AnimationRecorder {
  public:
    // From at_ms on (virtual time) the screen shows surface; ends the frame before.
    void show(const Pixels& surface, std::int64_t at_ms);
    // Ends the open frame at at_ms, if one is open.
    void end_at(std::int64_t at_ms);
    // The last frame: surface, held for final_hold_ms.
    void finish(const Pixels& surface);

    bool started() const { return !frames_.empty(); }
    const std::vector<AnimationFrame>& frames() const { return frames_; }
    std::vector<AnimationFrame>& frames() { return frames_; }

  private:
    void add(const Pixels& surface, std::int64_t delay_ms);

    std::vector<AnimationFrame> frames_;
    Pixels shown_{};
    std::optional<std::int64_t> open_since_ms_;
};

}  // namespace lapscheme::render
