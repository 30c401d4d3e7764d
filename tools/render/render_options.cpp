// The options of lapscheme-render as one table, read by the shared option grammar, and what
// they require of each other once all are read.
#include "tools/render/render_options.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "export/indexed_image.h"
#include "views/field.h"

namespace lapscheme::render {

namespace {

// A ParsedCommandLine carrying only the message; its action keeps its default, bad_arguments, and
// any options read so far are dropped.
ParsedCommandLine bad(std::string error) {
    ParsedCommandLine parsed;
    parsed.error = std::move(error);
    return parsed;
}

// Where the help of the usage text begins on each option line.
constexpr std::size_t help_column = 20;

constexpr int longest_frame_ms = 655350;  // a GIF delay holds at most 65535 hundredths

// Accepts only plain decimal digits making a value of at least 1. A sign, spaces, trailing text
// such as "12x", an overflowing value or "0" all give nullopt. Leading zeros pass, so "007" reads
// as 7.
std::optional<std::uint64_t> positive_count(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || value == 0) return std::nullopt;
    return value;
}

// The bounds are inclusive, so count_in("8", 1, 8) gives 8 and "9" gives nullopt. The cast to int
// is sound only because every highest passed here fits in an int, as 655350 does.
std::optional<int> count_in(std::string_view text, std::uint64_t lowest, std::uint64_t highest) {
    const auto value = positive_count(text);
    if (!value || *value < lowest || *value > highest) return std::nullopt;
    return static_cast<int>(*value);
}

// Only the text is lowered, so the ending must be given in lower case. Thus "Scheme.GIF" ends with
// ".gif", but nothing ends with ".GIF". An ending longer than the text never matches.
bool ends_with_case_blind(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    text = text.substr(text.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != ending[i]) return false;
    }
    return true;
}

// The kind comes from the extension alone, in any case. A name with no known extension, such as
// "out.jpeg" or a bare "png", gives nullopt, which each caller turns into its own message.
std::optional<OutputKind> output_kind_of(std::string_view path) {
    if (ends_with_case_blind(path, ".png")) return OutputKind::png;
    if (ends_with_case_blind(path, ".gif")) return OutputKind::gif;
    if (ends_with_case_blind(path, ".svg")) return OutputKind::svg;
    if (ends_with_case_blind(path, ".pdf")) return OutputKind::pdf;
    return std::nullopt;
}

// A finite number of degrees, taken into 0 to 360.
std::optional<double> angle_deg(std::string_view text) {
    // from_chars reads "inf" and "nan" as doubles, so the isfinite check is what refuses them. A
    // leading '+' or trailing text such as "45deg" fails through error or stop.
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return views::wrapped_angle_deg(value);
}

// An address a browser opens: http or https, a host, and nothing a document or a QR code
// would carry wrongly (white space, control characters, a fragment before the query).
bool is_web_address(std::string_view text) {
    const auto starts_with_case_blind = [text](std::string_view start) {
        return text.size() >= start.size() &&
               ends_with_case_blind(text.substr(0, start.size()), start);
    };
    std::string_view rest;
    if (starts_with_case_blind("http://")) {
        rest = text.substr(7);
    } else if (starts_with_case_blind("https://")) {
        rest = text.substr(8);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/' || rest.front() == '?') return false;
    for (const char c : rest) {
        const auto byte = static_cast<unsigned char>(c);
        // byte <= ' ' refuses space and every control character, and byte >= 127 refuses DEL and
        // every non-ASCII byte. So a host written in UTF-8 is refused as well.
        if (byte <= ' ' || byte >= 127 || c == '#' || c == '"' || c == '<' || c == '>' ||
            c == '\\') {
            return false;
        }
    }
    return true;
}

// An option that names a picture to write: an SVG, a PDF or a PNG, by its extension.
std::function<std::string(std::string_view)> picture_file(std::string_view name, std::string& into,
                                                          PictureKind& kind) {
    // The returned function writes through references into the RenderOptions it was made for, so
    // it must not be called after that object is gone. An empty returned string means the value
    // was accepted. A refused value changes neither kind nor into, and a .gif is refused here even
    // though output_kind_of knows it.
    return [name, &into, &kind](std::string_view value) {
        if (value.empty()) return std::string(name) + " needs a file name";
        const auto out_kind = output_kind_of(value);
        if (out_kind == OutputKind::svg) {
            kind = PictureKind::svg;
        } else if (out_kind == OutputKind::pdf) {
            kind = PictureKind::pdf;
        } else if (out_kind == OutputKind::png) {
            kind = PictureKind::png;
        } else {
            return std::string(name) + " writes a .svg, .pdf or .png file, not '" +
                   std::string(value) + "'";
        }
        into = value;
        return std::string();
    };
}

// An option that names a file to write.
std::function<std::string(std::string_view)> file_path(std::string_view name, std::string& into) {
    // Any non-empty name is kept, whatever its extension; the FILE.csv shown in the table's
    // argument is not checked.
    return [name, &into](std::string_view value) {
        if (value.empty()) return std::string(name) + " needs a file name";
        into = value;
        return std::string();
    };
}

}  // namespace

