// The handout's command line, its link to the page and the layout of its page: which files
// and addresses are taken, what the link holds, and that the parts of the page keep apart,
// on the paper and legible.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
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

// Every case starts from a 36-slot, 4-pole pair, so the only difference between cases is the
// options under test.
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

// The kind comes from the file name's extension, ignoring case, and never from a directory name:
// "dir.svg/v.Png" is a PNG.
TEST_P(PictureFormat, FollowsTheExtension) {
    const PictureCase& c = GetParam();
    const auto parsed = parse_with_pair({c.option, c.path});
    ASSERT_EQ(parsed.action, Action::render) << parsed.error;
    // The same cases serve both options; the option text decides which kind and path fields of the
    // parsed options are checked.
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

// Each refusal must be a usage error whose message contains the expected text; a bare
// "--link-base" only requires the message to name the option.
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

// A pause named "end" is the finished scheme, so it is accepted with --handout where a numbered
// pause or a prompt stop is refused.
TEST(HandoutOptions, TakeTheFinishedSchemeByItsPauseToo) {
    const auto parsed = parse_with_pair({"--handout", "h.pdf", "--at-pause", "end"});
    EXPECT_EQ(parsed.action, Action::render) << parsed.error;
}

// Extension and address scheme are matched regardless of case, yet both values are stored exactly
// as typed, and asking for a handout also turns on the views.
TEST(HandoutOptions, TakeAPdfAndAWebAddress) {
    const auto parsed = parse_with_pair(
        {"--handout", "Handout.PDF", "--link-base", "HTTPS://course.example.org/lap/"});
    ASSERT_EQ(parsed.action, Action::render) << parsed.error;
    EXPECT_EQ(parsed.options.handout_path, "Handout.PDF");
    EXPECT_EQ(parsed.options.link_base, "HTTPS://course.example.org/lap/");
    EXPECT_TRUE(parsed.options.wants_views());
}

// pole_pitch is slots divided by poles, and a coil is short when its span is less than that: for
// 36 slots and 4 poles the pitch is 9, so a span of 7 is short and a span of 9 is not.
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

// Span 9 equals the pole pitch of 9, so the link carries no pitch parameter.
TEST(SchemeLink, OpensThePageAtTheFinishedScheme) {
    EXPECT_EQ(scheme_link("https://example.org/lap/", pair_of(36, 4, 9)),
              "https://example.org/lap/?slots=36&poles=4&pause=end");
}

// Span 7 is under the pitch of 9, so the link adds pitch=7 after the fixed parameters.
TEST(SchemeLink, CarriesThePitchOfShortCoils) {
    EXPECT_EQ(scheme_link("http://example.org/index.html", pair_of(36, 4, 7)),
              "http://example.org/index.html?slots=36&poles=4&pause=end&pitch=7");
}

// The base already has a query, so the scheme's parameters follow it after an ampersand rather
// than opening a second question mark.
TEST(SchemeLink, JoinsAQueryTheAddressHasAlready) {
    EXPECT_EQ(scheme_link("https://example.org/?lang=de", pair_of(24, 2, 12)),
              "https://example.org/?lang=de&slots=24&poles=2&pause=end");
}

// Slots 1 to 7 in the first pole column on text rows 10 to 24 (a belt's gap after row 14),
// their top layer U, U, U, W, W, V and none; slot 1 again in the second pole column.
struct BeltFixture {
    std::vector<NumberRow> rows;
    views::WindingModel model;
    // Each slot gets a top-layer and a bottom-layer row on the same text row in pole column 1; the
    // caller supplies only the bottom layer's phases.
    explicit BeltFixture(const std::vector<std::optional<Phase>>& bottom_phases) {
        const int text_rows[] = {10, 12, 14, 18, 20, 22, 24};
        const std::optional<Phase> top_phases[] = {Phase::u, Phase::u, Phase::u,    Phase::w,
                                                   Phase::w, Phase::v, std::nullopt};
        for (int i = 0; i < 7; ++i) {
            const double slot = i + 1;
            for (const Layer layer : {Layer::top, Layer::bottom}) {
                rows.push_back({text_rows[i], layer, slot, 1});
                views::Conductor conductor;
                conductor.slot = slot;
                conductor.layer = layer;
                conductor.phase = layer == Layer::top ? top_phases[i] : bottom_phases[i];
                model.conductors.push_back(conductor);
            }
        }
        // Slot 1 repeated in pole column 2 has no conductors of its own here and must not add a
        // belt name.
        rows.push_back({10, Layer::top, 1, 2});
        rows.push_back({10, Layer::bottom, 1, 2});
    }
};

TEST(BeltNames, NameEachRunOfOnePhaseInTheFirstPoleColumnOnceWhereBothLayersAgree) {
    const BeltFixture fixture(
        {Phase::u, Phase::u, Phase::u, Phase::w, Phase::w, Phase::v, std::nullopt});
    // A name sits at the middle of its run in pixels, with text rows 16 high and counted from 1:
    // rows 10 to 14 centre on row 12, whose middle is (12 - 1) * 16 + 8 = 11.5 * 16; W's rows 18
    // and 20 centre on row 19. Slot 7 has no phase and gets no name.
    const std::vector<BeltName> expected = {
        {11.5 * 16, Phase::u, BeltLayers::both},  // rows 10 to 14: the middle of row 12
        {18.5 * 16, Phase::w, BeltLayers::both},
        {21.5 * 16, Phase::v, BeltLayers::both},
    };
    EXPECT_EQ(belt_names(fixture.rows, fixture.model), expected);
}

TEST(BeltNames, NameTheBottomLayersOwnBeltsWhereTheyDiffer) {
    // Short coils: the bottom layer's belts begin a row or two later than the top's.
    const BeltFixture fixture(
        {Phase::u, Phase::w, Phase::w, Phase::w, Phase::v, Phase::v, std::nullopt});
    const std::vector<BeltName> expected = {
        {11.5 * 16, Phase::u, BeltLayers::top},    {18.5 * 16, Phase::w, BeltLayers::top},
        {21.5 * 16, Phase::v, BeltLayers::top},    {9.5 * 16, Phase::u, BeltLayers::bottom},
        {14.5 * 16, Phase::w, BeltLayers::bottom}, {20.5 * 16, Phase::v, BeltLayers::bottom},
    };
    const std::vector<BeltName> names = belt_names(fixture.rows, fixture.model);
    EXPECT_EQ(names, expected);
    std::string texts;
    // Bottom-layer belts are marked with a prime after the phase letter.
    for (const BeltName& name : names) texts += belt_name_text(name) + " ";
    EXPECT_EQ(texts, "U W V U\u2032 W\u2032 V\u2032 ");
}

// Strict comparisons, so two boxes that only share an edge do not count as overlapping.
bool overlap(const PageBox& a, const PageBox& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

// The views' star and factor table as the views draw them, 400 units wide, the field's
// staircase, 640 wide, and the conductor table of 36 slots, on either paper.
struct LayoutCase {
    const char* name;
    PaperSize paper;
    int table_slots;
    int table_cell_chars;
};

// Gives each parameter its readable name in test output.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class HandoutLayoutOf : public ::testing::TestWithParam<LayoutCase> {
  protected:
    // Fixed heights for the star, factor table and staircase; only the paper and the conductor
    // table vary between cases.
    HandoutLayout layout_ = handout_layout(page_size(GetParam().paper),
                                           {.star_height = 326,
                                            .factors_height = 214,
                                            .staircase_height = 146,
                                            .table_slots = GetParam().table_slots,
                                            .table_cell_chars = GetParam().table_cell_chars});
};

TEST_P(HandoutLayoutOf, IsALandscapePageOfItsPaper) {
    const PageSize page = page_size(GetParam().paper);
    EXPECT_EQ(layout_.page_width, page.width);
    EXPECT_EQ(layout_.page_height, page.height);
    EXPECT_GT(layout_.page_width, layout_.page_height);
}

// Every part keeps an 18-unit margin from all four paper edges and has a positive size.
TEST_P(HandoutLayoutOf, KeepsEveryPartOnThePaperInsideTheMargins) {
    for (const PageBox& box : layout_.parts()) {
        EXPECT_GE(box.left, 18);
        EXPECT_GE(box.top, 18);
        EXPECT_LE(box.right(), layout_.page_width - 18);
        EXPECT_LE(box.bottom(), layout_.page_height - 18);
        EXPECT_GT(box.width, 0);
        EXPECT_GT(box.height, 0);
    }
}

// The title is checked against every part, and each pair of parts is checked once.
TEST_P(HandoutLayoutOf, KeepsThePartsApart) {
    const std::vector<PageBox> parts = layout_.parts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_FALSE(overlap(layout_.title, parts[i])) << "part " << i;
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(overlap(parts[i], parts[j])) << "parts " << i << " and " << j;
        }
    }
}

