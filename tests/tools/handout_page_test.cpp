// The handout as a reader gets it: poppler's pdfinfo finds one landscape page of its paper
// (A4 or Letter), pdftotext finds the legend's words, the pair's numbers, the fundamental's
// winding factor, the primed numbers of the scheme, the heading of the MMF staircase and the
// phase and current of every conductor as the winding model has them, the letters of the
// belts of both layers beside the scheme, no word set below 6 points, and zbar's zbarimg
// reads the QR code back as the link that opens the page at this scheme.
#include "export/handout_page.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "export/output_file.h"
#include "export/vector_scene.h"
#include "tools/render/handout_link.h"
#include "tools/render/render_run.h"

namespace lapscheme::render {
namespace {

namespace fs = std::filesystem;

struct HandoutCase {
    const char* name;
    const char* slots;
    const char* poles;
    int pitch;  // 0: as the pair gives it, full pitch
    const char* pitch_words;
    const char* k_w1;
    const char* link;
    PaperSize paper = PaperSize::a4;
    const char* page_size = "841.89 x 595.276 pts (A4)";  // as pdfinfo says it
};

void PrintTo(const HandoutCase& c, std::ostream* out) { *out << c.name; }

fs::path handout_dir() {
    static const fs::path dir = [] {
        fs::path path =
            fs::temp_directory_path() / ("lapscheme-handout-" + std::to_string(getpid()));
        fs::create_directories(path);
        return path;
    }();
    return dir;
}

std::string shell_quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Another program's standard output; the test fails when it fails.
std::string output_of(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return out;
    }
    char buffer[4096];
    std::size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, read);
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << command
                         << "\n(pdfinfo, pdftotext and pdftoppm come with Debian's poppler-utils, "
                            "zbarimg with zbar-tools: scripts/install-deps.sh)";
    return out;
}

// The finished scheme of the pair, drawn as lapscheme-render draws it, with its views.
HandoutContent content_of(const HandoutCase& c) {
    HandoutContent content;
    RenderOptions options;
    options.slots = c.slots;
    options.poles = c.poles;
    if (c.pitch != 0) options.pitch = c.pitch;
    options.handout_path = "handout.pdf";
    const RenderOutcome outcome = run_render(options);
    EXPECT_TRUE(outcome.picture_ready) << outcome.problem;
    content.scene = vector_scene(outcome.drawing, outcome.primed_cells);
    content.model = views::build_winding_model(outcome.record);
    content.number_rows = outcome.number_rows;
    content.paper = c.paper;
    content.link = scheme_link("https://course.example.org/lapscheme/", content.model);
    EXPECT_EQ(content.link, c.link);
    return content;
}

// A word pdftotext finds, with its box in points from the page's top left corner.
struct HandoutWord {
    double left = 0, top = 0, right = 0, bottom = 0;
    std::string text;
    double middle_x() const { return (left + right) / 2; }
};

std::vector<HandoutWord> handout_words(const fs::path& pdf) {
    const std::string boxes = output_of("pdftotext -bbox " + shell_quoted(pdf) + " -");
    const std::regex word(
        R"re(xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)<)re");
    std::vector<HandoutWord> words;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word);
         it != std::sregex_iterator(); ++it) {
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                         std::stod((*it)[4]), (*it)[5].str()});
    }
    return words;
}

bool lies_in(const HandoutWord& word, const PageBox& box) {
    return word.left >= box.left - 1 && word.right <= box.right() + 1 && word.top >= box.top - 1 &&
           word.bottom <= box.bottom() + 1;
}

class Handout : public ::testing::TestWithParam<HandoutCase> {
  protected:
    void SetUp() override {
        content_ = content_of(GetParam());
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(encode_handout(content_, bytes, error)) << error;
        pdf_ = handout_dir() / (std::string(GetParam().name) + ".pdf");
        ASSERT_TRUE(write_file_whole(pdf_.string(), bytes, error)) << error;
    }
    std::string text() const { return output_of("pdftotext -layout " + shell_quoted(pdf_) + " -"); }

