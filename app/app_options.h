// The command line of lapscheme, read by a pure function so that its rules are tested
// without a display: what to do, and the keys to type at the two prompts.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "run/option_grammar.h"
#include "run/pause_target.h"

namespace lapscheme::app {

struct AppOptions {
    std::optional<std::string> slots;  // typed at " Z=", then Enter
    std::optional<std::string> poles;  // typed at " p'=", then Enter
    // The coil pitch in slots; one the pair does not allow leaves the full pitch, and says why.
    std::optional<int> pitch;
    bool fullscreen = false;
    // Open the run held at this pause: the waits before it are skipped.
    std::optional<PauseTarget> at_pause;
};

struct AppCommandLine {
    enum class Action { run, help, version, bad_arguments };
    Action action = Action::bad_arguments;
    AppOptions options;
    std::string error;  // for bad_arguments: what was wrong, in one line
};

// The options of lapscheme, each setting its part of into: what the command line reads, the
// usage text prints and the docs describe.
std::vector<OptionSpec> app_option_table(AppOptions& into);

// args excludes the program name.
AppCommandLine parse_app_options(std::span<const std::string_view> args);

// The keys the options type, in order: the slots and the poles, each followed by Enter.
std::string typed_keys(const AppOptions& options);

// The usage text and the version line, each ending in a line feed.
std::string app_usage(std::string_view program_name);
std::string app_version(std::string_view program_name);

}  // namespace lapscheme::app