// Every apply writes into into by reference, so the table is only good while into lives.
// parse_render_options binds it to the result it returns, and render_usage binds it to a throwaway
// object.
std::vector<OptionSpec> render_option_table(RenderOptions& into) {
    return {
        {.name = "--slots",
         .argument = "TEXT",
         .help = {{"", "the keys typed for the number of slots"}},
         .apply = keep_text(into.slots)},
        {.name = "--poles",
         .argument = "TEXT",
         .help = {{"", "the keys typed for the number of poles"}},
         .apply = keep_text(into.poles)},
        {.name = "--pitch",
         .argument = "Y",
         .help = {{"",
                   "make each coil Y slots long: the pole pitch (full pitch) or\n"
                   "shorter by less than a phase belt; a pitch the pair does\n"
                   "not allow saves nothing and names the pitches it allows"}},
         .apply = keep_count("--pitch", into.pitch)},
        {.name = "--out",
         .argument = "FILE",
         .help = {{"FILE.png", "save the screen as a PNG"},
                  {"FILE.gif",
                   "save an animated GIF: the screen after the entries, one frame\n"
                   "for each paced step lasting its pause, then the finished\n"
                   "scheme for 3 seconds; it loops"},
                  {"FILE.svg",
                   "save the screen as an SVG picture of 640 by 480: lines,\n"
                   "circles and text that stay sharp at any size (for slides)"},
                  {"FILE.pdf",
                   "save the screen on one page, fitted and centred, its text\n"
                   "selectable and searchable (for print)"}},
         .apply =
             [&into](std::string_view value) {
                 // Unlike picture_file, --out accepts all four kinds. The kind and the path are
                 // set together, so out_kind always describes out_path.
                 if (value.empty()) return std::string("--out needs a file name");
                 const auto kind = output_kind_of(value);
                 if (!kind) {
                     return "--out must name a .png, .gif, .svg or .pdf file, not '" +
                            std::string(value) + "'";
                 }
                 into.out_kind = *kind;
                 into.out_path = value;
                 return std::string();
             }},
        {.name = "--views",
         .argument = "FILE",
         .help = {{"FILE.svg",
                   "save the star of slots, the phase polygons and the table of\n"
                   "winding factors as one SVG picture"},
                  {"FILE.pdf", "the same as a page of that size, drawn with cairo"},
                  {"FILE.png", "the same as a PNG, 800 pixels wide"}},
         .apply = picture_file("--views", into.views_path, into.views_kind)},
        {.name = "--factors",
         .argument = "FILE.csv",
         .help = {{"",
                   "save the winding factors: order,distribution_factor,\n"
                   "pitch_factor,winding_factor"}},
         .apply = file_path("--factors", into.factors_path)},
        {.name = "--winding-table",
         .argument = "FILE.csv",
         .help = {{"",
                   "save every conductor: slot,layer,phase,sign\n"
                   "(sign +1 for a cross, current into the page; -1 for a dot)"}},
         .apply = file_path("--winding-table", into.winding_table_path)},
        {.name = "--field",
         .argument = "FILE",
         .help = {{"FILE.svg",
                   "save the field at --wt: the slot currents, the MMF staircase\n"
                   "with its working wave and the phase axes, and its spectrum"},
                  {"FILE.pdf", "the same as a page of that size, drawn with cairo"},
                  {"FILE.png", "the same as a PNG, 1280 by 960 pixels"}},
         .apply = picture_file("--field", into.field_path, into.field_kind)},
        {.name = "--field-table",
         .argument = "FILE.csv",
         .help = {{"", "save the slots at --wt: slot,ampere_conductors,mmf"}},
         .apply = file_path("--field-table", into.field_table_path)},
        {.name = "--spectrum",
         .argument = "FILE.csv",
         .help = {{"",
                   "save the staircase's orders 1 to 49 at --wt:\n"
                   "order,amplitude,relative_amplitude"}},
         .apply = file_path("--spectrum", into.spectrum_path)},
        {.name = "--field-gif",
         .argument = "FILE.gif",
         .help = {{"",
                   "save one period of the field from --wt, 24 frames of\n"
                   "15 degrees, for a slide"}},
         .apply = file_path("--field-gif", into.field_gif_path)},
        {.name = "--wt",
         .argument = "DEG",
         .help = {{"", "the electrical angle of the currents for the field (default 0)"}},
         .apply =
             [&into](std::string_view value) {
                 // The stored angle is the wrapped one, which the header's field comment expects
                 // to lie from 0 up to 360.
                 const auto angle = angle_deg(value);
                 if (!angle) {
                     return "--wt takes an angle in degrees, a finite number such as 45 or "
                            "-7.5, not '" +
                            std::string(value) + "'";
                 }
                 into.wt_deg = *angle;
                 return std::string();
             }},
        {.name = "--handout",
         .argument = "FILE.pdf",
         .help = {{"",
                   "save one landscape page (A4, or --paper letter) to hand out:\n"
                   "the finished scheme in light inks, a legend of its marks, the\n"
                   "phase and current of every conductor as a table, the pair in\n"
                   "numbers, the star of slots, the winding factors and the MMF\n"
                   "staircase at wt = 0"}},
         .apply =
             [&into](std::string_view value) {
                 // Only a .pdf name is accepted; a name with any other extension, or none, gets
                 // the same refusal.
                 if (value.empty()) return std::string("--handout needs a file name");
                 if (output_kind_of(value) != OutputKind::pdf) {
                     return "--handout writes a .pdf file, not '" + std::string(value) + "'";
                 }
                 into.handout_path = value;
                 return std::string();
             }},
        {.name = "--link-base",
         .argument = "URL",
         .help = {{"",
                   "the http(s) address of the page: the handout prints the link\n"
                   "that opens it at this scheme, and its QR code"}},
         .apply =
             [&into](std::string_view value) {
                 // The address is only checked and stored here, never fetched.
                 if (!is_web_address(value)) {
                     return "--link-base takes an http:// or https:// address without spaces "
                            "or '#', not '" +
                            std::string(value) + "'";
                 }
                 into.link_base = value;
                 return std::string();
             }},
        {.name = "--palette",
         .argument = "screen|light",
         .help = {{"screen", "the screen's colors on black (default for PNG, GIF, SVG)"},
                  {"light",
                   "white paper, with inks that read on it, in any of the four\n"
                   "(default for a PDF)"}},
         .apply = one_of_two("--palette", into.palette_asked, "screen", PaletteChoice::screen,
                             "light", PaletteChoice::light)},
        {.name = "--paper",
         .argument = "a4|letter",
         .help = {{"", "the page of the PDF or the handout, landscape (default a4)"}},
         .apply =
             one_of_two("--paper", into.paper, "a4", PaperSize::a4, "letter", PaperSize::letter)},
        {.name = "--scale",
         .argument = "N",
         .help = {{"",
                   "enlarge the PNG or GIF of --out, and the GIF of --field-gif,\n"
                   "N times (1 to 8), pixel by pixel"}},
         .apply =
             [&into](std::string_view value) {
                 const auto scale = count_in(value, smallest_scale, largest_scale);
                 if (!scale) {
                     return "--scale takes a whole number from 1 to 8, not '" + std::string(value) +
                            "'";
                 }
                 into.scale = *scale;
                 return std::string();
             }},
        {.name = "--frame-ms",
         .argument = "N",
         .help = {{"", "give every paced frame of the GIF N milliseconds"}},
         .apply =
             [&into](std::string_view value) {
                 // The upper bound keeps the delay within what a GIF frame can hold. For example,
                 // 655350 ms is 65535 hundredths, the largest allowed.
                 const auto frame_ms = count_in(value, 1, longest_frame_ms);
                 if (!frame_ms) {
                     return "--frame-ms takes a whole number of milliseconds from 1 to 655350, "
                            "not '" +
                            std::string(value) + "'";
                 }
                 into.frame_ms = *frame_ms;
                 return std::string();
             }},
        {.name = "--stop",
         .argument = "drawn|prompt",
         .help = {{"drawn", "save once the scheme is complete (default)"},
                  {"prompt", "save after the closing prompt has been printed"}},
         .apply =
             one_of_two("--stop", into.stop, "drawn", StopAt::drawn, "prompt", StopAt::prompt)},
        {.name = "--at-pause",
         .argument = "K",
         .help = {{"",
                   "save the screen held at the K-th pause (from 1), or with\n"
                   "'end' the finished scheme; a GIF ends there"}},
         .apply =
             [&into](std::string_view value) {
                 // Reading the pause number, or the word end, is left to the shared reader, which
                 // returns the message or an empty string itself.
                 return read_at_pause_option(value, into.at_pause);
             }},
        {.name = "--answer",
         .argument = "yes|no",
         .help = {{"",
                   "answer to every failure report (default yes); no ends the\n"
                   "run at the first report and saves the screen as it is then"}},
         .apply = one_of_two("--answer", into.answer_yes, "yes", true, "no", false)},
        {.name = "--max-steps",
         .argument = "N",
         .help = {{"",
                   "give up after N steps, the rounds of the scheme's loops, each\n"
                   "paced element one of them (default 100000)"}},
         .apply =
             [&into](std::string_view value) {
                 // There is no upper bound beyond what a uint64_t holds; an overflowing number is
                 // refused by positive_count.
                 const auto count = positive_count(value);
                 if (!count) {
                     return "--max-steps takes a whole number of at least 1, not '" +
                            std::string(value) + "'";
                 }
                 into.max_steps = *count;
                 return std::string();
             }},
        {.name = "--summary",
         .help = {{"",
                   "print the paced steps, the virtual seconds waited and the\n"
                   "failure reports as one line of JSON"}},
         .apply = switch_on(into.summary)},
        {.name = "--version", .help = {{"", "print the version"}}, .role = OptionRole::version},
        {.name = "--help",
         .short_name = "-h",
         .help = {{"", "show this text"}},
         .role = OptionRole::help},
    };
}