    HandoutContent content_;
    fs::path pdf_;
};

TEST_P(Handout, IsOneLandscapePageOfItsPaper) {
    const std::string info = output_of("pdfinfo " + shell_quoted(pdf_));
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find(std::string("Page size:       ") + GetParam().page_size), std::string::npos)
        << info;
}

// The table under the scheme, read back from the page's text: every conductor of the winding
// model in its slot's column, "+" and its phase's letter for current into the page, "−" out.
TEST_P(Handout, StatesEveryConductorsPhaseAndDirectionInItsText) {
    const ConductorTableLayout table = handout_layout_of(content_).table;
    ASSERT_EQ(table.slots_shown, std::stoi(GetParam().slots));
    // Each word goes to the line whose name ("slot", "top", "bottom") stands left of it.
    std::vector<HandoutWord> names;
    std::vector<HandoutWord> entries;
    for (const HandoutWord& word : handout_words(pdf_)) {
        if (!lies_in(word, table.box) || word.top < table.box.top + table.heading_height - 1) {
            continue;
        }
        (word.left < table.box.left + table.label_width - 1 ? names : entries).push_back(word);
    }
    ASSERT_EQ(names.size(), 3u * static_cast<std::size_t>(table.bands));
    std::map<std::string, std::vector<HandoutWord>> lines;
    for (const HandoutWord& entry : entries) {
        const auto name = std::min_element(
            names.begin(), names.end(), [&](const HandoutWord& a, const HandoutWord& b) {
                return std::abs(a.top - entry.top) < std::abs(b.top - entry.top);
            });
        ASSERT_LT(std::abs(name->top - entry.top), 1) << entry.text << " stands on no line";
        lines[name->text].push_back(entry);
    }
    const std::vector<HandoutWord>& slots = lines["slot"];
    ASSERT_EQ(slots.size(), static_cast<std::size_t>(table.slots_shown));
    std::map<std::pair<int, Layer>, std::string> marks;
    for (const auto& [line, layer] : {std::pair{"top", Layer::top}, {"bottom", Layer::bottom}}) {
        for (const HandoutWord& mark : lines[line]) {
            // The slot whose number stands above the mark, in the same column of its band.
            const auto slot = std::min_element(
                slots.begin(), slots.end(), [&](const HandoutWord& a, const HandoutWord& b) {
                    const auto distance = [&](const HandoutWord& w) {
                        return std::abs(w.middle_x() - mark.middle_x()) +
                               (w.top > mark.top ? 1000 : mark.top - w.top);
                    };
                    return distance(a) < distance(b);
                });
            const auto placed = marks.emplace(std::pair{std::stoi(slot->text), layer}, mark.text);
            EXPECT_TRUE(placed.second) << "two marks under slot " << slot->text;
        }
    }
    std::size_t conductors = 0;
    for (const views::Conductor& conductor : content_.model.conductors) {
        ASSERT_TRUE(conductor.phase) << "slot " << conductor.slot;
        ASSERT_NE(conductor.sign, 0) << "slot " << conductor.slot;
        const std::string expected = (conductor.sign > 0 ? "+" : "\u2212") +
                                     std::string(1, views::letter_of(*conductor.phase));
        const auto found = marks.find({static_cast<int>(conductor.slot), conductor.layer});
        ASSERT_NE(found, marks.end()) << "slot " << conductor.slot << " has no mark";
        EXPECT_EQ(found->second, expected)
            << "slot " << conductor.slot
            << (conductor.layer == Layer::top ? ", top layer" : ", bottom layer");
        ++conductors;
    }
    EXPECT_EQ(conductors, 2 * static_cast<std::size_t>(std::stoi(GetParam().slots)));
    EXPECT_EQ(marks.size(), conductors) << "a mark for no conductor";
}

