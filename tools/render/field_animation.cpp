/*
 * Renders the field animation: the field picture is rasterised at successive electrical angles,
 * and each frame is placed at the origin and held for field_animation_frame_ms.
 */
#include "tools/render/field_animation.h"

#include "tools/render/picture_raster.h"
#include "views/field_picture.h"

namespace lapscheme::render {

std::vector<AnimationFrame> field_animation(const views::WindingModel& model, double first_wt_deg,
                                            views::FieldSides sides) {
    std::vector<AnimationFrame> frames;
    for (int i = 0; i < field_animation_frames; ++i) {
        // Angles are not wrapped: starting at 30, the last frame is at 30 + 15 × 23 = 375 degrees.
        const double wt_deg = first_wt_deg + field_animation_step_deg * i;
        frames.push_back({0, 0, raster_picture(views::field_picture(model, wt_deg, sides)),
                          field_animation_frame_ms});
    }
    return frames;
}

}  // namespace lapscheme::render
