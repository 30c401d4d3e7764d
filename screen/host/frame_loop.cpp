// The frame thread's loop.
#include "screen/host/frame_loop.h"

#include <cstdint>
#include <optional>

namespace lapscheme {

void run_frame_loop(FrameRest& rest, Surface& surface, FrameSlots& frames,
                    const std::function<void()>& frame_ready) {
    std::optional<std::uint64_t> converted_generation;
    while (const auto at_look = rest.look()) {
        // Only a changed surface is worth converting: a waiting program costs nothing.
        const std::uint64_t generation = surface.generation();
        const bool changed = generation != converted_generation;
        if (changed) {
            // Only the rows written since the last frame, and those this buffer missed.
            std::uint32_t* buffer = frames.start_fill();
            const RowBand rows = surface.convert_changed_rows(buffer, frames.stale_rows());
            frames.publish(rows);
            converted_generation = generation;
            if (!rows.empty()) frame_ready();
        }
        rest.rest(*at_look);
    }
}

}  // namespace lapscheme
