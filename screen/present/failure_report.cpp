// The failure report's layout, picture and answer keys.
#include "screen/present/failure_report.h"

#include <algorithm>
#include <sstream>

#include "screen/surface/surface.h"
#include "screen/text/font.h"

namespace lapscheme {

namespace {

constexpr int glyph_width = 8;
constexpr int glyph_height = 16;
constexpr int min_width_px = 224;
constexpr int button_width_px = 72;
constexpr int button_height_px = 24;
constexpr int button_gap_px = 16;
// Room for the caption in a window manager's title bar: a generous width per character of
// a bold title font, and the icon and buttons beside it.
constexpr int caption_char_px = 9;
constexpr int title_bar_buttons_px = 96;

constexpr std::uint32_t opaque(std::uint32_t rgb) { return 0xFF000000u | rgb; }
// Colors of the program's own palette: black text on grey, as a message box looks.
constexpr std::uint32_t face_color = opaque(palette_rgb[7]);
constexpr std::uint32_t text_color = opaque(palette_rgb[0]);
constexpr std::uint32_t light_color = opaque(palette_rgb[15]);
constexpr std::uint32_t shadow_color = opaque(palette_rgb[8]);

class Canvas {
  public:
    // Every pixel starts as the face color, so only text and buttons need drawing.
    Canvas(int width, int height)
        : width_(width), height_(height), pixels_(std::size_t(width) * height, face_color) {}

    void fill(const PixelRect& r, std::uint32_t color) {
        // The rectangle is clipped to the canvas; one with a width or height of zero or less fills
        // nothing.
        for (int y = std::max(r.y, 0); y < std::min(r.y + r.height, height_); ++y) {
            for (int x = std::max(r.x, 0); x < std::min(r.x + r.width, width_); ++x) {
                pixels_[std::size_t(y) * width_ + x] = color;
            }
        }
    }

    void text(int left, int top, const std::string& line) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            // The byte is read as unsigned char, so characters above 127 index the font's upper
            // half rather than going negative.
            const auto& glyph = vga_font[static_cast<unsigned char>(line[i])];
            for (int row = 0; row < glyph_height; ++row) {
                for (int bit = 0; bit < glyph_width; ++bit) {
                    // Bit 0 is the glyph's leftmost pixel, tested by mask 0x80.
                    if ((glyph[row] & (0x80u >> bit)) == 0) continue;
                    const int x = left + int(i) * glyph_width + bit;
                    const int y = top + row;
                    if (x < width_ && y < height_)
                        pixels_[std::size_t(y) * width_ + x] = text_color;
                }
            }
        }
    }

    // A raised button with its label centred; the default button has a second frame line.
    void button(const PixelRect& r, const std::string& label, bool is_default) {
        // Fills are layered: a text-colored frame, 2 px for the default button, then shadow, light
        // one pixel shorter, and face inset by one more. This leaves light on the top and left
        // edges and shadow on the bottom and right. For a plain 72x24 button: inner 70x22, light
        // 69x21, face 68x20.
        fill(r, text_color);
        PixelRect inner{r.x + 1, r.y + 1, r.width - 2, r.height - 2};
        if (is_default) inner = {r.x + 2, r.y + 2, r.width - 4, r.height - 4};
        fill(inner, shadow_color);
        fill({inner.x, inner.y, inner.width - 1, inner.height - 1}, light_color);
        fill({inner.x + 1, inner.y + 1, inner.width - 2, inner.height - 2}, face_color);
        const int label_width = int(label.size()) * glyph_width;
        // "Yes" is 24 px wide, so in a 72x24 button it starts 24 px in and 4 px down.
        text(r.x + (r.width - label_width) / 2, r.y + (r.height - glyph_height) / 2, label);
    }

    // The pixels are moved out, so the canvas is empty afterwards.
    std::vector<std::uint32_t> take() { return std::move(pixels_); }

  private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace

FailureDialogLayout layout_failure_dialog(const std::string& text, const std::string& caption) {
    FailureDialogLayout layout;
    std::istringstream lines(text);
    // getline splits at line feeds; a final line feed adds no empty line, and empty text gives no
    // lines.
    for (std::string line; std::getline(lines, line);) layout.lines.push_back(line);
    std::size_t longest = 0;
    for (const auto& line : layout.lines) longest = std::max(longest, line.size());
    // The width is the largest of three values. For a longest line of 40 characters and a
    // 20-character caption, these are 224, 40*8+32=352 and 20*9+96=276, so the width is 352.
    layout.width = std::max({min_width_px, int(longest) * glyph_width + 2 * dialog_text_left_px,
                             int(caption.size()) * caption_char_px + title_bar_buttons_px});
    // With three lines the buttons start at 16+48+16=80, and the height is 80+24+16=120.
    const int buttons_top =
        dialog_text_top_px + int(layout.lines.size()) * glyph_height + button_gap_px;
    layout.height = buttons_top + button_height_px + dialog_text_top_px;
    const int centre = layout.width / 2;
    // The buttons flank the centre with a 16 px gap: at width 352 the centre is 176, Yes starts at
    // 96 and No at 184.
    layout.yes = {centre - button_gap_px / 2 - button_width_px, buttons_top, button_width_px,
                  button_height_px};
    layout.no = {centre + button_gap_px / 2, buttons_top, button_width_px, button_height_px};
    return layout;
}

std::vector<std::uint32_t> draw_failure_dialog(const FailureDialogLayout& layout) {
    Canvas canvas(layout.width, layout.height);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        canvas.text(dialog_text_left_px, dialog_text_top_px + int(i) * glyph_height,
                    layout.lines[i]);
    }
    // Yes is drawn as the default, as Enter answers Yes.
    canvas.button(layout.yes, "Yes", true);
    canvas.button(layout.no, "No", false);
    return canvas.take();
}

std::optional<bool> dialog_answer_for_key(unsigned char key) {
    for (const AnswerKey& answer : report_answer_keys) {
        // The first entry with this character decides; keys not in the table leave the report
        // open.
        if (answer.character == key) return answer.yes;
    }
    return std::nullopt;
}

std::optional<bool> dialog_answer_for_dom_key(std::string_view dom_key) {
    for (const AnswerKey& answer : report_answer_keys) {
        if (answer.dom_key == dom_key) return answer.yes;
    }
    return std::nullopt;
}

std::string answer_keys_json() {
    std::string json = "{";
    for (const AnswerKey& answer : report_answer_keys) {
        // "{" alone has size 1, so a comma goes before every entry but the first.
        if (json.size() > 1) json += ',';
        json += '"';
        json += answer.dom_key;
        // Each name is written as it stands; none in the table holds a quote or backslash. The
        // result is {"y":true,"Y":true,"Enter":true,"n":false,"N":false,"Escape":false}.
        json += answer.yes ? "\":true" : "\":false";
    }
    return json + "}";
}

}  // namespace lapscheme