ParsedCommandLine parse_render_options(std::span<const std::string_view> args) {
    ParsedCommandLine parsed;
    // Each value lands directly in parsed.options as it is read. The cross-option rules below
    // therefore see the final values, whatever order the options came in.
    const OptionReading reading = read_options(render_option_table(parsed.options), args);
    switch (reading.outcome) {
        case OptionReading::Outcome::help:
            parsed.action = ParsedCommandLine::Action::help;
            return parsed;
        case OptionReading::Outcome::version:
            parsed.action = ParsedCommandLine::Action::version;
            return parsed;
        case OptionReading::Outcome::refused:
            // A refused reading returns a fresh result, so none of the options read before the
            // error survive.
            return bad(reading.error);
        case OptionReading::Outcome::read:
            break;
    }
    // The palette is settled only after all options are read, so "--palette screen" and "--out
    // x.pdf" work in either order. Without --palette, a PDF from --out gives light and everything
    // else gives screen.
    RenderOptions& options = parsed.options;
    // A PDF is meant for paper: white, unless the screen's colours are asked for.
    options.palette =
        options.palette_for(reading.was_given("--out") && options.out_kind == OutputKind::pdf);
    // The rules run in a fixed order and the first one broken gives the only message, so a run
    // missing both --slots and --out reports --slots.
    if (!reading.was_given("--slots")) return bad("--slots is missing");
    if (!reading.was_given("--poles")) return bad("--poles is missing");
    const bool have_out = reading.was_given("--out");
    // wants_views also counts the field outputs and the handout. So "--handout h.pdf" alone is
    // enough without --out.
    if (!have_out && !options.wants_views()) {
        return bad(
            "--out is missing (or --views, --factors, --winding-table, --field, --field-table, "
            "--spectrum, --field-gif, --handout)");
    }
    // was_given is used, not the value, so even "--wt 0" is refused when no field output is asked
    // for.
    if (reading.was_given("--wt") && !options.wants_field()) {
        return bad("--wt is for the field: give --field, --field-table, --spectrum or --field-gif");
    }
    // "--at-pause end" still passes, because it asks for the finished scheme the handout shows
    // anyway.
    if (!options.handout_path.empty() &&
        ((options.at_pause && !options.at_pause->at_end()) || options.stop == StopAt::prompt)) {
        return bad("--handout shows the finished scheme: leave out --at-pause and --stop prompt");
    }
    if (!options.link_base.empty() && options.handout_path.empty()) {
        return bad("--link-base is for the handout: give --handout a .pdf file");
    }
    // frame_ms is set only by --frame-ms, so this refuses it unless --out names a .gif.
    if (options.frame_ms && (!have_out || options.out_kind != OutputKind::gif)) {
        return bad("--frame-ms is for an animation: give --out a .gif file");
    }
    // Unlike the handout rule, this refuses even "--at-pause end" together with "--stop prompt".
    if (options.at_pause && options.stop == StopAt::prompt) {
        return bad("--at-pause and --stop prompt ask for two different screens: give one");
    }
    // --paper is refused only when it has no page to apply to: neither a PDF from --out nor a
    // handout.
    if (options.paper && !(have_out && options.out_kind == OutputKind::pdf) &&
        options.handout_path.empty()) {
        return bad("--paper is for a page: give --out a .pdf file or --handout");
    }
    const bool out_is_vector =
        have_out && (options.out_kind == OutputKind::svg || options.out_kind == OutputKind::pdf);
    // The scale is tested against its default of 1, not against whether --scale was given. So
    // "--scale 1 --out x.svg" passes, while "--scale 2 --out x.svg" is refused.
    if (options.scale != 1 && out_is_vector) {
        return bad("--scale is for a PNG or a GIF: an SVG or a PDF is sharp at any size");
    }
    // With --out given as PNG or GIF, or with --field-gif, a scale is accepted. For example,
    // "--scale 3 --field-gif f.gif" without --out passes.
    if (options.scale != 1 && !have_out && options.field_gif_path.empty()) {
        return bad("--scale enlarges the picture of --out or the GIF of --field-gif: give one");
    }
    // Only a command line that passed every rule above reaches render.
    parsed.action = ParsedCommandLine::Action::render;
    return parsed;
}

