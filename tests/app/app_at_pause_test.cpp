/*
 * Checks how parse_app_options reads --at-pause: as a pause number or as the word end, in the
 * spaced form or the = form. Typing the --slots and --poles values is unchanged by it. Values that
 * are not a whole number of at least 1 are refused with a message, a bare --at-pause needs a
 * value, and the usage text lists the option.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_options.h"

namespace lapscheme::app {
namespace {

// Lets each test pass a braced list of literals as the argument list.
AppCommandLine parse(std::vector<std::string_view> args) { return parse_app_options(args); }

TEST(AppAtPause, IsReadAsAPauseOrTheEndBesideTheTypedNumbers) {
    const auto at_57 = parse({"--slots", "36", "--poles", "4", "--at-pause", "57"});
    ASSERT_EQ(at_57.action, AppCommandLine::Action::run) << at_57.error;
    EXPECT_EQ(at_57.options.at_pause, PauseTarget{57});
    EXPECT_EQ(typed_keys(at_57.options), "36\r4\r");
    const auto at_end = parse({"--at-pause=end", "--slots=24", "--poles=4"});
    ASSERT_EQ(at_end.action, AppCommandLine::Action::run) << at_end.error;
    EXPECT_EQ(at_end.options.at_pause, finished_scheme);
    // Without the flag there is no pause target at all, not a default one.
    EXPECT_EQ(parse({"--slots", "36"}).options.at_pause, std::nullopt);
}

TEST(AppAtPause, RefusesWhatIsNoPause) {
    // Zero, a negative number, a non-digit, the empty string, a fraction and a trailing space each
    // must be refused with the same kind of message.
    for (const std::string_view bad : {"0", "-2", "x", "", "1.5", "57 "}) {
        const auto parsed = parse({"--slots", "36", "--poles", "4", "--at-pause", bad});
        EXPECT_EQ(parsed.action, AppCommandLine::Action::bad_arguments) << bad;
        EXPECT_NE(parsed.error.find("--at-pause takes"), std::string::npos) << parsed.error;
    }
    EXPECT_EQ(parse({"--at-pause"}).error, "--at-pause needs a value");
    EXPECT_NE(app_usage("lapscheme").find("--at-pause K"), std::string::npos);
}

}  // namespace
}  // namespace lapscheme::app
