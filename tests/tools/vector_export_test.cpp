// The SVG and the PDF show what the screen shows: rasterised back at 640 by 480 (the SVG by
// librsvg's rsvg-convert, the PDF by poppler's pdftoppm) they light the same text cells in
// the same colors, their lines and circles lie within a pixel of the screen's, and the PDF's
// text (poppler's pdftotext) holds every word of the screen in its row and column, and
// nothing the screen does not show but the prime (U+2032) after each bottom-layer number,
// which the screen draws as a stroke: the one character the text adds, so that a copied
// "10′" says what the picture shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "export/output_file.h"
#include "export/vector_scene.h"
#include "export/vector_writer.h"
#include "screen/surface/light_palette.h"
#include "testing/drawing_replay.h"
#include "testing/png_reader.h"
#include "tools/render/render_run.h"

namespace lapscheme::render {
namespace {

namespace fs = std::filesystem;
using testing::ReplayedScreen;
using testing::RgbPicture;

enum class Format { svg, pdf };

struct ExportCase {
    const char* name;
    const char* slots;
    const char* poles;
    Format format;
    PaletteChoice palette;
};

void PrintTo(const ExportCase& c, std::ostream* out) { *out << c.name; }

// One run of a pair, kept for every case that draws it.
struct PairRun {
    RenderOutcome outcome;
    ReplayedScreen replayed;
    VectorScene scene;
};

const PairRun& pair_run(const std::string& slots, const std::string& poles) {
    static std::map<std::string, PairRun> runs;
    const std::string key = slots + "/" + poles;
    auto found = runs.find(key);
    if (found == runs.end()) {
        RenderOptions options;
        options.slots = slots;
        options.poles = poles;
        options.out_kind = OutputKind::svg;
        PairRun run;
        run.outcome = run_render(options);
        run.replayed = testing::replay(run.outcome.drawing);
        run.scene = vector_scene(run.outcome.drawing, run.outcome.primed_cells);
        found = runs.emplace(key, std::move(run)).first;
    }
    return found->second;
}

fs::path work_dir() {
    static const fs::path dir = [] {
        fs::path path =
            fs::temp_directory_path() / ("lapscheme-export-" + std::to_string(getpid()));
        fs::create_directories(path);
        return path;
    }();
    return dir;
}

std::string shell_word(const fs::path& path) { return "'" + path.string() + "'"; }

// Runs a command of another program; on failure the test names it.
void run_command(const std::string& command) {
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << command
                         << "\n(rsvg-convert comes with Debian's librsvg2-bin, pdftoppm and "
                            "pdftotext with poppler-utils: scripts/install-deps.sh)";
}

void write_file(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    ASSERT_TRUE(write_file_whole(path.string(), bytes, error)) << error;
}

// The PDF page at the resolution that makes one screen pixel one pixel, cut to the screen.
std::string pdftoppm_screen_arguments() {
    const Placement placement = place_on_page(page_size(PaperSize::a4));
    const double dpi = 72.0 / placement.scale;
    std::ostringstream arguments;
    arguments << "-r " << dpi << " -x " << std::lround(placement.left / placement.scale) << " -y "
              << std::lround(placement.top / placement.scale) << " -W " << screen_width << " -H "
              << screen_height;
    return arguments.str();
}

// How much of an ink a rasterised pixel holds over the paper: 1 the ink itself, 0 the paper,
// halfway for an edge pixel half covered. Also how far the pixel lies off that mix, in parts
// of the ink's distance from the paper.
struct InkShare {
    double share = 0;
    double off_mix = 1;
};

InkShare ink_share(std::uint32_t pixel, std::uint32_t ink, std::uint32_t paper) {
    double along = 0;
    double length_squared = 0;
    double channels[3];
    double directions[3];
    for (int i = 0; i < 3; ++i) {
        const int shift = 16 - 8 * i;
        const double base = (paper >> shift) & 0xFF;
        channels[i] = static_cast<double>((pixel >> shift) & 0xFF) - base;
        directions[i] = static_cast<double>((ink >> shift) & 0xFF) - base;
        along += channels[i] * directions[i];
        length_squared += directions[i] * directions[i];
    }
    InkShare result;
    result.share = along / length_squared;
    double off = 0;
    for (int i = 0; i < 3; ++i) {
        const double d = channels[i] - result.share * directions[i];
        off += d * d;
    }
    result.off_mix = std::sqrt(off / length_squared);
    return result;
}

constexpr int unlit = -1;

// The color index whose ink a pixel mostly shows, among the colors the picture draws with;
// unlit for the paper, faint edges and mixes of two inks.
int lit_color(std::uint32_t pixel, const Inks& inks, const std::set<int>& colors) {
    // First the ink the pixel is a mix of, then whether it holds enough of it: a faint edge
    // of one ink can look like a stronger mix of another.
    int best = unlit;
    InkShare best_share;
    best_share.off_mix = 0.2;
    for (int color : colors) {
        const InkShare share = ink_share(pixel, inks[static_cast<std::size_t>(color)], inks[0]);
        if (share.share > 0 && share.share <= 1.2 && share.off_mix < best_share.off_mix) {
            best = color;
            best_share = share;
        }
    }
    return best_share.share >= 0.5 ? best : unlit;
}

struct Cell {
    int row;
    int column;
    bool operator<(const Cell& other) const {
        return row != other.row ? row < other.row : column < other.column;
    }
};

class VectorExport : public ::testing::TestWithParam<ExportCase> {
  protected:
    void SetUp() override {
        const ExportCase& c = GetParam();
        run_ = &pair_run(c.slots, c.poles);
        ASSERT_TRUE(run_->outcome.picture_ready) << run_->outcome.problem;
        inks_ = palette_of(c.palette);
        for (std::uint8_t color : run_->outcome.surface) {
            if (color != 0) colors_.insert(color);
        }
        const fs::path base = work_dir() / (std::string(c.name));
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (c.format == Format::svg) {
            ASSERT_TRUE(encode_svg(run_->scene, inks_, bytes, error)) << error;
            file_ = base.string() + ".svg";
            write_file(file_, bytes);
            run_command("rsvg-convert -w 640 -h 480 -o " + shell_word(base.string() + ".png") +
                        " " + shell_word(file_));
        } else {
            ASSERT_TRUE(encode_pdf(run_->scene, inks_, PaperSize::a4, "test " + run_->outcome.pair,
                                   bytes, error))
                << error;
            file_ = base.string() + ".pdf";
            write_file(file_, bytes);
            run_command("pdftoppm -png -singlefile " + pdftoppm_screen_arguments() + " " +
                        shell_word(file_) + " " + shell_word(base));
        }
        std::string read_error;
        std::optional<testing::PngPicture> picture =
            testing::read_png(base.string() + ".png", &read_error);
        ASSERT_TRUE(picture) << read_error;
        picture_ = std::move(*picture);
        ASSERT_EQ(picture_.width, screen_width);
        ASSERT_EQ(picture_.height, screen_height);
        lit_.assign(static_cast<std::size_t>(screen_width) * screen_height, unlit);
        for (int y = 0; y < screen_height; ++y) {
            for (int x = 0; x < screen_width; ++x) {
                lit_[static_cast<std::size_t>(y * screen_width + x)] =
                    lit_color(picture_.at(x, y), inks_, colors_);
            }
        }
    }

