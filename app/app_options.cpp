// Reads the command line of lapscheme. A value follows its option as the next argument or
// after "=". The poles can only be typed once the slots are, so --poles needs --slots. Help
// and version stand alone, and no option may be given twice: a second value would otherwise
// silently win.
#include "app/app_options.h"

#include <algorithm>
#include <vector>

namespace lapscheme::app {

namespace {

AppCommandLine bad(std::string error) {
    AppCommandLine parsed;
    parsed.error = std::move(error);
    return parsed;
}

}  // namespace

AppCommandLine parse_app_options(std::span<const std::string_view> args) {
    AppCommandLine parsed;
    AppOptions& options = parsed.options;
    std::vector<std::string_view> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> inline_value;
        if (name.starts_with("--")) {
            if (const auto equals = name.find('='); equals != std::string_view::npos) {
                inline_value = name.substr(equals + 1);
                name = name.substr(0, equals);
            }
        }
        const bool is_flag =
            name == "-h" || name == "--help" || name == "--version" || name == "--fullscreen";
        if (is_flag && inline_value) return bad(std::string(name) + " takes no value");
        if (name == "-h" || name == "--help" || name == "--version") {
            if (args.size() > 1) {
                return bad(std::string(name) + " stands alone: leave out '" +
                           std::string(args[i == 0 ? 1 : 0]) + "'");
            }
            parsed.action = name == "--version" ? AppCommandLine::Action::version
                                                : AppCommandLine::Action::help;
            return parsed;
        }
        if (name != "--fullscreen" && name != "--slots" && name != "--poles" &&
            name != "--at-pause") {
            return bad("unknown argument '" + std::string(args[i]) + "'");
        }
        if (std::ranges::find(given, name) != given.end()) {
            return bad(std::string(name) + " is given twice; give it once");
        }
        given.push_back(name);
        if (name == "--fullscreen") {
            options.fullscreen = true;
            continue;
        }
        std::string_view value;
        if (inline_value) {
            value = *inline_value;
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return bad(std::string(name) + " needs a value");
        }
        if (name == "--at-pause") {
            options.at_pause = parse_pause_target(value);
            if (!options.at_pause) {
                return bad("--at-pause takes a pause's number (from 1) or 'end', not '" +
                           std::string(value) + "'");
            }
            continue;
        }
        (name == "--slots" ? options.slots : options.poles) = std::string(value);
    }
    if (options.poles && !options.slots) {
        return bad("--poles needs --slots: the poles are typed after the slots");
    }
    parsed.action = AppCommandLine::Action::run;
    return parsed;
}

std::string typed_keys(const AppOptions& options) {
    std::string keys;
    if (options.slots) keys += *options.slots + "\r";
    if (options.poles) keys += *options.poles + "\r";
    return keys;
}

std::string app_usage(std::string_view program_name) {
    std::string usage = "usage: ";
    usage += program_name;
    usage +=
        " [--slots TEXT [--poles TEXT]] [--at-pause K|end] [--fullscreen]\n"
        "\n"
        "Draws the winding scheme of a three-phase, two-layer, full-pitch lap winding,\n"
        "element by element, in a window. Type the number of slots at \" Z=\" and the\n"
        "number of poles at \" p'=\"; while it draws, + halves and - doubles the pause.\n"
        "Pause holds the drawing; then the Right arrow goes one element further and any\n"
        "other key resumes it.\n"
        "\n"
        "  --slots TEXT   type TEXT and Enter at \" Z=\" as keys\n"
        "  --poles TEXT   type TEXT and Enter at \" p'=\" as keys (after --slots)\n"
        "  --at-pause K   skip the waits up to the K-th pause (from 1) and hold the run\n"
        "                 there as Pause does, or with 'end' at the finished scheme\n"
        "  --fullscreen   start full screen: the picture at 4:3, centred, black around it\n"
        "  --version      print the version\n"
        "  -h, --help     show this text\n"
        "\n"
        "Every option with a value also takes it after '=', as in --slots=36.\n";
    return usage;
}

std::string app_version(std::string_view program_name) {
    return std::string(program_name) + " " + LAPSCHEME_VERSION + "\n";
}

}  // namespace lapscheme::app
