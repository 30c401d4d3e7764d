// Names refused keys the way a C string would write them, so a tab or an Enter typed by
// mistake is visible in the message.
#include "run/refused_keys.h"

#include <cstdio>

namespace lapscheme::render {

namespace {

std::string quoted(char key) {
    switch (key) {
        case '\t':
            return "'\\t'";
        case '\'':
            return "'\\''";
        case '\\':
            return "'\\\\'";
        default:
            break;
    }
    const auto code = static_cast<unsigned char>(key);
    if (code < 0x20 || code >= 0x7F) {
        char text[8];
        std::snprintf(text, sizeof text, "'\\x%02X'", code);
        return text;
    }
    return std::string("'") + key + "'";
}

std::string_view trimmed(std::string_view prompt) {
    while (!prompt.empty() && prompt.front() == ' ') prompt.remove_prefix(1);
    return prompt;
}

}  // namespace

void add_refused_key(std::vector<RefusedKeys>& refused, std::string_view prompt, char key) {
    if (refused.empty() || refused.back().prompt != prompt) {
        refused.push_back(RefusedKeys{std::string(prompt), {}});
    }
    refused.back().keys.push_back(key);
}

std::string refused_keys_message(const RefusedKeys& refused) {
    std::string message;
    for (const char key : refused.keys) message += quoted(key) + " ";
    message += refused.keys.size() == 1 ? "was" : "were";
    message += " refused at ";
    message += trimmed(refused.prompt);
    return message;
}

}  // namespace lapscheme::render
