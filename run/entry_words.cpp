/*
 * Turns the entry's events into sentences for a reader: changed hears each state of the entry,
 * key_refused a refused key, and pair_refused a refused pair. prompt_ and text_ keep the last
 * prompt and text that changed heard, so the next call can tell a newly opened prompt from typing
 * at the same one and name what was entered at the one before; key_refused reads text_ too.
 * pair_refused keeps its sentence in refusal_, which each newly opened prompt repeats in place of
 * its own words, until typing at a prompt clears it.
 */
#include "run/entry_words.h"

#include "scheme/entry_prompts.h"
#include "screen/text/plain_decimal.h"

namespace lapscheme {

namespace {

// "Z=", "p'=": the prompt as the screen shows it, without the space before it.
std::string_view shown(std::string_view prompt) {
    return prompt.substr(prompt.find_first_not_of(" "));
}

std::string asks_for(std::string_view prompt) {
    // Any prompt other than poles_prompt is taken for the slots prompt.
    return prompt == poles_prompt ? "the number of poles" : "the number of slots";
}

// "Z=36", or "Z= is empty".
std::string holds_words(std::string_view prompt, std::string_view text) {
    std::string words(shown(prompt));
    return text.empty() ? words.append(" is empty") : words.append(text);
}

// 'a', or Tab: a key as a reader hears it named.
std::string key_words(char key) {
    if (key == '\t') return "Tab";
    if (key < ' ' || key > '~') return "a control key";
    return std::string("'").append(1, key).append("'");
}

}  // namespace

EntrySaid EntryWords::changed(std::string_view prompt, std::string_view text) {
    EntrySaid said{asks_for(prompt), {}, EntrySaid::Kind::typing};
    // At the first call prompt_ is empty, so any non-empty prompt counts as opened and, with no
    // prompt before it, gets only the instruction.
    const bool opened = prompt != prompt_;
    if (!opened) {
        refusal_.clear();
        said.said = holds_words(prompt, text);
    } else if (!refusal_.empty()) {
        said.said = refusal_;
        said.kind = EntrySaid::Kind::refusal;
    } else {
        // The number just entered, before what the next prompt asks for.
        if (!prompt_.empty()) {
            said.said = text_.empty() ? std::string(shown(prompt_)).append(" was left empty")
                                      : holds_words(prompt_, text_);
            said.said.append(". ");
        }
        said.said.append("Type ").append(said.asks).append(" at ").append(shown(prompt));
        said.said.append(" and press Enter");
        // The slots prompt also names the prompt after it: "Type the number of slots at Z= and
        // press Enter, then the number of poles at p'=."
        if (prompt == slots_prompt) {
            said.said.append(", then ").append(asks_for(poles_prompt)).append(" at ");
            said.said.append(shown(poles_prompt));
        }
        said.said.append(".");
        said.kind = EntrySaid::Kind::prompt;
    }
    prompt_ = prompt;
    text_ = text;
    return said;
}

EntrySaid EntryWords::key_refused(std::string_view prompt, char key) {
    EntrySaid said{asks_for(prompt), key_words(key), EntrySaid::Kind::refusal};
    said.said.append(" was refused at ").append(shown(prompt));
    if (text_.empty()) return said.said.append(", which is still empty."), said;
    said.said.append(", which still reads ").append(text_).append(".");
    return said;
}

EntrySaid EntryWords::pair_refused(double slot_count, double pole_count, std::string_view reason) {
    refusal_ = shown(slots_prompt);
    refusal_.append(plain_decimal(static_cast<float>(slot_count))).append(" and ");
    refusal_.append(shown(poles_prompt)).append(plain_decimal(static_cast<float>(pole_count)));
    refusal_.append(" were refused. ").append(reason).append(" ").append(both_again);
    return {asks_for(slots_prompt), refusal_, EntrySaid::Kind::refusal};
}

}  // namespace lapscheme
