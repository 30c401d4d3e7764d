#include "run/entry_words.h"

#include "run/refused_keys.h"
#include "scheme/entry_prompts.h"
#include "screen/text/plain_decimal.h"

namespace lapscheme {

namespace {

// "Z=", "p'=": the prompt as the screen shows it, without the space before it.
std::string_view shown(std::string_view prompt) {
    while (!prompt.empty() && prompt.front() == ' ') prompt.remove_prefix(1);
    return prompt;
}

std::string asks_for(std::string_view prompt) {
    return prompt == poles_prompt ? "the number of poles" : "the number of slots";
}

// "Type the number of poles at p'= and press Enter."
std::string type_words(std::string_view prompt) {
    std::string words =
        "Type " + asks_for(prompt) + " at " + std::string(shown(prompt)) + " and press Enter";
    if (prompt == slots_prompt) {
        words += ", then " + asks_for(poles_prompt) + " at " + std::string(shown(poles_prompt));
    }
    return words + ".";
}

// "Z=36", or "Z= is empty".
std::string holds_words(std::string_view prompt, std::string_view text) {
    if (text.empty()) return std::string(shown(prompt)) + " is empty";
    return std::string(shown(prompt)) + std::string(text);
}

}  // namespace

EntrySaid EntryWords::changed(std::string_view prompt, std::string_view text) {
    const bool opened = prompt != prompt_;
    const std::string last_prompt = prompt_;
    const std::string last_text = text_;
    prompt_ = prompt;
    text_ = text;
    if (opened && !refusal_.empty()) return {asks_for(prompt), refusal_, EntrySaid::Kind::typing};
    refusal_.clear();
    if (!opened) return {asks_for(prompt), holds_words(prompt, text), EntrySaid::Kind::typing};
    // The number just entered, before what the next prompt asks for.
    std::string said;
    if (!last_prompt.empty()) {
        said = last_text.empty() ? std::string(shown(last_prompt)) + " was left empty. "
                                 : holds_words(last_prompt, last_text) + ". ";
    }
    return {asks_for(prompt), said + type_words(prompt), EntrySaid::Kind::prompt};
}

EntrySaid EntryWords::key_refused(std::string_view prompt, char key) {
    const std::string refused = render::refused_keys_message({std::string(prompt), {key}});
    const std::string stays =
        text_.empty() || prompt != prompt_ ? "which is still empty" : "which still reads " + text_;
    return {asks_for(prompt), refused + ", " + stays + ".", EntrySaid::Kind::refusal};
}

EntrySaid EntryWords::pair_refused(double slot_count, double pole_count, std::string_view said) {
    refusal_ = std::string(shown(slots_prompt)) + plain_decimal(static_cast<float>(slot_count)) +
               " and " + std::string(shown(poles_prompt)) +
               plain_decimal(static_cast<float>(pole_count)) + " were refused. " +
               std::string(said);
    return {asks_for(slots_prompt), refusal_, EntrySaid::Kind::refusal};
}

}  // namespace lapscheme
