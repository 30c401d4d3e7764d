// Reads the command line of lapscheme-render. Every option takes its value either as the
// next argument or after "=" in the same argument. Help and version stand alone, and no
// option may be given twice: a second value would otherwise silently win.
#include "tools/render/render_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

#include "export/indexed_image.h"

namespace lapscheme::render {

namespace {

ParsedCommandLine bad(std::string error) {
    ParsedCommandLine parsed;
    parsed.action = ParsedCommandLine::Action::bad_arguments;
    parsed.error = std::move(error);
    return parsed;
}

std::optional<std::uint64_t> positive_count(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || value == 0) return std::nullopt;
    return value;
}

std::optional<int> count_in(std::string_view text, std::uint64_t lowest, std::uint64_t highest) {
    const auto value = positive_count(text);
    if (!value || *value < lowest || *value > highest) return std::nullopt;
    return static_cast<int>(*value);
}

bool ends_with_case_blind(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    text = text.substr(text.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != ending[i]) return false;
    }
    return true;
}

constexpr int longest_frame_ms = 655350;  // a GIF delay holds at most 65535 hundredths

}  // namespace

ParsedCommandLine parse_render_options(std::span<const std::string_view> args) {
    ParsedCommandLine parsed;
    RenderOptions& options = parsed.options;
    bool have_slots = false;
    bool have_poles = false;
    bool have_out = false;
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

        if (name == "--help" || name == "-h" || name == "--version") {
            if (inline_value) return bad(std::string(name) + " takes no value");
            if (args.size() > 1) {
                return bad(std::string(name) + " stands alone: leave out '" +
                           std::string(args[i == 0 ? 1 : 0]) + "'");
            }
            parsed.action = name == "--version" ? ParsedCommandLine::Action::version
                                                : ParsedCommandLine::Action::help;
            return parsed;
        }

        const bool takes_value = name == "--slots" || name == "--poles" || name == "--out" ||
                                 name == "--stop" || name == "--answer" || name == "--max-steps" ||
                                 name == "--scale" || name == "--frame-ms" || name == "--palette" ||
                                 name == "--paper" || name == "--views" || name == "--factors" ||
                                 name == "--winding-table" || name == "--at-pause";
        if (!takes_value && name != "--summary") {
            return bad("unknown argument '" + std::string(args[i]) + "'");
        }
        if (std::ranges::find(given, name) != given.end()) {
            return bad(std::string(name) + " is given twice; give it once");
        }
        given.push_back(name);
        if (name == "--summary") {
            if (inline_value) return bad("--summary takes no value");
            options.summary = true;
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

        if (name == "--slots") {
            options.slots = value;
            have_slots = true;
        } else if (name == "--poles") {
            options.poles = value;
            have_poles = true;
        } else if (name == "--out") {
            if (value.empty()) return bad("--out needs a file name");
            if (ends_with_case_blind(value, ".png")) {
                options.out_kind = OutputKind::png;
            } else if (ends_with_case_blind(value, ".gif")) {
                options.out_kind = OutputKind::gif;
            } else if (ends_with_case_blind(value, ".svg")) {
                options.out_kind = OutputKind::svg;
            } else if (ends_with_case_blind(value, ".pdf")) {
                options.out_kind = OutputKind::pdf;
            } else {
                return bad("--out must name a .png, .gif, .svg or .pdf file, not '" +
                           std::string(value) + "'");
            }
            options.out_path = value;
            have_out = true;
        } else if (name == "--views" || name == "--factors" || name == "--winding-table") {
            if (value.empty()) return bad(std::string(name) + " needs a file name");
            std::string& path = name == "--views"     ? options.views_path
                                : name == "--factors" ? options.factors_path
                                                      : options.winding_table_path;
            path = value;
        } else if (name == "--stop") {
            if (value == "drawn") {
                options.stop = StopAt::drawn;
            } else if (value == "prompt") {
                options.stop = StopAt::prompt;
            } else {
                return bad("--stop takes 'drawn' or 'prompt', not '" + std::string(value) + "'");
            }
        } else if (name == "--at-pause") {
            options.at_pause = parse_pause_target(value);
            if (!options.at_pause) {
                return bad("--at-pause takes a pause's number (from 1) or 'end', not '" +
                           std::string(value) + "'");
            }
        } else if (name == "--answer") {
            if (value == "yes") {
                options.answer_yes = true;
            } else if (value == "no") {
                options.answer_yes = false;
            } else {
                return bad("--answer takes 'yes' or 'no', not '" + std::string(value) + "'");
            }
        } else if (name == "--palette") {
            if (value == "screen") {
                options.palette = PaletteChoice::screen;
            } else if (value == "light") {
                options.palette = PaletteChoice::light;
            } else {
                return bad("--palette takes 'screen' or 'light', not '" + std::string(value) + "'");
            }
        } else if (name == "--paper") {
            if (value == "a4") {
                options.paper = PaperSize::a4;
            } else if (value == "letter") {
                options.paper = PaperSize::letter;
            } else {
                return bad("--paper takes 'a4' or 'letter', not '" + std::string(value) + "'");
            }
        } else if (name == "--scale") {
            const auto scale = count_in(value, smallest_scale, largest_scale);
            if (!scale) {
                return bad("--scale takes a whole number from 1 to 8, not '" + std::string(value) +
                           "'");
            }
            options.scale = *scale;
        } else if (name == "--frame-ms") {
            const auto frame_ms = count_in(value, 1, longest_frame_ms);
            if (!frame_ms) {
                return bad(
                    "--frame-ms takes a whole number of milliseconds from 1 to 655350, "
                    "not '" +
                    std::string(value) + "'");
            }
            options.frame_ms = *frame_ms;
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
    if (!have_out && !options.wants_views()) {
        return bad("--out is missing (or --views, --factors, --winding-table)");
    }
    if (options.frame_ms && (!have_out || options.out_kind != OutputKind::gif)) {
        return bad("--frame-ms is for an animation: give --out a .gif file");
    }
    if (options.at_pause && options.stop == StopAt::prompt) {
        return bad("--at-pause and --stop prompt ask for two different screens: give one");
    }
    if (options.paper && options.out_kind != OutputKind::pdf) {
        return bad("--paper is for a page: give --out a .pdf file");
    }
    if (options.scale != 1 &&
        (options.out_kind == OutputKind::svg || options.out_kind == OutputKind::pdf)) {
        return bad("--scale is for a PNG or a GIF: an SVG or a PDF is sharp at any size");
    }
    parsed.action = ParsedCommandLine::Action::render;
    return parsed;
}

std::string render_usage(std::string_view program_name) {
    std::string usage = "usage: ";
    usage += program_name;
    usage +=
        " --slots TEXT --poles TEXT --out FILE.png|FILE.gif|FILE.svg|FILE.pdf\n"
        "           [options]\n"
        "       ";
    usage += program_name;
    usage +=
        " --slots TEXT --poles TEXT [--out FILE] --views FILE.svg|--factors FILE.csv|\n"
        "           --winding-table FILE.csv [options]\n"
        "\n"
        "Draws the winding scheme without a window and saves the screen as a 640 by 480\n"
        "PNG with the program's 16 colors, the whole construction as an animated GIF, or\n"
        "the screen as a vector picture (SVG) or a page to print (PDF).\n"
        "TEXT is typed at \" Z=\" and at \" p'=\", each followed by Enter, as keys typed\n"
        "into the window would be; characters the entry refuses are named on stderr.\n"
        "\n"
        "  --slots TEXT      the keys typed for the number of slots\n"
        "  --poles TEXT      the keys typed for the number of poles\n"
        "  --out FILE.png    save the screen as a PNG\n"
        "  --out FILE.gif    save an animated GIF: the screen after the entries, one frame\n"
        "                    for each paced step lasting its pause, then the finished\n"
        "                    scheme for 3 seconds; it loops\n"
        "  --out FILE.svg    save the screen as an SVG picture of 640 by 480: lines,\n"
        "                    circles and text that stay sharp at any size (for slides)\n"
        "  --out FILE.pdf    save the screen on one page, fitted and centred, its text\n"
        "                    selectable and searchable (for print)\n"
        "  --views FILE.svg  save the star of slots, the phase polygons and the table of\n"
        "                    winding factors as one SVG picture\n"
        "  --factors FILE.csv  save the winding factors: order,distribution_factor,\n"
        "                    pitch_factor,winding_factor\n"
        "  --winding-table FILE.csv  save every conductor: slot,layer,phase,sign\n"
        "                    (sign +1 for a cross, current into the page; -1 for a dot)\n"
        "  --palette screen  the screen's colors on black (default)\n"
        "  --palette light   white paper, with inks that read on it, in any of the four\n"
        "  --paper a4|letter the PDF's page, landscape (default a4)\n"
        "  --scale N         enlarge the PNG or GIF N times (1 to 8), pixel by pixel\n"
        "  --frame-ms N      give every paced frame of the GIF N milliseconds\n"
        "  --stop drawn      save once the scheme is complete (default)\n"
        "  --stop prompt     save after the closing prompt has been printed\n"
        "  --at-pause K      save the screen held at the K-th pause (from 1), or with\n"
        "                    'end' the finished scheme; a GIF ends there\n"
        "  --answer yes|no   answer to every failure report (default yes); no ends the\n"
        "                    run at the first report and saves the screen as it is then\n"
        "  --max-steps N     give up after N steps, the rounds of the scheme's loops, each\n"
        "                    paced element one of them (default 100000)\n"
        "  --summary         print the paced steps, the virtual seconds waited and the\n"
        "                    failure reports as one line of JSON\n"
        "  --version         print the version\n"
        "  -h, --help        show this text\n"
        "\n"
        "Every option also takes its value after '=', as in --slots=36.\n";
    return usage;
}

std::string render_version(std::string_view program_name) {
    return std::string(program_name) + " " + LAPSCHEME_VERSION + "\n";
}

}  // namespace lapscheme::render