std::string render_usage(std::string_view program_name) {
    // This object exists only so the table's appliers have something to bind to; options_help does
    // not need their values.
    RenderOptions unused;
    std::string usage = "usage: ";
    usage += program_name;
    usage +=
        " --slots TEXT --poles TEXT --out FILE.png|FILE.gif|FILE.svg|FILE.pdf\n"
        "           [options]\n"
        "       ";
    usage += program_name;
    usage +=
        " --slots TEXT --poles TEXT [--out FILE] --views FILE.svg|--factors FILE.csv|\n"
        "           --winding-table FILE.csv|--field FILE.svg|--field-table FILE.csv|\n"
        "           --spectrum FILE.csv|--field-gif FILE.gif|--handout FILE.pdf [options]\n"
        "\n"
        "Draws the winding scheme without a window and saves the screen as a 640 by 480\n"
        "PNG with the program's 16 colors, the whole construction as an animated GIF, or\n"
        "the screen as a vector picture (SVG) or a page to print (PDF).\n"
        "TEXT is typed at \" Z=\" and at \" p'=\", each followed by Enter, as keys typed\n"
        "into the window would be; characters the entry refuses are named on stderr.\n"
        "\n";
    // Each option's help starts at column 20 of its line, and the option lines come in table
    // order.
    usage += options_help(render_option_table(unused), help_column);
    usage += "\nEvery option also takes its value after '=', as in --slots=36.\n";
    return usage;
}

// One line: the program name, a space, LAPSCHEME_VERSION and a line feed.
std::string render_version(std::string_view program_name) {
    return std::string(program_name) + " " + LAPSCHEME_VERSION + "\n";
}

}  // namespace lapscheme::render
