// The page's predict mode, on the program's side: once the pair is accepted, the whole run is
// worked out ahead, the page takes its questions, and the run's number of pauses is kept for
// the words "pause N of M".
#pragma once

#include <cstdint>

#include "scheme/scheme_record.h"

namespace lapscheme {

class WebPredict : public SchemeObserver {
  public:
    void drawn(const RecordEntry& entry) override;
    // The run's number of pauses; 0 before the pair is accepted or for a pair not worked out.
    std::uint64_t pauses() const { return pauses_; }

  private:
    std::uint64_t pauses_ = 0;
};

}  // namespace lapscheme
