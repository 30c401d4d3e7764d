// Reads the command line of lapscheme-render. Every option takes its value either as the
// next argument or after "=" in the same argument.
#include "tools/render_options.h"

#include <charconv>
#include <optional>

namespace lapscheme::render {

namespace {

// Returns a fresh result, so options read before the error are not carried along; only the action
// and the message are set.
ParsedCommandLine bad(std::string error) {
    ParsedCommandLine parsed;
    parsed.action = ParsedCommandLine::Action::bad_arguments;
    parsed.error = std::move(error);
    return parsed;
}

// Accepts only digits that fill the whole text. "", "12x" and "0" fail. A sign fails too ("-1",
// "+5"), since from_chars takes neither for an unsigned type. A number too large for 64 bits fails
// through the error code.
std::optional<std::uint64_t> positive_count(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || value == 0) return std::nullopt;
    return value;
}

}  // namespace

// Reads the arguments once, left to right, and a later copy of an option overwrites an earlier
// one. The three required options are checked only after every argument is read, so the first one
// missing in the order slots, poles, out is the one reported.
ParsedCommandLine parse_render_options(std::span<const std::string_view> args) {
    ParsedCommandLine parsed;
    RenderOptions& options = parsed.options;
    bool have_slots = false;
    bool have_poles = false;
    bool have_out = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> inline_value;
        // Only a long option is split, at its first "=": "--slots=36" gives "36", "--slots=" an
        // empty value, while "-h=1" stays whole and is refused as unknown.
        if (name.starts_with("--")) {
            if (const auto equals = name.find('='); equals != std::string_view::npos) {
                inline_value = name.substr(equals + 1);
                name = name.substr(0, equals);
            }
        }

        // Help ends parsing at once, even with required options still missing, but only if no
        // earlier argument has already failed.
        if (name == "--help" || name == "-h") {
            if (inline_value) return bad("--help takes no value");
            parsed.action = ParsedCommandLine::Action::help;
            return parsed;
        }
        if (name == "--summary") {
            if (inline_value) return bad("--summary takes no value");
            options.summary = true;
            continue;
        }

        const bool takes_value = name == "--slots" || name == "--poles" || name == "--out" ||
                                 name == "--stop" || name == "--answer" || name == "--max-steps";
        if (!takes_value) {
            // The message quotes the argument as given, including any "=" part.
            return bad("unknown argument '" + std::string(args[i]) + "'");
        }
        std::string_view value;
        if (inline_value) {
            value = *inline_value;
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return bad(std::string(name) + " needs a value");
        }

        if (name == "--slots") {
            // The slots and poles text is stored unchecked, even when empty, because it is typed
            // at the prompts as keys would be.
            options.slots = value;
            have_slots = true;
        } else if (name == "--poles") {
            options.poles = value;
            have_poles = true;
        } else if (name == "--out") {
            // Unlike the slots and poles text, an empty file name is refused.
            if (value.empty()) return bad("--out needs a file name");
            options.out_path = value;
            have_out = true;
        } else if (name == "--stop") {
            if (value == "drawn") {
                options.stop = StopAt::drawn;
            } else if (value == "prompt") {
                options.stop = StopAt::prompt;
            } else {
                return bad("--stop takes 'drawn' or 'prompt', not '" + std::string(value) + "'");
            }
        } else if (name == "--answer") {
            if (value == "yes") {
                options.answer_yes = true;
            } else if (value == "no") {
                options.answer_yes = false;
            } else {
                return bad("--answer takes 'yes' or 'no', not '" + std::string(value) + "'");
            }
        } else {  // --max-steps
            const auto count = positive_count(value);
            if (!count) {
                return bad("--max-steps takes a whole number of at least 1, not '" +
                           std::string(value) + "'");
            }
            options.max_steps = *count;
        }
    }

    if (!have_slots) return bad("--slots is missing");
    if (!have_poles) return bad("--poles is missing");
    if (!have_out) return bad("--out is missing");
    parsed.action = ParsedCommandLine::Action::render;
    return parsed;
}

// The defaults this text names are not set here; an absent option leaves its field as
// RenderOptions starts it.
std::string render_usage(std::string_view program_name) {
    std::string usage = "usage: ";
    usage += program_name;
    usage +=
        " --slots TEXT --poles TEXT --out FILE.png [options]\n"
        "\n"
        "Draws the winding scheme without a window and saves the screen as a 640 by 480\n"
        "PNG with the program's 16 colors. TEXT is typed at \" Z=\" and at \" p'=\", each\n"
        "followed by Enter, as keys typed into the window would be.\n"
        "\n"
        "  --slots TEXT      the keys typed for the number of slots\n"
        "  --poles TEXT      the keys typed for the number of poles\n"
        "  --out FILE.png    where the picture is saved\n"
        "  --stop drawn      save once the scheme is complete (default)\n"
        "  --stop prompt     save after the closing prompt has been printed\n"
        "  --answer yes|no   answer to every failure report (default yes); no ends the\n"
        "                    run at the first report and saves the screen as it is then\n"
        "  --max-steps N     give up after N steps, the rounds of the scheme's loops, each\n"
        "                    paced element one of them (default 100000)\n"
        "  --summary         print the paced steps, the virtual seconds waited and the\n"
        "                    failure reports as one line of JSON\n"
        "  --help            show this text\n"
        "\n"
        "Every option also takes its value after '=', as in --slots=36.\n";
    return usage;
}

}  // namespace lapscheme::render