    int screen_color(int x, int y) const {
        return run_->outcome.surface[static_cast<std::size_t>(y * screen_width + x)];
    }
    int vector_color(int x, int y) const {
        return lit_[static_cast<std::size_t>(y * screen_width + x)];
    }
    // True when the vector picture lights color within one pixel of (x, y).
    bool vector_lights_near(int x, int y, int color) const {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx >= 0 && nx < screen_width && ny >= 0 && ny < screen_height &&
                    vector_color(nx, ny) == color) {
                    return true;
                }
            }
        }
        return false;
    }
    bool screen_lights_near(int x, int y, int color) const {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx >= 0 && nx < screen_width && ny >= 0 && ny < screen_height &&
                    screen_color(nx, ny) == color) {
                    return true;
                }
            }
        }
        return false;
    }
    // The operation that drew the pixel, if it was a line or a circle.
    bool drawn_by_line_or_circle(int x, int y) const {
        const int owner = run_->replayed.owner(x, y);
        if (owner == testing::no_owner) return false;
        const DrawingOperation& operation = run_->outcome.drawing[static_cast<std::size_t>(owner)];
        return std::holds_alternative<LineDrawn>(operation) ||
               std::holds_alternative<CircleDrawn>(operation);
    }
    // A cell that still shows a character: its glyph's shape is the font's, not the screen's.
    bool shows_character(int row, int column) const {
        for (int y = 0; y < cell_height; ++y) {
            for (int x = 0; x < cell_width; ++x) {
                const int owner = run_->replayed.owner(cell_width * (column - 1) + x,
                                                       cell_height * (row - 1) + y);
                if (owner == testing::no_owner) continue;
                const auto* cell = std::get_if<CellPrinted>(
                    &run_->outcome.drawing[static_cast<std::size_t>(owner)]);
                if (cell != nullptr && cell->character != ' ') return true;
            }
        }
        return false;
    }

    const PairRun* run_ = nullptr;
    Inks inks_{};
    std::set<int> colors_;
    std::string file_;
    RgbPicture picture_;
    std::vector<int> lit_;
};

