// The handout's command line, its link to the page and the layout of its page: which files
// and addresses are taken, what the link holds, and that the parts of the page keep apart,
// on the paper and legible.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "export/handout_layout.h"
#include "export/handout_page.h"
#include "tools/render/handout_link.h"
#include "tools/render/render_options.h"

namespace lapscheme::render {
namespace {

using Action = ParsedCommandLine::Action;

ParsedCommandLine parse_with_pair(std::vector<std::string_view> args) {
    std::vector<std::string_view> all = {"--slots", "36", "--poles", "4"};
    all.insert(all.end(), args.begin(), args.end());
    return parse_render_options(all);
}

struct PictureCase {
    std::string_view option;
    std::string_view path;
    PictureKind kind;
};

class PictureFormat : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureFormat, FollowsTheExtension) {
    const PictureCase& c = GetParam();
    const auto parsed = parse_with_pair({c.option, c.path});
    ASSERT_EQ(parsed.action, Action::render) << parsed.error;
    const bool views = c.option == "--views";
    EXPECT_EQ(views ? parsed.options.views_kind : parsed.options.field_kind, c.kind);
    EXPECT_EQ(views ? parsed.options.views_path : parsed.options.field_path, c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Extensions, PictureFormat,
    ::testing::Values(PictureCase{"--views", "v.svg", PictureKind::svg},
                      PictureCase{"--views", "V.SVG", PictureKind::svg},
                      PictureCase{"--views", "v.pdf", PictureKind::pdf},
                      PictureCase{"--views", "dir.svg/v.Png", PictureKind::png},
                      PictureCase{"--field", "f.svg", PictureKind::svg},
                      PictureCase{"--field", "F.PDF", PictureKind::pdf},
                      PictureCase{"--field", "dir.pdf/f.png", PictureKind::png}));

struct Refusal {
    std::vector<std::string_view> args;
    std::string_view message;
};

class HandoutRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(HandoutRefusal, IsAUsageErrorThatSaysWhy) {
    const auto parsed = parse_with_pair(GetParam().args);
    EXPECT_EQ(parsed.action, Action::bad_arguments);
    EXPECT_NE(parsed.error.find(GetParam().message), std::string::npos) << parsed.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandoutRefusal,
    ::testing::Values(
        Refusal{{"--views", "v.txt"}, "--views writes a .svg, .pdf or .png file, not 'v.txt'"},
        Refusal{{"--views", "v.gif"}, "--views writes a .svg, .pdf or .png file"},
        Refusal{{"--handout", "h.png"}, "--handout writes a .pdf file, not 'h.png'"},
        Refusal{{"--handout", ""}, "--handout needs a file name"},
        Refusal{{"--handout", "h.pdf", "--at-pause", "57"}, "--handout shows the finished scheme"},
        Refusal{{"--handout", "h.pdf", "--stop", "prompt"}, "--handout shows the finished scheme"},
        Refusal{{"--out", "s.png", "--link-base", "https://example.org/p"},
                "--link-base is for the handout"},
        // Only an address a browser opens, printed as it is: never a path, a command or
        // another scheme of link.
        Refusal{{"--handout", "h.pdf", "--link-base", "ftp://example.org/"},
                "--link-base takes an http:// or https:// address"},
        Refusal{{"--handout", "h.pdf", "--link-base", "/srv/page/index.html"}, "--link-base"},
        Refusal{{"--handout", "h.pdf", "--link-base", "javascript:alert(1)"}, "--link-base"},
        Refusal{{"--handout", "h.pdf", "--link-base", "https://"}, "--link-base"},
        Refusal{{"--handout", "h.pdf", "--link-base", "https:///page"}, "--link-base"},
        Refusal{{"--handout", "h.pdf", "--link-base", "https://a b.org/"}, "--link-base"},
        Refusal{{"--handout", "h.pdf", "--link-base", "https://a.org/x#top"}, "--link-base"},
        Refusal{{"--handout", "h.pdf", "--link-base", "https://a.org/\"x"}, "--link-base"},
        Refusal{{"--handout", "h.pdf", "--link-base", "https://a.org/$(rm)\n"}, "--link-base"}));

TEST(HandoutOptions, TakeTheFinishedSchemeByItsPauseToo) {
    const auto parsed = parse_with_pair({"--handout", "h.pdf", "--at-pause", "end"});
    EXPECT_EQ(parsed.action, Action::render) << parsed.error;
}

TEST(HandoutOptions, TakeAPdfAndAWebAddress) {
    const auto parsed = parse_with_pair(
        {"--handout", "Handout.PDF", "--link-base", "HTTPS://course.example.org/lap/"});
    ASSERT_EQ(parsed.action, Action::render) << parsed.error;
    EXPECT_EQ(parsed.options.handout_path, "Handout.PDF");
    EXPECT_EQ(parsed.options.link_base, "HTTPS://course.example.org/lap/");
    EXPECT_TRUE(parsed.options.wants_views());
}

views::WindingModel pair_of(double slots, double poles, double span) {
    views::WindingModel model;
    model.entered = true;
    model.slot_count = slots;
    model.pole_count = poles;
    model.pole_pitch = slots / poles;
    model.coil_span = span;
    model.short_pitch = span < slots / poles;
    return model;
}

TEST(SchemeLink, OpensThePageAtTheFinishedScheme) {
    EXPECT_EQ(scheme_link("https://example.org/lap/", pair_of(36, 4, 9)),
              "https://example.org/lap/?slots=36&poles=4&pause=end");
}

TEST(SchemeLink, CarriesThePitchOfShortCoils) {
    EXPECT_EQ(scheme_link("http://example.org/index.html", pair_of(36, 4, 7)),
              "http://example.org/index.html?slots=36&poles=4&pause=end&pitch=7");
}

TEST(SchemeLink, JoinsAQueryTheAddressHasAlready) {
    EXPECT_EQ(scheme_link("https://example.org/?lang=de", pair_of(24, 2, 12)),
              "https://example.org/?lang=de&slots=24&poles=2&pause=end");
}

TEST(BeltNames, NameEachRunOfOneColorInTheFirstPoleColumnAtItsMiddle) {
    // Belt 1 white (U) on rows 10 to 14, belt 2 light blue (W) on 18 to 20, belt 3 light red
    // (V) on 22; the second pole column and a color of no phase name nothing.
    const std::vector<NumberRow> rows = {{10, 15, 1}, {12, 15, 1}, {14, 15, 1}, {18, 9, 1},
                                         {20, 9, 1},  {22, 12, 1}, {10, 15, 2}, {24, 14, 1}};
    const std::vector<BeltName> names = belt_names(rows);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].letter, 'U');
    EXPECT_EQ(names[0].middle_y, 11.5 * 16);  // between rows 10 and 14: the middle of row 12
    EXPECT_EQ(names[1].letter, 'W');
    EXPECT_EQ(names[1].middle_y, 18.5 * 16);
    EXPECT_EQ(names[2].letter, 'V');
    EXPECT_EQ(names[2].color, 12);
    EXPECT_EQ(names[2].middle_y, 21.5 * 16);
}

