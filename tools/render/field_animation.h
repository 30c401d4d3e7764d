// One electrical period of the field as the frames of a GIF for a slide: the field view at
// 24 instants 15 degrees apart, each held a quarter of a second.
#pragma once

#include <vector>

#include "export/animation.h"
#include "views/field.h"

namespace lapscheme::render {

inline constexpr int field_animation_frames = 24;
inline constexpr double field_animation_step_deg = 15;
inline constexpr std::int64_t field_animation_frame_ms = 250;

// From first_wt_deg on; every frame is the whole 640 by 480 picture.
std::vector<AnimationFrame> field_animation(const views::WindingModel& model, double first_wt_deg,
                                            views::FieldSides sides);

}  // namespace lapscheme::render