std::map<Cell, std::set<int>> lit_cells(const std::function<int(int, int)>& color_at) {
    std::map<Cell, std::set<int>> cells;
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            const int color = color_at(x, y);
            if (color > 0) cells[{y / cell_height + 1, x / cell_width + 1}].insert(color);
        }
    }
    return cells;
}

// Each cell the screen lights is lit in the same color, or, for a line that falls half a
// pixel off, a neighbouring cell within a pixel of the screen's pixels takes that color.
TEST_P(VectorExport, LightsEveryCellTheScreenLightsInItsColor) {
    const auto vector_cells = lit_cells([this](int x, int y) { return vector_color(x, y); });
    int missing = 0;
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            const int color = screen_color(x, y);
            if (color == 0) continue;
            const Cell cell{y / cell_height + 1, x / cell_width + 1};
            const auto found = vector_cells.find(cell);
            if (found != vector_cells.end() && found->second.count(color) != 0) continue;
            if (vector_lights_near(x, y, color)) continue;  // in the neighbouring cell
            if (++missing <= 8) {
                ADD_FAILURE() << "cell row " << cell.row << ", column " << cell.column
                              << " has color " << color << " at pixel (" << x << ", " << y
                              << ") on the screen, not in " << file_;
            }
        }
    }
    EXPECT_EQ(missing, 0);
}

TEST_P(VectorExport, LightsNothingAwayFromWhatTheScreenLights) {
    const auto screen_cells = lit_cells([this](int x, int y) { return screen_color(x, y); });
    const auto vector_cells = lit_cells([this](int x, int y) { return vector_color(x, y); });
    int extra = 0;
    for (const auto& [cell, colors] : vector_cells) {
        for (int color : colors) {
            bool near = false;
            for (int dr = -1; dr <= 1 && !near; ++dr) {
                for (int dc = -1; dc <= 1 && !near; ++dc) {
                    const auto found = screen_cells.find({cell.row + dr, cell.column + dc});
                    near = found != screen_cells.end() && found->second.count(color) != 0;
                }
            }
            if (!near && ++extra <= 8) {
                ADD_FAILURE() << file_ << " lights cell row " << cell.row << ", column "
                              << cell.column << " in color " << color
                              << ", which the screen shows in no cell around it";
            }
        }
    }
    EXPECT_EQ(extra, 0);
}

// Lines and circles: every pixel of theirs that the screen still shows has its ink within a
// pixel in the vector picture, and away from the characters every lit pixel of the vector
// picture has the screen's pixel of that color within a pixel.
TEST_P(VectorExport, LinesAndCirclesLieWithinAPixelOfTheScreens) {
    int missing = 0;
    int extra = 0;
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            if (drawn_by_line_or_circle(x, y) && !vector_lights_near(x, y, screen_color(x, y)) &&
                ++missing <= 8) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") of a line or circle in color "
                              << screen_color(x, y) << " has no match in " << file_;
            }
            const int lit = vector_color(x, y);
            if (lit == unlit || screen_lights_near(x, y, lit)) continue;
            bool by_character = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = std::clamp(x + dx, 0, screen_width - 1);
                    const int ny = std::clamp(y + dy, 0, screen_height - 1);
                    by_character =
                        by_character || shows_character(ny / cell_height + 1, nx / cell_width + 1);
                }
            }
            if (!by_character && ++extra <= 8) {
                ADD_FAILURE() << file_ << " lights pixel (" << x << ", " << y << ") in color "
                              << lit << ", which the screen shows nowhere within a pixel";
            }
        }
    }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(extra, 0);
}