TEST_P(HandoutLayoutOf, GivesTheSchemeMostOfThePageAndNoTextBelowSixPoints) {
    // The scheme keeps the 640 by 480 aspect of the screen it reproduces.
    EXPECT_NEAR(layout_.scheme.width / layout_.scheme.height, 640.0 / 480.0, 1e-9);
    // A table of one band leaves the scheme more than half the page's width; a larger one
    // takes no more than a third of the scheme's height.
    if (layout_.table.bands == 1) {
        EXPECT_GT(layout_.scheme.width, layout_.page_width / 2);
    }
    const HandoutLayout without_table =
        handout_layout(page_size(GetParam().paper),
                       {.star_height = 326, .factors_height = 214, .staircase_height = 146});
    // The table may cost the scheme at most a third of the height it would have without a table,
    // less a 4-unit allowance: a scheme 300 high without the table must still be at least 196 high
    // with it.
    EXPECT_GE(layout_.scheme.height, without_table.scheme.height * 2 / 3 - 4);
    // Both the page's own text and the views' and field's smallest text, once scaled onto the
    // page, stay at six points or more.
    EXPECT_GE(layout_.smallest_text_pt, 6);
    EXPECT_GE(views_smallest_text * layout_.views_scale, 6);
    // The room kept for the MMF staircase is a picture's, not a sliver.
    EXPECT_GT(layout_.field.width, 300);
    EXPECT_GT(layout_.field.height, 80);
    EXPECT_GE(field_smallest_text * layout_.field_scale, 6);
    // The QR code stays large enough for a phone: about 30 mm.
    EXPECT_GE(layout_.qr.width, 85);
    // The QR code's box is square.
    EXPECT_EQ(layout_.qr.width, layout_.qr.height);
}

