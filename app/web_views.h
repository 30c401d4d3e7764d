// The page's "Views" panel follows the drawing: the record of the run is kept here, and the
// views as they stand are handed to the page as SVG text, with the factor table and the field
// at every instant of its slider as data to draw, and the factors and the winding table as
// CSV for the page's downloads, whenever the screen it shows has changed (at each pause, at
// the end of the drawing). The page cannot call into the program while it is suspended, so
// it is handed each new picture and every number it shows rather than asking for them.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "scheme/scheme_record.h"

namespace lapscheme {

class WebViews : public SchemeRecord {
  public:
    // A new run: the panel empties.
    WebViews();
    void drawn(const RecordEntry& entry) override;

    // True while the run's waits are skipped (opening at a pause, going back or forward):
    // no pause of those is looked at, so their pictures are handed over only now and then.
    void skipping_when(std::function<bool()> skipping) { skipping_ = std::move(skipping); }

  private:
    std::function<bool()> skipping_;
    void hand_over();
    double last_handed_ms_ = -1e9;
};

}  // namespace lapscheme