TEST_P(Handout, NamesEveryMarkOfItsLegendInWords) {
    const std::string page = text();
    for (const char* words :
         {"Legend", "current into the page", "current out of the page", "bottom layer", "top layer",
          "first coil group", "arrow: a coil group", "a slot the path reaches", "end connection",
          "terminals", "phase U", "phase V", "phase W"}) {
        EXPECT_NE(page.find(words), std::string::npos) << words << " is not on\n" << page;
    }
}

TEST_P(Handout, GivesThePairInWordsAndNumbers) {
    const HandoutCase& c = GetParam();
    const std::string page = text();
    const std::string pair =
        std::string("Z = ") + c.slots + " slots, p\u2032 = " + c.poles + " poles";
    for (const std::string& words :
         {pair, std::string("pole pitch \u03C4 = Z / p\u2032 = 9 slots"),
          std::string(c.pitch_words), std::string("q = Z / (3 p\u2032) = 3 slots per pole"),
          std::string("slot angle \u03B1 = 180\u00B0 \u00B7 p\u2032 / Z = 20\u00B0"),
          std::string("k_w1 = ") + c.k_w1, std::string("Star of slots"),
          std::string("Winding factors"), std::string(" 10\u2032 ")}) {
        EXPECT_NE(page.find(words), std::string::npos) << words << " is not on\n" << page;
    }
}

// The MMF staircase at ωt = 0 lies with its heading under the legend, left of the QR code.
TEST_P(Handout, ShowsTheStaircaseWithItsHeadingUnderTheLegend) {
    EXPECT_NE(text().find("MMF F(k), its working wave and the phase axes"), std::string::npos)
        << text();
    const std::string boxes = output_of("pdftotext -bbox " + shell_quoted(pdf_) + " -");
    const std::regex word(
        R"re(xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">MMF<)re");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(boxes, found, word)) << boxes;
    const HandoutLayout layout = handout_layout_of(content_);
    EXPECT_LT(std::stod(found[1]), layout.page_width / 2);
    EXPECT_GT(std::stod(found[2]), layout.page_height * 0.75);
}

// The letters left of the scheme are the belts of both layers as the winding model gives
// them, top down (the bottom layer's left of the top layer's where they differ).
TEST_P(Handout, NamesTheBeltsOfBothLayersLeftOfTheScheme) {
    const HandoutLayout layout = handout_layout_of(content_);
    std::vector<HandoutWord> letters;
    for (const HandoutWord& word : handout_words(pdf_)) {
        if (lies_in(word, layout.belt_names)) letters.push_back(word);
    }
    std::sort(letters.begin(), letters.end(), [](const HandoutWord& a, const HandoutWord& b) {
        return std::pair{a.top, a.left} < std::pair{b.top, b.left};
    });
    std::vector<BeltName> names = belt_names(content_.number_rows, content_.model);
    std::sort(names.begin(), names.end(), [](const BeltName& a, const BeltName& b) {
        return std::pair{a.middle_y, a.layers != BeltLayers::bottom} <
               std::pair{b.middle_y, b.layers != BeltLayers::bottom};
    });
    std::string drawn;
    for (const HandoutWord& letter : letters) drawn += letter.text + " ";
    std::string named;
    for (const BeltName& name : names) named += belt_name_text(name) + " ";
    EXPECT_EQ(drawn, named);
    // Short coils shift the bottom layer's belts: both layers are named, the bottom primed.
    const bool bottom_named = named.find("\u2032") != std::string::npos;
    EXPECT_EQ(bottom_named, content_.model.short_pitch) << named;
}

TEST_P(Handout, SetsNoWordBelowSixPoints) {
    const std::string boxes = output_of("pdftotext -bbox " + shell_quoted(pdf_) + " -");
    const std::regex word(R"re(yMin="([0-9.]+)" xMax="[0-9.]+" yMax="([0-9.]+)">([^<]*)<)re");
    int words = 0;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word);
         it != std::sregex_iterator(); ++it) {
        ++words;
        // DejaVu's boxes are 1.16 of the font's size high: 6 points make 6.98.
        const double height = std::stod((*it)[2]) - std::stod((*it)[1]);
        EXPECT_GE(height, 6.95) << "'" << (*it)[3] << "' is set at " << height / 1.164 << " pt";
    }
    EXPECT_GT(words, 200);
}

