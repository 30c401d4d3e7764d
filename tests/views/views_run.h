// A whole run of the program on the headless host with its record, and the winding model
// that the record gives.
#pragma once

#include <string>

#include "scheme/scheme_record.h"
#include "scheme/scheme_run.h"
#include "views/winding_model.h"

namespace lapscheme::testing {

struct ViewsRun : SchemeRun {
    SchemeRecord record;
    ViewsRun(const std::string& slots, const std::string& poles) {
        built->observers.add(record);
        run(slots, poles);
    }
    // With a chosen coil pitch, in slots.
    ViewsRun(const std::string& slots, const std::string& poles, int pitch) {
        scheme.observer = &record;
        scheme.chosen_pitch = pitch;
        run(slots, poles);
    }
    views::WindingModel model() const { return views::build_winding_model(record.entries()); }
};

}  // namespace lapscheme::testing