bool overlap(const PageBox& a, const PageBox& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

// The views' star and factor table as the views draw them, 400 units wide, and the field's
// staircase, 640 wide.
const HandoutLayout layout = handout_layout(326, 214, 146);

TEST(HandoutLayout, IsAnA4LandscapePage) {
    EXPECT_NEAR(layout.page_width, 841.89, 0.01);
    EXPECT_NEAR(layout.page_height, 595.28, 0.01);
}

TEST(HandoutLayout, KeepsEveryPartOnThePaperInsideTheMargins) {
    for (const PageBox& box : layout.parts()) {
        EXPECT_GE(box.left, 18);
        EXPECT_GE(box.top, 18);
        EXPECT_LE(box.right(), layout.page_width - 18);
        EXPECT_LE(box.bottom(), layout.page_height - 18);
        EXPECT_GT(box.width, 0);
        EXPECT_GT(box.height, 0);
    }
}

TEST(HandoutLayout, KeepsThePartsApart) {
    const std::vector<PageBox> parts = layout.parts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_FALSE(overlap(layout.title, parts[i])) << "part " << i;
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(overlap(parts[i], parts[j])) << "parts " << i << " and " << j;
        }
    }
}

TEST(HandoutLayout, GivesTheSchemeMostOfThePageAndNoTextBelowSixPoints) {
    EXPECT_NEAR(layout.scheme.width / layout.scheme.height, 640.0 / 480.0, 1e-9);
    EXPECT_GT(layout.scheme.width, layout.page_width / 2);
    EXPECT_GE(layout.smallest_text_pt, 6);
    EXPECT_GE(views_smallest_text * layout.views_scale, 6);
    // The room kept for the MMF staircase is a picture's, not a sliver.
    EXPECT_GT(layout.field.width, 300);
    EXPECT_GT(layout.field.height, 80);
    EXPECT_GE(field_smallest_text * layout.field_scale, 6);
    // The QR code stays large enough for a phone: about 30 mm.
    EXPECT_GE(layout.qr.width, 85);
    EXPECT_EQ(layout.qr.width, layout.qr.height);
}

}  // namespace
}  // namespace lapscheme::render
