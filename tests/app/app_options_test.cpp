/*
 * Table-driven tests of parse_app_options. Each OptionCase gives arguments and the expected
 * action. For run, a case also gives the keys typed at the prompts and the fullscreen flag; for
 * bad_arguments, it gives a fragment the error must contain. A second table covers --pitch values.
 * The last tests check the default pitch and that the usage and version texts name the program.
 */
#include "app/app_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lapscheme::app {
namespace {

using Action = AppCommandLine::Action;

// Only the fields for the case's action are compared; the others hold empty or false.
struct OptionCase {
    std::vector<std::string_view> args;
    Action action;
    std::string_view typed;           // the keys typed at the prompts, for run
    bool fullscreen;                  // for run
    std::string_view error_mentions;  // for bad_arguments
};

class AppOptionsTable : public ::testing::TestWithParam<OptionCase> {};

TEST_P(AppOptionsTable, GivesTheActionTheKeysAndTheMessage) {
    const OptionCase& c = GetParam();
    const AppCommandLine parsed = parse_app_options(c.args);
    // ASSERT stops a case whose action is wrong before fields that only hold for another action
    // are compared.
    ASSERT_EQ(parsed.action, c.action) << parsed.error;
    if (c.action == Action::run) {
        // Slots are typed before poles, each followed by a carriage return, whatever the order on
        // the command line: "--poles=4 --slots=36" still types "36\r4\r".
        EXPECT_EQ(typed_keys(parsed.options), c.typed);
        EXPECT_EQ(parsed.options.fullscreen, c.fullscreen);
    }
    if (c.action == Action::bad_arguments) {
        EXPECT_NE(parsed.error.find(c.error_mentions), std::string::npos) << parsed.error;
    }
}

// The cases run from no arguments, which runs with nothing typed, through accepted forms to
// refusals. Help and version must stand alone, and any option given twice is refused rather than
// letting the second value replace the first.
INSTANTIATE_TEST_SUITE_P(
    Options, AppOptionsTable,
    ::testing::Values(
        OptionCase{{}, Action::run, "", false, ""},
        OptionCase{{"--slots", "36", "--poles", "4"}, Action::run, "36\r4\r", false, ""},
        OptionCase{{"--poles=4", "--slots=36", "--fullscreen"}, Action::run, "36\r4\r", true, ""},
        OptionCase{{"--slots", "36"}, Action::run, "36\r", false, ""},
        // The entry decides what it accepts: the texts are typed as they are.
        OptionCase{{"--slots", "3a6", "--poles", ""}, Action::run, "3a6\r\r", false, ""},
        OptionCase{{"--help"}, Action::help, "", false, ""},
        OptionCase{{"-h"}, Action::help, "", false, ""},
        OptionCase{{"--version"}, Action::version, "", false, ""},
        OptionCase{{"--bogus"}, Action::bad_arguments, "", false, "unknown argument '--bogus'"},
        OptionCase{{"-geometry", "1024x768"},
                   Action::bad_arguments,
                   "",
                   false,
                   "unknown argument '-geometry'"},
        OptionCase{{"36"}, Action::bad_arguments, "", false, "unknown argument '36'"},
        OptionCase{{"--slots"}, Action::bad_arguments, "", false, "--slots needs a value"},
        OptionCase{{"--poles", "4"}, Action::bad_arguments, "", false, "--poles needs --slots"},
        OptionCase{
            {"--fullscreen=yes"}, Action::bad_arguments, "", false, "--fullscreen takes no value"},
        // Help and version stand alone, whatever comes with them.
        OptionCase{{"--slots", "36", "-h", "--bogus"},
                   Action::bad_arguments,
                   "",
                   false,
                   "-h stands alone: leave out '--slots'"},
        OptionCase{{"--version", "extra"},
                   Action::bad_arguments,
                   "",
                   false,
                   "--version stands alone: leave out 'extra'"},
        OptionCase{{"--fullscreen", "--help"},
                   Action::bad_arguments,
                   "",
                   false,
                   "--help stands alone: leave out '--fullscreen'"},
        // A second value would silently replace the first.
        OptionCase{{"--slots", "36", "--slots", "48"},
                   Action::bad_arguments,
                   "",
                   false,
                   "--slots is given twice"},
        OptionCase{{"--slots=36", "--poles", "4", "--poles=5"},
                   Action::bad_arguments,
                   "",
                   false,
                   "--poles is given twice"},
        OptionCase{{"--fullscreen", "--slots", "36", "--fullscreen"},
                   Action::bad_arguments,
                   "",
                   false,
                   "--fullscreen is given twice"}));

struct PitchCase {
    std::string_view value;
    // An empty pitch means the value must be refused.
    std::optional<int> pitch;  // none: a usage error naming --pitch
};

class AppPitchOption : public ::testing::TestWithParam<PitchCase> {};

TEST_P(AppPitchOption, TakesOnlyAWholeNumberOfAtLeastOne) {
    const PitchCase& c = GetParam();
    // Slots and poles are valid, so only the --pitch value can make the arguments bad.
    const std::vector<std::string_view> args = {"--slots", "36",      "--poles",
                                                "4",       "--pitch", c.value};
    const AppCommandLine parsed = parse_app_options(args);
    if (c.pitch) {
        ASSERT_EQ(parsed.action, Action::run) << parsed.error;
        EXPECT_EQ(parsed.options.pitch, c.pitch);
    } else {
        ASSERT_EQ(parsed.action, Action::bad_arguments) << c.value;
        // A refused value gives one exact message quoting it, so the whole string is compared and
        // not just a fragment.
        EXPECT_EQ(parsed.error,
                  "--pitch takes a whole number of at least 1, not '" + std::string(c.value) + "'");
    }
}

// Whether the pair allows the pitch is for the run to say: 10 is read here.
INSTANTIATE_TEST_SUITE_P(
    Values, AppPitchOption,
    ::testing::Values(PitchCase{"7", 7}, PitchCase{"1", 1}, PitchCase{"10", 10},
                      PitchCase{"0", std::nullopt}, PitchCase{"-7", std::nullopt},
                      PitchCase{"+7", std::nullopt}, PitchCase{"7.0", std::nullopt},
                      PitchCase{"7x", std::nullopt}, PitchCase{"", std::nullopt},
                      PitchCase{"99999999999", std::nullopt}));

TEST(AppOptions, WithoutPitchTheCoilsAreLeftAtTheFullPitch) {
    const std::vector<std::string_view> args = {"--slots", "36", "--poles", "4"};
    // Leaving out --pitch leaves options.pitch empty rather than filling in a number.
    EXPECT_EQ(parse_app_options(args).options.pitch, std::nullopt);
    const std::vector<std::string_view> given = {"--pitch=8", "--slots", "36"};
    // --pitch=8 given before --slots is still read as 8.
    EXPECT_EQ(parse_app_options(given).options.pitch, 8);
    EXPECT_NE(app_usage("lapscheme").find("--pitch Y"), std::string::npos);
}

TEST(AppOptions, UsageAndVersionNameTheProgram) {
    const std::string usage = app_usage("lapscheme");
    EXPECT_TRUE(usage.starts_with("usage: lapscheme ")) << usage;
    // Each listed option must appear somewhere in the usage text.
    for (const char* option : {"--slots", "--poles", "--fullscreen", "--version", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    // rfind from position 0 can only match at the start, so this checks that the version text
    // begins with "lapscheme 1.".
    EXPECT_EQ(app_version("lapscheme").rfind("lapscheme 1.", 0), 0u) << app_version("lapscheme");
}

}  // namespace
}  // namespace lapscheme::app
