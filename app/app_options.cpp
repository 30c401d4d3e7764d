// The options of lapscheme as one table, read by the shared option grammar. The poles can only
// be typed once the slots are, so --poles needs --slots.
#include "app/app_options.h"

#include "run/option_grammar.h"

namespace lapscheme::app {

namespace {

AppCommandLine bad(std::string error) {
    AppCommandLine parsed;
    parsed.error = std::move(error);
    return parsed;
}

// Where the help of the usage text begins on each option line.
constexpr std::size_t help_column = 17;

}  // namespace

// Each option writes through a reference into into, so into must outlive the returned table.
// parse_app_options passes the options it returns, and app_usage passes a throwaway only to read
// the help. --version and --help set no field: their role alone tells the reading what was asked
// for.
std::vector<OptionSpec> app_option_table(AppOptions& into) {
    return {
        {.name = "--slots",
         .argument = "TEXT",
         .help = {{"", "type TEXT and Enter at \" Z=\" as keys"}},
         .apply = keep_text(into.slots)},
        {.name = "--poles",
         .argument = "TEXT",
         .help = {{"", "type TEXT and Enter at \" p'=\" as keys (after --slots)"}},
         .apply = keep_text(into.poles)},
        {.name = "--pitch",
         .argument = "Y",
         .help = {{"",
                   "make each coil Y slots long: the pole pitch (full pitch) or\n"
                   "shorter by less than a phase belt"}},
         .apply = keep_count("--pitch", into.pitch)},
        {.name = "--at-pause",
         .argument = "K",
         .help = {{"",
                   "skip the waits up to the K-th pause (from 1) and hold the run\n"
                   "there as Pause does, or with 'end' at the finished scheme"}},
         .apply =
             [&into](std::string_view value) {
                 // The value is handed to read_at_pause_option, which fills into.at_pause; its
                 // result is what the grammar gets back for this option.
                 return read_at_pause_option(value, into.at_pause);
             }},
        {.name = "--fullscreen",
         .help = {{"", "start full screen: the picture at 4:3, centred, black around it"}},
         .apply = switch_on(into.fullscreen)},
        {.name = "--version", .help = {{"", "print the version"}}, .role = OptionRole::version},
        {.name = "--help",
         .short_name = "-h",
         .help = {{"", "show this text"}},
         .role = OptionRole::help},
    };
}

// The table is built over parsed.options, so reading the arguments fills them in place. Help and
// version return before the poles rule is checked, so "--poles 4 --help" still prints the help.
AppCommandLine parse_app_options(std::span<const std::string_view> args) {
    AppCommandLine parsed;
    const OptionReading reading = read_options(app_option_table(parsed.options), args);
    switch (reading.outcome) {
        case OptionReading::Outcome::help:
            parsed.action = AppCommandLine::Action::help;
            return parsed;
        case OptionReading::Outcome::version:
            parsed.action = AppCommandLine::Action::version;
            return parsed;
        case OptionReading::Outcome::refused:
            return bad(reading.error);
        case OptionReading::Outcome::read:
            break;
    }
    // Checked only after every option is read, so order on the command line does not matter:
    // "--poles 4 --slots 36" is accepted.
    if (parsed.options.poles && !parsed.options.slots) {
        return bad("--poles needs --slots: the poles are typed after the slots");
    }
    // Only this path sets run; every other return leaves help, version or bad_arguments.
    parsed.action = AppCommandLine::Action::run;
    return parsed;
}

// For slots "36" and poles "4" the keys are "36\r4\r"; with neither, the result is empty. Given
// poles alone, they would be the first keys typed.
std::string typed_keys(const AppOptions& options) {
    std::string keys;
    if (options.slots) keys += *options.slots + "\r";
    if (options.poles) keys += *options.poles + "\r";
    return keys;
}

// The option lines come from the same table the command line is read by, so the usage text and the
// reading cannot list different options.
std::string app_usage(std::string_view program_name) {
    AppOptions unused;
    std::string usage = "usage: ";
    usage += program_name;
    usage +=
        " [--slots TEXT [--poles TEXT]] [--pitch Y] [--at-pause K|end]\n"
        "       [--fullscreen]\n"
        "\n"
        "Draws the winding scheme of a three-phase, two-layer lap winding, full-pitch or\n"
        "short-pitched, element by element, in a window. Type the number of slots at\n"
        "\" Z=\" and the number of poles at \" p'=\"; while it draws, + halves and - doubles\n"
        "the pause. Pause holds the drawing; then the Right arrow goes one element further\n"
        "and any other key resumes it.\n"
        "\n";
    // Each option's help starts at help_column, so the help texts line up under one another.
    usage += options_help(app_option_table(unused), help_column);
    usage += "\nEvery option with a value also takes it after '=', as in --slots=36.\n";
    return usage;
}

std::string app_version(std::string_view program_name) {
    // The program name, a space, the version and a line feed.
    return std::string(program_name) + " " + LAPSCHEME_VERSION + "\n";
}

}  // namespace lapscheme::app
