#include "app/web_entry.h"

#include <emscripten.h>

#include <variant>

namespace lapscheme {

namespace {

// What the open prompt asks for, the status line's sentence and how it is said: "typing"
// (politely), "prompt" (and a line of the spoken log) or "refusal" (at once, and a line of
// the log).
EM_JS(void, page_show_entry, (const char* asks, const char* said, const char* kind), {
    if (Module.lapschemePage.showEntry) {
        Module.lapschemePage.showEntry(UTF8ToString(asks), UTF8ToString(said), UTF8ToString(kind));
    }
});

const char* kind_name(EntrySaid::Kind kind) {
    switch (kind) {
        case EntrySaid::Kind::prompt:
            return "prompt";
        case EntrySaid::Kind::refusal:
            return "refusal";
        default:
            return "typing";
    }
}

}  // namespace

void WebEntry::entry_changed(std::string_view prompt, std::string_view text) {
    show(words_.changed(prompt, text));
}

void WebEntry::entry_refused(std::string_view prompt, char key) {
    show(words_.key_refused(prompt, key));
}

void WebEntry::drawn(const RecordEntry& entry) {
    if (const auto* refused = std::get_if<PairRefused>(&entry)) {
        show(words_.pair_refused(refused->slot_count, refused->pole_count, refused->reason));
    }
}

void WebEntry::show(const EntrySaid& said) const {
    if (control_.keys_ahead_pending()) return;
    page_show_entry(said.asks.c_str(), said.said.c_str(), kind_name(said.kind));
}

}  // namespace lapscheme
