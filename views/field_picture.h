// The field view as a picture description, 640 by 480 like the screen: the slot currents at
// ωt as bars in their phases' colors, the MMF staircase with its fundamental and the phase
// axes, and the spectrum of the staircase against the winding factors. views_svg writes it;
// the render tool also rasters it for the GIF of a period.
#pragma once

#include "views/field.h"
#include "views/field_look.h"
#include "views/views_picture.h"

namespace lapscheme::views {

inline constexpr double field_picture_width = 640;
inline constexpr double field_picture_height = 480;
// The spectrum shows the orders 1 to this one.
inline constexpr int field_picture_orders = field_look::orders;

// Empty before the pair is entered. The scales are those of the whole winding as the tables
// assign it over a period, so the bars and the staircase grow in a fixed frame while the
// paths are drawn and keep their size as ωt turns.
Picture field_picture(const WindingModel& model, double wt_deg, FieldSides sides);

// The band of the MMF staircase with its heading, the phase axes and their letters, for a
// page that shows the staircase alone.
PicturePart field_staircase_part();
// The smallest text of that band, in the picture's units: the letters of the phase axes.
inline constexpr double field_staircase_smallest_text = 10;

}  // namespace lapscheme::views
