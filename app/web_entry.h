// The page's words for parameter entry: each prompt that opens, what is typed at it, a key it
// refuses and a pair the program refuses, handed to the page for its status line, its spoken
// log and the screen's name. What the keys given before the run (a link's, those replayed when
// going back) do at the prompts is not said: it is no news to the user.
#pragma once

#include <string_view>

#include "run/entry_words.h"
#include "run/run_control.h"
#include "scheme/scheme_record.h"
#include "screen/host/web_host.h"

namespace lapscheme {

class WebEntry final : public SchemeObserver, public WebHost::EntryListener {
  public:
    explicit WebEntry(const RunControl& control) : control_(control) {}

    // From the web host, as number entry tells it.
    void entry_changed(std::string_view prompt, std::string_view text) override;
    void entry_refused(std::string_view prompt, char key) override;
    // A refused pair, from the record.
    void drawn(const RecordEntry& entry) override;

  private:
    void show(const EntrySaid& said) const;

    const RunControl& control_;
    EntryWords words_;
};

}  // namespace lapscheme
