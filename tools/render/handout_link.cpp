/*
 * Builds the handout link by appending the model's pair and, for short pitch, its coil span to the
 * base address.
 */
#include "tools/render/handout_link.h"

namespace lapscheme::render {

std::string scheme_link(std::string_view base, const views::WindingModel& model) {
    std::string link(base);
    // A base such as "x?a=1" already has a query, so it gets "&slots=…".
    link += link.find('?') == std::string::npos ? '?' : '&';
    link += "slots=" + views::plain_number(model.slot_count) +
            "&poles=" + views::plain_number(model.pole_count) + "&pause=end";
    if (model.short_pitch) link += "&pitch=" + views::plain_number(model.coil_span);
    return link;
}

}  // namespace lapscheme::render