std::string unescaped(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1)) {
            text.replace(at, std::string(entity).size(), character);
        }
    }
    return text;
}

struct PageWord {
    int row;
    int column;
    std::string text;     // without a prime at its end
    bool primed = false;  // the word ends with a prime
};

const std::string prime = "\u2032";

// The bottom-layer slot numbers the run wrote, as the screen prints them.
std::multiset<std::string> bottom_layer_numbers(const RenderOutcome& outcome) {
    std::multiset<std::string> numbers;
    for (const RecordEntry& entry : outcome.record) {
        const auto* number = std::get_if<SlotNumberWritten>(&entry);
        if (number != nullptr && number->place.layer == Layer::bottom) {
            numbers.insert(std::to_string(std::lround(number->slot)));
        }
    }
    return numbers;
}

// The words pdftotext finds on the page, placed on the screen's text cells.
std::vector<PageWord> page_words(const fs::path& pdf) {
    const fs::path html = fs::path(pdf).replace_extension(".words.html");
    run_command("pdftotext -bbox " + shell_word(pdf) + " " + shell_word(html));
    std::ifstream in(html);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Placement placement = place_on_page(page_size(PaperSize::a4));
    const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<PageWord> words;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), word);
         it != std::sregex_iterator(); ++it) {
        const double x_min = std::stod((*it)[1]);
        const double y_middle = (std::stod((*it)[2]) + std::stod((*it)[4])) / 2;
        const double screen_x = (x_min - placement.left) / placement.scale;
        const double screen_y = (y_middle - placement.top) / placement.scale;
        std::string text = unescaped((*it)[5]);
        const bool primed = text.ends_with(prime);
        if (primed) text.erase(text.size() - prime.size());
        words.push_back({static_cast<int>(std::floor(screen_y / cell_height)) + 1,
                         static_cast<int>(std::lround(screen_x / cell_width)) + 1, text, primed});
    }
    return words;
}

class PdfText : public VectorExport {};

// The characters the screen shows whole, as words of a row (a cell crossed by a line ends a
// word), each must stand in the page's text at its row and column.
TEST_P(PdfText, HoldsEveryWordOfTheScreenInItsRowAndColumn) {
    const std::vector<PageWord> words = page_words(file_);
    ASSERT_FALSE(words.empty()) << "no text in " << file_;
    std::map<Cell, char> page_characters;
    for (const PageWord& word : words) {
        for (std::size_t i = 0; i < word.text.size(); ++i) {
            page_characters[{word.row, word.column + static_cast<int>(i)}] = word.text[i];
        }
    }
    // A cell whose every pixel comes from one printed character shows it whole.
    const auto whole_character = [this](int row, int column) -> int {
        const int owner = run_->replayed.owner(cell_width * (column - 1), cell_height * (row - 1));
        if (owner == testing::no_owner) return -1;
        for (int y = 0; y < cell_height; ++y) {
            for (int x = 0; x < cell_width; ++x) {
                if (run_->replayed.owner(cell_width * (column - 1) + x,
                                         cell_height * (row - 1) + y) != owner) {
                    return -1;
                }
            }
        }
        const auto* cell =
            std::get_if<CellPrinted>(&run_->outcome.drawing[static_cast<std::size_t>(owner)]);
        if (cell == nullptr || cell->character == ' ' || cell->color == 0) return -1;
        return cell->character;
    };
    int rows_with_text = 0;
    for (int row = 1; row <= text_rows; ++row) {
        bool row_has_text = false;
        std::string missing;
        for (int column = 1; column <= text_columns; ++column) {
            const int character = whole_character(row, column);
            if (character < 0) continue;
            row_has_text = true;
            const auto found = page_characters.find({row, column});
            if (found == page_characters.end() || found->second != character) {
                missing += static_cast<char>(character);
                missing += "@" + std::to_string(column) + " ";
            }
        }
        rows_with_text += row_has_text ? 1 : 0;
        EXPECT_TRUE(missing.empty())
            << "row " << row << " of the screen lacks in the PDF's text: " << missing;
    }
    EXPECT_GT(rows_with_text, 10);
}

