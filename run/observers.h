// The record of a run told to every observer that listens to it, in the order they were
// added: the run control first, then whatever the program shows or saves (the page's views,
// the render tool's frames).
#pragma once

#include <vector>

#include "scheme/scheme_record.h"

namespace lapscheme {

class Observers final : public SchemeObserver {
  public:
    void add(SchemeObserver& observer) { observers_.push_back(&observer); }

    void drawn(const RecordEntry& entry) override {
        for (SchemeObserver* observer : observers_) observer->drawn(entry);
    }

  private:
    std::vector<SchemeObserver*> observers_;
};

}  // namespace lapscheme
