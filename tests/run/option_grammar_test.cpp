/*
 * Tests read_options, options_help and option_names against a made-up table of six options.
 * read_options walks the arguments in order and calls each option's apply callback with its value.
 * It stops at the first refusal, leaving earlier applications in place. It reports read, refused,
 * help or version with the whole error message, and can tell which options were given.
 * options_help lays the table out as aligned help text, and option_names lists every spelling in
 * table order.
 */
#include "run/option_grammar.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace lapscheme {
namespace {

// A made-up program: every option records what it was given, in order, so a test sees which
// options were applied and with which values.
struct Recorded {
    // One entry per applied option, as "name=value"; an option that takes no value records an
    // empty value, as in "--quiet=".
    std::vector<std::string> applied;
};

// Each call builds a new table whose callbacks hold `into` by reference, so the Recorded must
// outlive every reading made with the table.
std::vector<OptionSpec> sample_table(Recorded& into) {
    // The returned callback accepts any value: an empty string means accepted, and a non-empty one
    // is the refusal message read_options reports.
    const auto record = [&into](std::string_view name) {
        return [&into, name](std::string_view value) {
            into.applied.push_back(std::string(name) + "=" + std::string(value));
            return std::string();
        };
    };
    // Fields left out keep their defaults: an option without an argument takes no value, and
    // --version and --help carry a role instead of an apply callback.
    return {
        {.name = "--count",
         .short_name = "-n",
         .argument = "N",
         .help = {{"", "how many"}},
         .apply = record("--count")},
        {.name = "--colour",
         .argument = "red|blue",
         .help = {{"red", "the warm one,\ndrawn first"}, {"blue", "the cold one"}},
         .apply =
             [&into](std::string_view value) {
                 // A refused value is returned as the whole error text, so "--colour green" ends
                 // the reading with "no colour 'green'".
                 if (value != "red" && value != "blue")
                     return "no colour '" + std::string(value) + "'";
                 // Only an accepted colour is recorded, so a refusal leaves applied unchanged.
                 into.applied.push_back("--colour=" + std::string(value));
                 return std::string();
             }},
        {.name = "--quiet", .help = {{"", "say nothing"}}, .apply = record("--quiet")},
        {.name = "--a-rather-long-one",
         .argument = "PATH",
         .help = {{"", "past the column"}},
         .apply = record("--a-rather-long-one")},
        {.name = "--version", .help = {{"", "the version"}}, .role = OptionRole::version},
        {.name = "--help",
         .short_name = "-h",
         .help = {{"", "this text"}},
         .role = OptionRole::help},
    };
}

struct ReadCase {
    std::vector<std::string_view> args;
    OptionReading::Outcome outcome;
    // Empty for every outcome but refused.
    std::string_view error;  // the whole message, for refused
    std::vector<std::string> applied;
};

class OptionGrammarReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(OptionGrammarReads, GivesTheOutcomeTheMessageAndTheAppliedValues) {
    const ReadCase& c = GetParam();
    Recorded recorded;
    const OptionReading reading = read_options(sample_table(recorded), c.args);
    // A wrong outcome also prints the reading's error, which usually says why.
    EXPECT_EQ(reading.outcome, c.outcome) << reading.error;
    EXPECT_EQ(reading.error, c.error);
    EXPECT_EQ(recorded.applied, c.applied);
}

using Outcome = OptionReading::Outcome;

// "--count --quiet" shows a value taken from the next argument even when it looks like an option.
// In the last case, --count is applied with 1, then -h is found not alone; the message names
// --count and never reaches --bogus.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionGrammarReads,
    ::testing::Values(
        ReadCase{{}, Outcome::read, "", {}},
        // A value as the next argument or after the first "=", kept as it is.
        ReadCase{{"--count", "3", "--quiet", "--colour=red"},
                 Outcome::read,
                 "",
                 {"--count=3", "--quiet=", "--colour=red"}},
        ReadCase{{"--count=a=b", "--a-rather-long-one="},
                 Outcome::read,
                 "",
                 {"--count=a=b", "--a-rather-long-one="}},
        ReadCase{{"--count", "--quiet"}, Outcome::read, "", {"--count=--quiet"}},
        ReadCase{{"-n", "7"}, Outcome::read, "", {"--count=7"}},
        // A short name takes no "=": the whole argument is unknown.
        ReadCase{{"-n=7"}, Outcome::refused, "unknown argument '-n=7'", {}},
        ReadCase{{"--quiet", "--loud=yes"},
                 Outcome::refused,
                 "unknown argument '--loud=yes'",
                 {"--quiet="}},
        ReadCase{{"7"}, Outcome::refused, "unknown argument '7'", {}},
        ReadCase{{"--quiet=yes"}, Outcome::refused, "--quiet takes no value", {}},
        ReadCase{{"--help=me"}, Outcome::refused, "--help takes no value", {}},
        ReadCase{{"--quiet", "--count"}, Outcome::refused, "--count needs a value", {"--quiet="}},
        // The long and the short name are one option.
        ReadCase{{"-n", "1", "--count=2"},
                 Outcome::refused,
                 "--count is given twice; give it once",
                 {"--count=1"}},
        ReadCase{{"--quiet", "--quiet"},
                 Outcome::refused,
                 "--quiet is given twice; give it once",
                 {"--quiet="}},
        // The first refused value ends the reading: nothing after it is applied or checked.
        ReadCase{{"--colour", "green", "--count", "1", "--bogus"},
                 Outcome::refused,
                 "no colour 'green'",
                 {}},
        ReadCase{{"--help"}, Outcome::help, "", {}}, ReadCase{{"-h"}, Outcome::help, "", {}},
        ReadCase{{"--version"}, Outcome::version, "", {}},
        ReadCase{{"--version", "--quiet"},
                 Outcome::refused,
                 "--version stands alone: leave out '--quiet'",
                 {}},
        ReadCase{{"--count", "1", "-h", "--bogus"},
                 Outcome::refused,
                 "-h stands alone: leave out '--count'",
                 {"--count=1"}}));

TEST(OptionGrammar, TellsWhichOptionsWereGivenByTheirLongNames) {
    Recorded recorded;
    const OptionReading reading =
        read_options(sample_table(recorded), std::vector<std::string_view>{"-n", "2", "--quiet"});
    ASSERT_EQ(reading.outcome, OptionReading::Outcome::read) << reading.error;
    // Given as -n, the option is still known by its long name.
    EXPECT_TRUE(reading.was_given("--count"));
    EXPECT_TRUE(reading.was_given("--quiet"));
    EXPECT_FALSE(reading.was_given("--colour"));
}

TEST(OptionGrammar, HelpLinesAlignTheirTextAndCarryOnUnderIt) {
    Recorded recorded;
    // Text from column 17, at least two spaces after the option, continued lines under it.
    EXPECT_EQ(options_help(sample_table(recorded), 17),
              "  -n, --count N  how many\n"
              "  --colour red   the warm one,\n"
              "                 drawn first\n"
              "  --colour blue  the cold one\n"
              "  --quiet        say nothing\n"
              "  --a-rather-long-one PATH  past the column\n"
              "  --version      the version\n"
              "  -h, --help     this text\n");
}

TEST(OptionGrammar, NamesEveryLongAndShortName) {
    Recorded recorded;
    const std::vector<std::string_view> expected = {
        "-n", "--count", "--colour", "--quiet", "--a-rather-long-one", "--version", "-h", "--help"};
    // Each option gives its short name, if any, before its long one.
    EXPECT_EQ(option_names(sample_table(recorded)), expected);
}

}  // namespace
}  // namespace lapscheme