// Every slot has its column, each column room for its widest entry, and the bands fill
// the table's box.
TEST_P(HandoutLayoutOf, GivesTheConductorTableAColumnASlotInItsBox) {
    const ConductorTableLayout& table = layout_.table;
    EXPECT_EQ(table.slots_shown, GetParam().table_slots);
    // The bands must hold every slot shown, yet one band fewer must not: with 20 slots to a band,
    // 36 slots take exactly 2 bands.
    EXPECT_GE(table.bands * table.slots_per_band, table.slots_shown);
    EXPECT_LT((table.bands - 1) * table.slots_per_band, table.slots_shown) << "no empty band";
    // A column fits its widest entry in the monospaced handout font plus 2 units of room.
    EXPECT_GE(table.column_width, GetParam().table_cell_chars * handout_text_pt * mono_advance + 2);
    EXPECT_LE(table.label_width + table.slots_per_band * table.column_width, table.box.width);
    // The heading, the bands and the gaps between them add up exactly to the table box's height,
    // so the bands fill it.
    EXPECT_NEAR(table.heading_height + table.bands * table.band_height() +
                    (table.bands - 1) * table.band_gap,
                table.box.height, 1e-9);
    EXPECT_GE(table.line_height, handout_text_pt);
}

// 90 slots need three-character cells; the other cases use two.
INSTANTIATE_TEST_SUITE_P(Papers, HandoutLayoutOf,
                         ::testing::Values(LayoutCase{"A4", PaperSize::a4, 36, 2},
                                           LayoutCase{"Letter", PaperSize::letter, 36, 2},
                                           LayoutCase{"A4With72Slots", PaperSize::a4, 72, 2},
                                           LayoutCase{"LetterWith72Slots", PaperSize::letter, 72,
                                                      2},
                                           LayoutCase{"A4With90Slots", PaperSize::a4, 90, 3}),
                         [](const ::testing::TestParamInfo<LayoutCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

// A pair of hundreds of slots: the table lists what a third of the scheme's room holds and
// the scheme keeps the rest.
TEST(HandoutLayout, ListsOnlyTheSlotsThePageHasRoomFor) {
    // 600 slots with three-character cells cannot all fit, so the table is cut down to what its
    // share of the page holds.
    const HandoutLayout with_table =
        handout_layout(page_size(PaperSize::a4), {.star_height = 326,
                                                  .factors_height = 214,
                                                  .staircase_height = 146,
                                                  .table_slots = 600,
                                                  .table_cell_chars = 3});
    const HandoutLayout without = handout_layout(
        page_size(PaperSize::a4),
        {.star_height = 326, .factors_height = 214, .staircase_height = 146, .table_slots = 0});
    EXPECT_GT(with_table.table.slots_shown, 36);
    EXPECT_LT(with_table.table.slots_shown, 600);
    // When the table is cut, only full bands are shown, so the slots shown are exactly bands times
    // slots per band.
    EXPECT_EQ(with_table.table.slots_shown,
              with_table.table.bands * with_table.table.slots_per_band);
    // With no slots, the layout makes no table bands at all.
    EXPECT_EQ(without.table.bands, 0);
    EXPECT_GE(with_table.scheme.height, without.scheme.height * 2 / 3 - 4);
    // Even with the largest table the field's staircase still ends inside the bottom margin.
    EXPECT_LE(with_table.field.bottom(), with_table.page_height - 18);
}

}  // namespace
}  // namespace lapscheme::render
