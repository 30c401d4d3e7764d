// Any text through the entry check, and any key sequence typed into read_number.
// - An acceptable text has the value of its digits: the nearest single-precision value of the
//   decimal text (the largest finite one just above the range), or the unsigned "&H"/"&O"
//   number converted. (A beginning of an acceptable text may be refused: forty digits exceed
//   the magnitude limit until an exponent such as E-51 follows. Typing never gets there, and
//   Backspace only goes back to texts that were accepted on the way.)
// - Whatever is typed, the entry text that read_number shows after its prompt is the one the
//   key rules give (Backspace, Tab, bell, ignored control codes, refused characters taken
//   back), at most 255 characters that the check accepts, and the value returned is that
//   text's finite value.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "screen/entry/entry_check.h"
#include "screen/host/headless_host.h"
#include "screen/services/screen_services.h"
#include "testing/cell_reader.h"

namespace {

using namespace lapscheme;

[[noreturn]] void fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "%s: \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

bool same_value(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The value an acceptable text must have, worked out apart from the check.
float expected_value(std::string_view text) {
    if (text.empty()) return 0.0f;
    if (text[0] == '&') {
        if (text.size() <= 2) return 0.0f;
        const int base = (text[1] == 'H' || text[1] == 'h') ? 16 : 8;
        const std::string digits(text.substr(2));
        return static_cast<float>(std::strtoull(digits.c_str(), nullptr, base));
    }
    const std::string decimal(text);
    const float value = std::strtof(decimal.c_str(), nullptr);
    return std::isinf(value) ? std::copysign(FLT_MAX, value) : value;
}

void check_text(std::string_view text) {
    const EntryCheck check = check_entry(text);
    if (!check.acceptable) {
        if (check.value != 0.0f) fail("a refused text has a value", text);
        return;
    }
    if (!std::isfinite(check.value)) fail("acceptable text with a value that is not finite", text);
    if (!same_value(check.value, expected_value(text)))
        fail("acceptable text with a wrong value", text);
}

// The entry text the key rules make of the typed characters.
class EntryModel {
  public:
    void type(char c) {
        if (c == 8) {
            if (!text_.empty()) text_.pop_back();
        } else if (c == 9) {
            const std::size_t spaces = 8 - text_.size() % 8;
            for (std::size_t i = 0; i < spaces; ++i) append(' ');
        } else if (c == 7 || c == 10 || c == 11 || c == 12 || (c >= 28 && c <= 31)) {
            // a bell pause, or ignored
        } else {
            append(c);
        }
        if (!check_entry(text_).acceptable) fail("the entry text became unacceptable", text_);
    }
    const std::string& text() const { return text_; }

  private:
    void append(char c) {
        if (text_.size() >= 255) return;
        text_.push_back(c);
        if (!check_entry(text_).acceptable) text_.pop_back();
    }
    std::string text_;
};

// The prompt " Z=" at row 1, column 1; the entry text follows from column 4, wrapping onto
// the rows below.
constexpr int entry_start = 3;

char entry_cell(const ScreenServices& screen, std::size_t index) {
    const int cell = entry_start + static_cast<int>(index);
    return testing::char_at(screen.surface(), 1 + cell / text_columns, 1 + cell % text_columns);
}

void check_typing(const std::uint8_t* data, std::size_t size) {
    HeadlessHost host;
    ScreenServices screen(host);
    EntryModel model;
    // At most this many keys, so one input stays quick; Enter comes last, after them.
    constexpr std::size_t key_limit = 600;
    for (std::size_t i = 0; i < size && i < key_limit; ++i) {
        const std::uint8_t byte = data[i];
        if (byte == 13) continue;
        if (byte == 0 && i + 1 < size && data[i + 1] != 0) {
            // A key without a character (an arrow, a function key): ignored by the entry.
            host.add_key(KeyEntry{0, data[++i]});
            continue;
        }
        host.add_typed(std::string(1, static_cast<char>(byte)));
        model.type(static_cast<char>(byte));
    }
    host.add_typed("\r");

    float value = -1.0f;
    const RunEnd end = host.run(screen, [&] {
        screen.open_screen();
        value = screen.read_number(" Z=");
    });
    if (end != RunEnd::returned) fail("the entry did not return at Enter", model.text());

    const std::string& text = model.text();
    if (text.size() > 255) fail("entry text longer than 255 characters", text);
    const EntryCheck check = check_entry(text);
    if (!check.acceptable) fail("entry text the check refuses", text);
    if (!std::isfinite(value) || !same_value(value, check.value)) {
        fail("read_number returned another value than its entry text's", text);
    }
    // The screen shows exactly that text after the prompt, and a blank cell after it.
    if (testing::text_at(screen.surface(), 1, 1, 3) != " Z=") fail("the prompt is gone", text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (entry_cell(screen, i) != text[i]) fail("the screen shows another entry text", text);
    }
    if (entry_cell(screen, text.size()) != ' ') fail("a character after the entry text", text);
    // Enter leaves the cursor in column 1 of the row below the entry.
    const int last_row = 1 + (entry_start + static_cast<int>(text.size()) - 1) / text_columns;
    if (screen.cursor_row() != last_row + 1 || screen.cursor_column() != 1) {
        fail("the cursor is not below the entry", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check_text(std::string_view(reinterpret_cast<const char*>(data), size));
    check_typing(data, size);
    return 0;
}
