// The failure report's layout, picture and answer keys, as pure rules shared by the window's
// report (a FreeGLUT window drawn with the program's 8x16 font) and the page's <dialog>,
// which takes the same answer keys from the program.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lapscheme {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

// The first text line starts here; each line is one row of 8x16 character cells.
inline constexpr int dialog_text_left_px = 16;
inline constexpr int dialog_text_top_px = 16;

struct FailureDialogLayout {
    int width = 0;
    int height = 0;
    std::vector<std::string> lines;  // the report's text, split at its line feeds
    PixelRect yes;
    PixelRect no;
};

// caption: the title, which the window manager shows whole only in a window wide enough.
FailureDialogLayout layout_failure_dialog(const std::string& text, const std::string& caption = "");

// The dialog's picture: width * height pixels 0xAARRGGBB, top row first.
std::vector<std::uint32_t> draw_failure_dialog(const FailureDialogLayout& layout);

// The keys that answer the report: Y and Enter answer Yes, N and Esc answer No; other keys
// leave it open. Each by its character (FreeGLUT) and by its DOM key name (the page).
struct AnswerKey {
    std::string_view dom_key;
    unsigned char character;
    bool yes;
};
inline constexpr std::array<AnswerKey, 6> report_answer_keys = {{
    {"y", 'y', true},
    {"Y", 'Y', true},
    {"Enter", 13, true},
    {"n", 'n', false},
    {"N", 'N', false},
    {"Escape", 27, false},
}};

std::optional<bool> dialog_answer_for_key(unsigned char key);
std::optional<bool> dialog_answer_for_dom_key(std::string_view dom_key);

// The answer keys by DOM key name as a JSON object, {"y":true,...,"Escape":false}, handed
// to the page when a run starts.
std::string answer_keys_json();

}  // namespace lapscheme
