/*
 * Turns each entry of the run's record into words for the page and keeps the page's scheme table
 * up to date. Sentences build up in a buffer, and slot numbers or conductors mark the table as
 * changed. While the skipping predicate is true, nothing is sent to the page. Otherwise hand_over
 * sends the buffered lines in one call, then sends only the table rows that differ from those last
 * shown.
 */
#include "app/web_words.h"

#include <emscripten.h>

#include <algorithm>
#include <variant>

namespace lapscheme {

namespace {

EM_JS(void, page_words_begin, (), {
    if (Module.lapschemePage.wordsBegin) Module.lapschemePage.wordsBegin();
});

// Sentences one a line; gathered when they came while the waits were skipped.
EM_JS(void, page_words_say, (const char* lines, int gathered), {
    if (Module.lapschemePage.wordsSay)
        Module.lapschemePage.wordsSay(UTF8ToString(lines), gathered != 0);
});

EM_JS(void, page_table_caption, (const char* caption), {
    if (Module.lapschemePage.tableCaption) Module.lapschemePage.tableCaption(UTF8ToString(caption));
});

EM_JS(void, page_table_row, (const char* slot, const char* top, const char* bottom), {
    if (Module.lapschemePage.tableRow) {
        Module.lapschemePage.tableRow(UTF8ToString(slot), UTF8ToString(top), UTF8ToString(bottom));
    }
});

}  // namespace

WebWords::WebWords() { page_words_begin(); }

void WebWords::drawn(const RecordEntry& entry) {
    const std::string sentence = words_.say(entry);
    if (!sentence.empty()) {
        sentences_ += sentence;
        sentences_ += '\n';
    }
    if (std::holds_alternative<ParametersEntered>(entry)) {
        page_table_caption(views::table_caption(words_.model()).c_str());
    }
    if (std::holds_alternative<SlotNumberWritten>(entry) ||
        std::holds_alternative<ConductorDrawn>(entry)) {
        table_changed_ = true;
    }
    const bool skipping = skipping_ && skipping_();
    if (skipping) {
        // Stays true for the rest of a skip, so one sentence that arrives during the skip marks
        // the whole batch handed over later.
        gathered_ = gathered_ || !sentence.empty();
        return;
    }
    // Runs after every entry that is not skipped, so the first entry after a skip also flushes
    // everything gathered during it.
    hand_over(gathered_);
    gathered_ = false;
}

void WebWords::hand_over(bool gathered) {
    if (!sentences_.empty()) {
        sentences_.pop_back();  // the last line's end
        page_words_say(sentences_.c_str(), gathered ? 1 : 0);
        sentences_.clear();
    }
    if (!table_changed_) return;
    table_changed_ = false;
    // Only the rows that changed: a symbol gives a few slots their sign.
    std::vector<views::SchemeTableRow> rows = views::scheme_table(words_.model());
    for (const views::SchemeTableRow& row : rows) {
        // A binary search by slot, which relies on rows_shown_ being sorted by slot. A row with no
        // entry there, or one that differs, is sent.
        const auto shown = std::lower_bound(
            rows_shown_.begin(), rows_shown_.end(), row.slot,
            [](const views::SchemeTableRow& r, double slot) { return r.slot < slot; });
        if (shown != rows_shown_.end() && *shown == row) continue;
        page_table_row(views::plain_number(row.slot).c_str(), views::cell_words(row.top).c_str(),
                       views::cell_words(row.bottom).c_str());
    }
    // The whole new table becomes what the next comparison is made against.
    rows_shown_ = std::move(rows);
}

}  // namespace lapscheme