// Every character stands where the screen shows it; the one character added is the prime,
// and only after a number the run wrote in the bottom layer.
TEST_P(PdfText, HoldsNoCharacterTheScreenDoesNotShowButThePrime) {
    const std::multiset<std::string> bottom = bottom_layer_numbers(run_->outcome);
    for (const PageWord& word : page_words(file_)) {
        if (word.primed) {
            EXPECT_GT(bottom.count(word.text), 0u) << "'" << word.text << prime << "' at row "
                                                   << word.row << " is no bottom-layer number";
        }
        for (std::size_t i = 0; i < word.text.size(); ++i) {
            const int row = word.row;
            const int column = word.column + static_cast<int>(i);
            ASSERT_TRUE(row >= 1 && row <= text_rows && column >= 1 && column <= text_columns)
                << "'" << word.text << "' lies off the screen's text cells";
            // Some pixel of the cell still comes from that character.
            bool shown = false;
            for (int y = 0; y < cell_height && !shown; ++y) {
                for (int x = 0; x < cell_width && !shown; ++x) {
                    const int owner = run_->replayed.owner(cell_width * (column - 1) + x,
                                                           cell_height * (row - 1) + y);
                    if (owner == testing::no_owner) continue;
                    const auto* cell = std::get_if<CellPrinted>(
                        &run_->outcome.drawing[static_cast<std::size_t>(owner)]);
                    shown = cell != nullptr && cell->character == word.text[i];
                }
            }
            EXPECT_TRUE(shown) << "'" << word.text[i] << "' of '" << word.text << "' at row " << row
                               << ", column " << column << " is not on the screen";
        }
    }
}

// pdftotext reads "10′" where the screen shows 10 with its prime stroke: every number of
// the bottom layer, and none of the top layer, carries the prime.
TEST(PdfPage, ReadsEveryBottomLayerNumberWithItsPrime) {
    const PairRun& run = pair_run("36", "4");
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(encode_pdf(run.scene, palette_of(PaletteChoice::light), PaperSize::a4, "primes",
                           bytes, error))
        << error;
    const fs::path pdf = work_dir() / "primes.pdf";
    write_file(pdf, bytes);
    std::multiset<std::string> primed;
    std::size_t plain_numbers = 0;
    for (const PageWord& word : page_words(pdf)) {
        if (word.primed) primed.insert(word.text);
        if (!word.primed && std::regex_match(word.text, std::regex("[0-9]+"))) ++plain_numbers;
    }
    EXPECT_EQ(primed, bottom_layer_numbers(run.outcome));
    EXPECT_EQ(primed.size(), 45u);  // 9 slot rows in each of 5 pole columns
    EXPECT_GE(plain_numbers, 45u);  // the top layer keeps its numbers plain
    const fs::path text = work_dir() / "primes.txt";
    run_command("pdftotext -layout " + shell_word(pdf) + " " + shell_word(text));
    std::ifstream in(text);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(page.find(" 10" + prime + " "), std::string::npos) << page;
}

// The SVG's glyphs are outlines; its invisible text layer holds the words to copy, the
// bottom-layer numbers with their prime.
TEST(SvgPicture, CarriesTheTextWithThePrimesInAnInvisibleLayer) {
    const PairRun& run = pair_run("36", "4");
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(encode_svg(run.scene, palette_of(PaletteChoice::screen), bytes, error)) << error;
    const std::string svg(bytes.begin(), bytes.end());
    const std::size_t layer = svg.find(R"(<g class="text-layer")");
    ASSERT_NE(layer, std::string::npos);
    EXPECT_NE(svg.find(R"(fill-opacity="0")", layer), std::string::npos);
    std::multiset<std::string> primed;
    const std::regex number("([0-9]+)" + prime);
    const std::string texts = svg.substr(layer);
    for (auto it = std::sregex_iterator(texts.begin(), texts.end(), number);
         it != std::sregex_iterator(); ++it) {
        primed.insert((*it)[1]);
    }
    EXPECT_EQ(primed, bottom_layer_numbers(run.outcome));
    EXPECT_NE(texts.find("Z=36"), std::string::npos);
}