TEST_P(Handout, ItsQrCodeReadsAsTheLinkToTheScheme) {
    const fs::path picture = handout_dir() / (std::string(GetParam().name) + "-grey");
    // Printed in grey at 150 dpi, as a phone's camera would see a print.
    output_of("pdftoppm -r 150 -gray -png -singlefile " + shell_quoted(pdf_) + " " +
              shell_quoted(picture));
    const std::string read = output_of("zbarimg --quiet --raw " +
                                       shell_quoted(picture.string() + ".png") + " 2>/dev/null");
    EXPECT_EQ(read, std::string(GetParam().link) + "\n");
    EXPECT_NE(text().find(GetParam().link), std::string::npos);
}

// In grey U and W are both dark: the letters left of the scheme name its belts, top down.
TEST(HandoutBelts, AreNamedLeftOfTheSchemeInTheirOrder) {
    const HandoutContent content =
        content_of({"Belts", "36", "4", 0, "", "",
                    "https://course.example.org/lapscheme/?slots=36&poles=4&pause=end"});
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(encode_handout(content, bytes, error)) << error;
    const fs::path pdf = handout_dir() / "belts.pdf";
    ASSERT_TRUE(write_file_whole(pdf.string(), bytes, error)) << error;
    const PageBox column = handout_layout_of(content).belt_names;
    std::string letters;
    for (const HandoutWord& word : handout_words(pdf)) {
        if (lies_in(word, column)) letters += word.text + " ";
    }
    // The belts of 36 slots and 4 poles: U, then W, then V, both layers alike.
    EXPECT_EQ(letters, "U W V ");
}

TEST(HandoutWithoutLink, HasNoQrCode) {
    HandoutContent content =
        content_of({"NoLink", "36", "4", 0, "", "",
                    "https://course.example.org/lapscheme/?slots=36&poles=4&pause=end"});
    content.link.clear();
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(encode_handout(content, bytes, error)) << error;
    const fs::path pdf = handout_dir() / "no-link.pdf";
    ASSERT_TRUE(write_file_whole(pdf.string(), bytes, error)) << error;
    const fs::path picture = handout_dir() / "no-link";
    output_of("pdftoppm -r 100 -gray -png -singlefile " + shell_quoted(pdf) + " " +
              shell_quoted(picture));
    // zbarimg ends with status 4 when it finds no code.
    const int status = std::system(
        ("zbarimg --quiet --raw " + shell_quoted(picture.string() + ".png") + " >/dev/null 2>&1")
            .c_str());
    EXPECT_NE(status, 0);
    EXPECT_EQ(output_of("pdftotext " + shell_quoted(pdf) + " -").find("https://"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, Handout,
    ::testing::Values(
        HandoutCase{"FullPitch36Slots4Poles", "36", "4", 0,
                    "coil pitch y = 9 slots: full pitch, y = \u03C4", "0.9598",
                    "https://course.example.org/lapscheme/?slots=36&poles=4&pause=end"},
        HandoutCase{"Pitch7Of36Slots4Poles", "36", "4", 7,
                    "coil pitch y = 7 slots: short pitch, y / \u03C4 = 7/9", "0.9019",
                    "https://course.example.org/lapscheme/?slots=36&poles=4&pause=end&pitch=7"},
        HandoutCase{"FullPitch36Slots4PolesOnLetter", "36", "4", 0,
                    "coil pitch y = 9 slots: full pitch, y = \u03C4", "0.9598",
                    "https://course.example.org/lapscheme/?slots=36&poles=4&pause=end",
                    PaperSize::letter, "792 x 612 pts (letter)"}),
    [](const ::testing::TestParamInfo<HandoutCase>& param_info) {
        return std::string(param_info.param.name);
    });

}  // namespace
}  // namespace lapscheme::render
