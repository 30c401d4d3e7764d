// The page's text alternative follows the drawing: each element of the run's record said in
// words for the page's spoken log, and the rows of "The scheme as a table" handed over as the
// slot numbers and conductor symbols fill them. While the run skips its waits (opening at a
// pause, going back or forward) no element is looked at one by one, so the sentences and rows
// are gathered and handed over once the skip ends.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "scheme/scheme_record.h"
#include "views/element_words.h"
#include "views/scheme_table.h"

namespace lapscheme {

class WebWords : public SchemeObserver {
  public:
    // A new run: the log and the table empty.
    WebWords();
    void drawn(const RecordEntry& entry) override;

    // True while the run's waits are skipped.
    void skipping_when(std::function<bool()> skipping) { skipping_ = std::move(skipping); }

  private:
    void hand_over(bool gathered);

    std::function<bool()> skipping_;
    views::ElementWords words_;
    std::string sentences_;  // not handed over yet, one a line
    bool table_changed_ = false;
    bool gathered_ = false;  // some of the sentences came while the waits were skipped
    std::vector<views::SchemeTableRow> rows_shown_;
};

}  // namespace lapscheme
