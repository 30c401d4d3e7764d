// What the page needs beside the views' picture, as one JSON object: the part of the picture
// it shows (the star and the polygons; the table stands under it as a table of the page's
// own) and that table's rows and lines, so that the page never reads them back from the
// picture's text.
#pragma once

#include <string>

#include "views/winding_model.h"

namespace lapscheme::views {

// {"picture": {"top", "bottom"}: the band of the picture the page shows, in its units,
//  "factors": {"rows": [[order, k_d, k_p, k_w] as the picture writes them], "notes": [the
//  lines under the table, then why the pair gives no balanced winding]}}.
std::string page_views_json(const WindingModel& model);

}  // namespace lapscheme::views
