/*
 * Checks parse_render_options, which turns a list of argument strings, without the program name,
 * into a ParsedCommandLine holding an action, the read options and an error message. The tests
 * cover the defaults, the "--opt value" and "--opt=value" forms in any order, help and version,
 * and the output kind taken from the file extension. Parameterised suites feed lists of refused
 * command lines, angle texts and output settings through the same parse call and match the error
 * text by substring. The usage and version texts are checked for the program name and the options
 * they must mention.
 */
#include "tools/render/render_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lapscheme::render {
namespace {

using Action = ParsedCommandLine::Action;

// Takes the vector by value so every test can pass a braced list of literals directly.
ParsedCommandLine parse(std::vector<std::string_view> args) { return parse_render_options(args); }

// Only the three required options are given, so every other field shows its default: stop at
// drawn, no summary, answer yes, 100000 steps at most.
TEST(RenderOptions, RequiredOptionsAloneGiveTheDefaults) {
    const auto parsed = parse({"--slots", "36", "--poles", "4", "--out", "s.png"});
    ASSERT_EQ(parsed.action, Action::render) << parsed.error;
    EXPECT_EQ(parsed.options.slots, "36");
    EXPECT_EQ(parsed.options.poles, "4");
    EXPECT_EQ(parsed.options.out_path, "s.png");
    EXPECT_EQ(parsed.options.stop, StopAt::drawn);
    EXPECT_FALSE(parsed.options.summary);
    EXPECT_TRUE(parsed.options.answer_yes);
    EXPECT_EQ(parsed.options.max_steps, 100000u);
}

TEST(RenderOptions, EveryOptionIsReadInAnyOrderAndWithEqualsSign) {
    // Both forms are mixed and the required options come last; "--out=a b.png" keeps its space
    // because the whole value is one argument.
    const auto parsed = parse({"--summary", "--max-steps=250", "--out=a b.png", "--stop", "prompt",
                               "--answer=no", "--poles=4", "--slots", "36"});
    ASSERT_EQ(parsed.action, Action::render) << parsed.error;
    EXPECT_EQ(parsed.options.slots, "36");
    EXPECT_EQ(parsed.options.poles, "4");
    EXPECT_EQ(parsed.options.out_path, "a b.png");
    EXPECT_EQ(parsed.options.stop, StopAt::prompt);
    EXPECT_TRUE(parsed.options.summary);
    EXPECT_FALSE(parsed.options.answer_yes);
    EXPECT_EQ(parsed.options.max_steps, 250u);
}

TEST(RenderOptions, SlotAndPoleTextIsKeptVerbatimAsTheKeysToType) {
    // The entry decides what it accepts, so the texts pass through untouched, even empty,
    // negative or with an "=" in them.
    const auto parsed = parse({"--slots=", "--poles", "-4=x", "--out", "s.png"});
    ASSERT_EQ(parsed.action, Action::render) << parsed.error;
    EXPECT_EQ(parsed.options.slots, "");
    EXPECT_EQ(parsed.options.poles, "-4=x");
}

TEST(RenderOptions, HelpAndVersionAloneAreTheirActions) {
    EXPECT_EQ(parse({"--help"}).action, Action::help);
    EXPECT_EQ(parse({"-h"}).action, Action::help);
    EXPECT_EQ(parse({"--version"}).action, Action::version);
    // rfind with position 0 matches only at the start, so this is a prefix test on the version
    // text.
    EXPECT_EQ(render_version("lapscheme-render").rfind("lapscheme-render 1.", 0), 0u)
        << render_version("lapscheme-render");
}

// One refused command line and a piece of text its error message must contain.
struct BadCase {
    std::vector<std::string_view> args;
    std::string_view error_mentions;
};

class RenderOptionsRefuse : public ::testing::TestWithParam<BadCase> {};

// Only a substring is required, so a message may carry more detail than the listed part.
TEST_P(RenderOptionsRefuse, WithAMessageNamingTheProblem) {
    const auto parsed = parse(GetParam().args);
    EXPECT_EQ(parsed.action, Action::bad_arguments);
    EXPECT_NE(parsed.error.find(GetParam().error_mentions), std::string::npos)
        << "error: " << parsed.error;
}

// Groups of refusals: missing required options and values, empty file names, unknown arguments
// including bare values, case-sensitive choices such as "No" and "Light", numbers that are zero,
// negative, trailing text or too large to hold, unsupported extensions, options given for an
// output they do not apply to, help or version with anything else, and any option given twice,
// which would otherwise let a later value replace an earlier one.
INSTANTIATE_TEST_SUITE_P(
    BadArguments, RenderOptionsRefuse,
    ::testing::Values(
        BadCase{{}, "--slots is missing"},
        BadCase{{"--slots", "36", "--out", "s.png"}, "--poles is missing"},
        BadCase{{"--slots", "36", "--poles", "4"}, "--out is missing"},
        BadCase{{"--slots", "36", "--poles", "4", "--out", ""}, "--out needs a file name"},
        BadCase{{"--slots", "36", "--poles", "4", "--out"}, "--out needs a value"},
        BadCase{{"--slots", "36", "--poles", "4", "--out", "s.png", "--color"},
                "unknown argument '--color'"},
        BadCase{{"36", "4"}, "unknown argument '36'"},
        BadCase{{"--slots", "36", "--poles", "4", "--out", "s.png", "--stop", "end"},
                "--stop takes"},
        BadCase{{"--slots", "36", "--poles", "4", "--out", "s.png", "--answer", "No"},
                "--answer takes"},
        BadCase{{"--slots", "36", "--poles", "4", "--out", "s.png", "--max-steps", "0"},
                "--max-steps takes"},
        BadCase{{"--slots", "36", "--poles", "4", "--out", "s.png", "--max-steps", "-5"},
                "--max-steps takes"},
        BadCase{{"--slots", "36", "--poles", "4", "--out", "s.png", "--max-steps", "12x"},
                "--max-steps takes"},
        BadCase{{"--slots", "36", "--poles", "4", "--out", "s.png", "--max-steps",
                 "99999999999999999999999"},
                "--max-steps takes"},
        BadCase{{"--slots", "36", "--poles", "4", "--out", "s.png", "--summary=yes"},
                "--summary takes no value"},
        BadCase{{"--slots", "36", "--poles", "4", "--out", "s.jpg"},
                "--out must name a .png, .gif, .svg or .pdf file, not 's.jpg'"},
        BadCase{{"--slots", "36", "--poles", "4", "--out", "png"}, "--out must name"},
        BadCase{{"--slots", "36", "--poles", "4", "--out", "s.png", "--scale", "0"},
                "--scale takes a whole number from 1 to 8"},
        BadCase{{"--slots", "36", "--poles", "4", "--out", "s.png", "--scale", "9"},
                "--scale takes"},
        BadCase{{"--slots", "36", "--poles", "4", "--out", "s.gif", "--frame-ms", "0"},
                "--frame-ms takes"},
        BadCase{{"--slots", "36", "--poles", "4", "--out", "s.png", "--frame-ms", "100"},
                "--frame-ms is for an animation"},
        // Help and version stand alone, whatever comes with them.
        BadCase{{"--slots", "36", "-h", "--bogus"}, "-h stands alone: leave out '--slots'"},
        BadCase{{"--help", "extra"}, "--help stands alone: leave out 'extra'"},
        BadCase{{"--version", "--summary"}, "--version stands alone: leave out '--summary'"},
        BadCase{{"--version=2"}, "--version takes no value"},
        // A second value would silently replace the first.
        BadCase{{"--slots", "36", "--poles", "4", "--out", "s.png", "--slots", "48"},
                "--slots is given twice"},
        BadCase{{"--slots", "36", "--poles=4", "--out", "s.png", "--poles", "4"},
                "--poles is given twice"},
        BadCase{{"--slots", "36", "--poles", "4", "--out=a.png", "--out", "b.gif"},
                "--out is given twice"},
        BadCase{{"--slots", "36", "--poles", "4", "--out", "s.png", "--summary", "--summary"},
                "--summary is given twice"},
        BadCase{{"--slots", "36", "--poles", "4", "--out", "s.png", "--scale", "2", "--scale=3"},
                "--scale is given twice"},
        BadCase{{"--slots", "36", "--poles", "4", "--out", "s.png", "--palette", "Light"},
                "--palette takes 'screen' or 'light', not 'Light'"},
        BadCase{{"--slots", "36", "--poles", "4", "--out", "s.pdf", "--paper", "a3"},
                "--paper takes 'a4' or 'letter', not 'a3'"},
        BadCase{{"--slots", "36", "--poles", "4", "--out", "s.png", "--paper", "letter"},
                "--paper is for a page: give --out a .pdf file"},
        BadCase{{"--slots", "36", "--poles", "4", "--out", "s.svg", "--scale", "2"},
                "--scale is for a PNG or a GIF"},
        // The field's angle: a finite number of degrees, and only with a field file.
        BadCase{{"--slots", "36", "--poles", "4", "--field", "f.svg", "--wt", "nan"},
                "--wt takes an angle in degrees, a finite number such as 45 or -7.5, not 'nan'"},
        BadCase{{"--slots", "36", "--poles", "4", "--field", "f.svg", "--wt", "inf"},
                "--wt takes an angle"},
        BadCase{{"--slots", "36", "--poles", "4", "--spectrum", "s.csv", "--wt", "1e999"},
                "--wt takes an angle"},
        BadCase{{"--slots", "36", "--poles", "4", "--field", "f.svg", "--wt", "45deg"},
                "--wt takes an angle"},
        BadCase{{"--slots", "36", "--poles", "4", "--field", "f.svg", "--wt", ""},
                "--wt takes an angle"},
        BadCase{{"--slots", "36", "--poles", "4", "--field", ""}, "--field needs a file name"},
        BadCase{{"--slots", "36", "--poles", "4", "--field", "f.jpg"},
                "--field writes a .svg, .pdf or .png file, not 'f.jpg'"},
        BadCase{{"--slots", "36", "--poles", "4", "--field", "f.gif"}, "--field writes a .svg"},
        // --scale enlarges pixels: with no PNG or GIF of the screen or the field to enlarge
        // it would do nothing.
        BadCase{{"--slots", "36", "--poles", "4", "--views", "v.png", "--scale", "2"},
                "--scale enlarges the picture of --out or the GIF of --field-gif"},
        BadCase{{"--slots", "36", "--poles", "4", "--field", "f.png", "--scale", "3"},
                "--scale enlarges"},
        BadCase{{"--slots", "36", "--poles", "4", "--views", "v.pdf", "--paper", "letter"},
                "--paper is for a page: give --out a .pdf file or --handout"},
        BadCase{{"--slots", "36", "--poles", "4", "--out", "s.png", "--wt", "30"},
                "--wt is for the field"}));

// An angle as typed and the degrees it must become after reduction into one turn.
struct AngleCase {
    std::string_view text;
    double wt_deg;
};

class RenderOptionsAngle : public ::testing::TestWithParam<AngleCase> {};

// Reduction examples: -15 gives 345, 727.5 gives 727.5 - 720 = 7.5, -720 gives 0, and 1e6 gives
// 1e6 - 2777 * 360 = 280.
TEST_P(RenderOptionsAngle, AnyFiniteAngleIsTakenModuloAFullTurn) {
    const auto parsed =
        parse({"--slots", "36", "--poles", "4", "--field-gif", "f.gif", "--wt", GetParam().text});
    ASSERT_EQ(parsed.action, Action::render) << parsed.error;
    EXPECT_NEAR(parsed.options.wt_deg, GetParam().wt_deg, 1e-9) << GetParam().text;
    // The field GIF stands in place of --out, so out_path stays empty.
    EXPECT_EQ(parsed.options.field_gif_path, "f.gif");
    EXPECT_TRUE(parsed.options.out_path.empty());
}

// Covers zero, plain, negative, one full turn, more than two turns, whole negative turns and an
// exponent form.
INSTANTIATE_TEST_SUITE_P(Angles, RenderOptionsAngle,
                         ::testing::Values(AngleCase{"0", 0}, AngleCase{"45", 45},
                                           AngleCase{"-15", 345}, AngleCase{"360", 0},
                                           AngleCase{"727.5", 7.5}, AngleCase{"-720", 0},
                                           AngleCase{"1e6", 280}));

TEST(RenderOptions, EachFieldFileAloneIsEnoughWithoutOut) {
    // Each of the four field outputs is enough on its own without --out.
    const std::pair<const char*, const char*> files[] = {{"--field", "f.svg"},
                                                         {"--field-table", "t.csv"},
                                                         {"--spectrum", "s.csv"},
                                                         {"--field-gif", "f.gif"}};
    for (const auto& [option, file] : files) {
        const auto parsed = parse({"--slots", "36", "--poles", "4", option, file});
        ASSERT_EQ(parsed.action, Action::render) << option << ": " << parsed.error;
        EXPECT_TRUE(parsed.options.wants_field()) << option;
        // With no --wt given, the angle is 0.
        EXPECT_EQ(parsed.options.wt_deg, 0) << option;
    }
}

// Expected results for one --out file plus extra options; palette defaults to screen and paper to
// none, which the PDF cases override.
struct OutputCase {
    std::vector<std::string_view> extra;
    std::string_view out;
    OutputKind kind;
    int scale;
    std::optional<int> frame_ms;
    PaletteChoice palette = PaletteChoice::screen;
    std::optional<PaperSize> paper = {};
};

class RenderOptionsOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(RenderOptionsOutput, KindFollowsTheExtensionAndScaleAndFrameLengthAreRead) {
    // The required options come first and the extras after them, so the extras are read after
    // --out has fixed the kind.
    std::vector<std::string_view> args = {"--slots", "36", "--poles", "4", "--out", GetParam().out};
    args.insert(args.end(), GetParam().extra.begin(), GetParam().extra.end());
    const auto parsed = parse(args);
    ASSERT_EQ(parsed.action, Action::render) << parsed.error;
    EXPECT_EQ(parsed.options.out_kind, GetParam().kind);
    EXPECT_EQ(parsed.options.scale, GetParam().scale);
    EXPECT_EQ(parsed.options.frame_ms, GetParam().frame_ms);
    EXPECT_EQ(parsed.options.palette, GetParam().palette);
    EXPECT_EQ(parsed.options.paper, GetParam().paper);
}

// The extension is matched without regard to case, and only the last one counts: "dir.png/a.GIF"
// is a GIF. Scale defaults to 1 and frame_ms to none.
INSTANTIATE_TEST_SUITE_P(
    Outputs, RenderOptionsOutput,
    ::testing::Values(
        OutputCase{{}, "s.png", OutputKind::png, 1, {}},
        OutputCase{{}, "S.PNG", OutputKind::png, 1, {}},
        OutputCase{{"--scale", "4"}, "print.png", OutputKind::png, 4, {}},
        OutputCase{{}, "a.gif", OutputKind::gif, 1, {}},
        OutputCase{{"--scale=8", "--frame-ms=250"}, "dir.png/a.GIF", OutputKind::gif, 8, 250},
        OutputCase{{}, "slide.svg", OutputKind::svg, 1, {}},
        OutputCase{
            {"--palette", "light"}, "Slide.SVG", OutputKind::svg, 1, {}, PaletteChoice::light},
        // A PDF is for paper: light unless the screen's colors are asked for.
        OutputCase{{}, "print.pdf", OutputKind::pdf, 1, {}, PaletteChoice::light},
        OutputCase{{"--paper=letter", "--palette=screen"},
                   "print.PDF",
                   OutputKind::pdf,
                   1,
                   {},
                   PaletteChoice::screen,
                   PaperSize::letter},
        OutputCase{{"--paper", "a4"},
                   "a.pdf",
                   OutputKind::pdf,
                   1,
                   {},
                   PaletteChoice::light,
                   PaperSize::a4},
        OutputCase{{"--palette", "light", "--scale", "2"},
                   "a.png",
                   OutputKind::png,
                   2,
                   {},
                   PaletteChoice::light},
        OutputCase{{"--palette", "light"}, "a.gif", OutputKind::gif, 1, {}, PaletteChoice::light},
        // The scheme's GIF and the field's both take the scale.
        OutputCase{{"--field-gif", "f.gif", "--scale", "2"}, "a.gif", OutputKind::gif, 2, {}}));

// --scale is accepted here because the field GIF is a picture it can enlarge, even without --out.
TEST(RenderOptions, ScaleEnlargesTheFieldsGifWithoutOut) {
    const auto parsed =
        parse({"--slots", "36", "--poles", "4", "--field-gif", "f.gif", "--scale", "3"});
    ASSERT_EQ(parsed.action, Action::render) << parsed.error;
    EXPECT_EQ(parsed.options.scale, 3);
}

TEST(RenderOptions, PitchIsAWholeNumberOfAtLeastOne) {
    // No --pitch leaves it unset rather than giving a number.
    EXPECT_EQ(parse({"--slots", "36", "--poles", "4", "--out", "a.png"}).options.pitch,
              std::nullopt);
    const ParsedCommandLine seven =
        parse({"--slots", "36", "--poles", "4", "--out", "a.png", "--pitch", "7"});
    ASSERT_EQ(seven.action, Action::render) << seven.error;
    EXPECT_EQ(seven.options.pitch, 7);
    for (const std::string_view bad : {"0", "-1", "7.5", "y7", ""}) {
        const ParsedCommandLine parsed =
            parse({"--slots", "36", "--poles", "4", "--out", "a.png", "--pitch", bad});
        EXPECT_EQ(parsed.action, Action::bad_arguments) << bad;
        // The whole message is compared, including the bad text in quotes, so an empty value reads
        // "not ''".
        EXPECT_EQ(parsed.error,
                  "--pitch takes a whole number of at least 1, not '" + std::string(bad) + "'");
    }
}

TEST(RenderOptions, UsageNamesTheProgramAndEveryOption) {
    const std::string usage = render_usage("lapscheme-render");
    // The usage line must start with the program name followed by the three required options in
    // this order.
    EXPECT_TRUE(usage.starts_with("usage: lapscheme-render --slots TEXT --poles TEXT --out"))
        << usage;
    // Options and file placeholders that must each appear somewhere in the usage text.
    for (const char* option :
         {"--stop", "--answer", "--max-steps", "--summary", "--help", "--version", "--scale",
          "--frame-ms", "FILE.gif", "FILE.svg", "FILE.pdf", "--palette", "--paper"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace lapscheme::render