TEST(PdfPage, CarriesThePairInItsTitleAndEmbedsTheFont) {
    const PairRun& run = pair_run("36", "4");
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(encode_pdf(run.scene, palette_of(PaletteChoice::light), PaperSize::letter,
                           "Lap winding: " + run.outcome.pair, bytes, error))
        << error;
    const fs::path pdf = work_dir() / "letter.pdf";
    write_file(pdf, bytes);
    const fs::path info = work_dir() / "letter.info";
    run_command("pdfinfo " + shell_word(pdf) + " > " + shell_word(info));
    run_command("pdffonts " + shell_word(pdf) + " >> " + shell_word(info));
    std::ifstream in(info);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Title:           Lap winding: Z=36, p'=4"), std::string::npos) << text;
    EXPECT_NE(text.find("Pages:           1"), std::string::npos) << text;
    EXPECT_NE(text.find("Page size:       792 x 612 pts (letter)"), std::string::npos) << text;
    // The font is in the file: a reader without it shows the same letters.
    EXPECT_TRUE(std::regex_search(text, std::regex("DejaVuSansMono +TrueType +WinAnsi +yes")))
        << text;
}

TEST(PdfPage, FitsTheScreenInsideTheMarginsAndCentresIt) {
    for (PaperSize paper : {PaperSize::a4, PaperSize::letter}) {
        const PageSize page = page_size(paper);
        const Placement placement = place_on_page(page);
        const double width = placement.scale * screen_width;
        const double height = placement.scale * screen_height;
        EXPECT_NEAR(placement.left * 2 + width, page.width, 1e-9);
        EXPECT_NEAR(placement.top * 2 + height, page.height, 1e-9);
        // Half an inch of paper at least on every side, and exactly on one pair of them.
        EXPECT_GE(placement.left, 36 - 1e-9);
        EXPECT_GE(placement.top, 36 - 1e-9);
        EXPECT_NEAR(std::min(placement.left, placement.top), 36, 1e-9);
    }
    EXPECT_NEAR(page_size(PaperSize::a4).width, 841.89, 0.01);
    EXPECT_NEAR(page_size(PaperSize::a4).height, 595.28, 0.01);
}

TEST(SvgPicture, IsTheScreenItsViewBox) {
    const PairRun& run = pair_run("36", "4");
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(encode_svg(run.scene, palette_of(PaletteChoice::screen), bytes, error)) << error;
    const std::string svg(bytes.begin(), bytes.end());
    EXPECT_NE(svg.find(R"(width="640px" height="480px" viewBox="0 0 640 480")"), std::string::npos)
        << svg.substr(0, 400);
}

const auto export_cases = ::testing::Values(
    ExportCase{"Svg36Slots4Poles", "36", "4", Format::svg, PaletteChoice::screen},
    ExportCase{"Pdf36Slots4Poles", "36", "4", Format::pdf, PaletteChoice::screen},
    ExportCase{"LightSvg36Slots4Poles", "36", "4", Format::svg, PaletteChoice::light},
    ExportCase{"LightPdf36Slots4Poles", "36", "4", Format::pdf, PaletteChoice::light},
    ExportCase{"Svg135Slots15Poles", "135", "15", Format::svg, PaletteChoice::screen},
    ExportCase{"Pdf135Slots15Poles", "135", "15", Format::pdf, PaletteChoice::screen},
    ExportCase{"LightPdf135Slots15Poles", "135", "15", Format::pdf, PaletteChoice::light});

const auto case_name = [](const ::testing::TestParamInfo<ExportCase>& param_info) {
    return std::string(param_info.param.name);
};

INSTANTIATE_TEST_SUITE_P(Pairs, VectorExport, export_cases, case_name);

INSTANTIATE_TEST_SUITE_P(Pairs, PdfText,
                         ::testing::Values(ExportCase{"Pdf36Slots4Poles", "36", "4", Format::pdf,
                                                      PaletteChoice::screen},
                                           ExportCase{"LightPdf135Slots15Poles", "135", "15",
                                                      Format::pdf, PaletteChoice::light}),
                         case_name);

}  // namespace
}  // namespace lapscheme::render
