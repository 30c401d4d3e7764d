// The characters of --slots and --poles that number entry refused, gathered by prompt, and
// the line that names them for the user, such as "'a' 'b' 'c' were refused at Z=".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lapscheme::render {

struct RefusedKeys {
    std::string prompt;  // as printed, such as " Z="
    std::string keys;    // in the order they were typed
};

// Adds key to the last entry when it is for the same prompt, else starts a new one.
void add_refused_key(std::vector<RefusedKeys>& refused, std::string_view prompt, char key);

// One line without its line feed; a key that does not print shows as an escape ('\t').
std::string refused_keys_message(const RefusedKeys& refused);

}  // namespace lapscheme::render
