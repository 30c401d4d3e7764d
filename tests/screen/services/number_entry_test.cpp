/*
 * Tests read_number, the number entry, through whole runs on a headless host. Each run has its
 * keys scripted beforehand, opens the screen, sets the color and cursor cell, and then reads a
 * number after a prompt. The expected picture is built separately: prompt and accepted text are
 * written with the text writer onto a fresh surface, and same_screen compares the two pixel
 * arrays. The cases cover which keys the entry takes, refuses or ignores, where the cursor ends,
 * the inverted entry cursor, scrolling and wrapping at the edges, what the host hears, the bell's
 * pause, an exit request and a pending failure.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "screen/host/headless_host.h"
#include "screen/services/screen_services.h"
#include "screen/services/source_line.h"
#include "screen/text/text_writer.h"

namespace lapscheme {
namespace {

// A number entry at a given cell, with keys scripted before the run starts.
struct EntryRun {
    HeadlessHost host;
    ScreenServices screen{host};
    // Starts at -1, so a test can tell a returned 0 apart from an entry that never set the value.
    float value = -1.0f;
    // Set only after read_number comes back, so a run that ends inside the entry leaves it false.
    bool returned = false;

    // The RunEnd tells how the run stopped: the program returned, the scripted keys ran out with
    // the entry still open, or the program ended. The defaults put the prompt at row 1, column 1
    // in color 15.
    RunEnd read(std::string_view prompt, int row = 1, int column = 1, int color = 15) {
        return host.run(screen, [&] {
            // The screen is opened first, as the program does, so the entry draws onto a cleared
            // surface that the expected picture can match.
            screen.open_screen();
            screen.set_color(color);
            screen.set_cursor(row, column);
            value = screen.read_number(prompt);
            returned = true;
        });
    }
};

// The screen that writing text at the cell (as the entry writes its prompt and echo) and
// one line feed give, for comparison.
struct PrintedScreen {
    Surface surface;
    TextGrid grid;

    // Uses only the grid, the surface and the text writer, never ScreenServices, so the expected
    // picture does not depend on the code under test.
    PrintedScreen(std::string_view text, bool line_feed, int row = 1, int column = 1,
                  int color = 15) {
        grid.set_color(color);
        grid.set_cursor(row, column);
        auto edit = surface.edit();
        write_text(edit, grid, text);
        if (line_feed) {
            // take_wrap comes before the line feed, as in the entry, whose Enter after text ending
            // in the last column feeds only one line.
            grid.take_wrap();
            write_line_feed(edit, grid);
        }
    }
};

// Equal screens, or where they first part.
::testing::AssertionResult same_screen(const Pixels& expected, const Pixels& actual) {
    // Stops at the first pixel that differs. An index of screen_width + 5 is reported as pixel (5,
    // 1).
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] != actual[i]) {
            // int{} makes the pixel values print as numbers.
            return ::testing::AssertionFailure()
                   << "pixel (" << i % screen_width << ", " << i / screen_width << ") is "
                   << int{actual[i]} << ", expected " << int{expected[i]};
        }
    }
    return ::testing::AssertionSuccess();
}

struct TypedCase {
    std::string typed;  // ends with Enter
    float value;
    std::string shown;  // the entry text left after the prompt
};

// Prints each case by name for gtest. Printable ASCII is shown as is and every other byte as a
// backslash and its decimal code, so "12\r" prints as 12\13.
std::ostream& operator<<(std::ostream& out, const TypedCase& c) {
    std::string visible;
    for (const char ch : c.typed) {
        visible += (ch >= 32 && ch < 127) ? std::string(1, ch) : "\\" + std::to_string(ch);
    }
    return out << '"' << visible << "\" shows \"" << c.shown << '"';
}

class NumberEntryTyping : public ::testing::TestWithParam<TypedCase> {};

// After Enter the cursor must stand at row 2, column 1 with no wrap pending, and the screen must
// equal the prompt, the shown text and one line feed.
TEST_P(NumberEntryTyping, ReturnsTheValueAndLeavesTheCheckedTextAfterThePrompt) {
    const TypedCase& c = GetParam();
    EntryRun entry;
    entry.host.add_typed(c.typed);
    ASSERT_EQ(RunEnd::returned, entry.read(" Z="));
    EXPECT_EQ(c.value, entry.value);
    EXPECT_EQ(2, entry.screen.cursor_row());
    EXPECT_EQ(1, entry.screen.cursor_column());
    EXPECT_FALSE(entry.screen.wrap_pending());

    // The expected screen is built from the shown text, not the typed text, so refused keys and
    // Backspaces must leave no mark at all.
    const PrintedScreen expected(" Z=" + c.shown, true);
    EXPECT_TRUE(same_screen(expected.surface.copy(), entry.screen.surface().copy()));
}

// Some cases in the table need reading. "05" shows only "0", so the digit after a leading zero is
// refused. "1E" keeps its E on screen while the value is 1. "&Hff" is read as 255. After
// "1.2345678" the ninth decimal digit is not taken.
INSTANTIATE_TEST_SUITE_P(
    Keys, NumberEntryTyping,
    ::testing::Values(
        TypedCase{"12\r", 12.0f, "12"}, TypedCase{"05\r", 0.0f, "0"}, TypedCase{"-\r", 0.0f, "-"},
        TypedCase{"\r", 0.0f, ""}, TypedCase{"-36\r", -36.0f, "-36"}, TypedCase{"1,\r", 1.0f, "1"},
        TypedCase{"1 \r", 1.0f, "1"}, TypedCase{"1x\r", 1.0f, "1"}, TypedCase{"1E\r", 1.0f, "1E"},
        TypedCase{"2.5e1\r", 25.0f, "2.5e1"}, TypedCase{"1.2345678\r", 1.2345678f, "1.2345678"},
        TypedCase{"1.23456789\r", 1.2345678f, "1.2345678"},
        TypedCase{"123456789\r", 123456789.0f, "123456789"}, TypedCase{"&Hff\r", 255.0f, "&Hff"},
        // Backspace takes back the last character; on an empty entry it
        // leaves the prompt alone.
        TypedCase{"12\b3\r", 13.0f, "13"}, TypedCase{"\b\b4\r", 4.0f, "4"},
        TypedCase{"7\b\b\r", 0.0f, ""},
        // Tab types spaces, which are refused; Esc and NUL are refused too.
        TypedCase{"1\t2\r", 12.0f, "12"},
        TypedCase{std::string("1\x1b\0"
                              "2\r",
                              5),
                  12.0f, "12"},
        // Line feeds and cursor-movement controls are ignored, and so is
        // the bell apart from its pause.
        TypedCase{"3\n\v\f\x1c\x1d\x1e\x1f\a4\r", 34.0f, "34"}));

TEST(NumberEntry, ArrowKeyIsIgnored) {
    EntryRun entry;
    entry.host.add_typed("1");
    // A key whose character code is 0 comes between the 1 and the 2 and must not change the text
    // "12".
    entry.host.add_key(KeyEntry{0, 72});
    entry.host.add_typed("2\r");
    ASSERT_EQ(RunEnd::returned, entry.read(" Z="));
    EXPECT_EQ(12.0f, entry.value);
}

// Neither run types Enter, so both end out_of_keys with the entry still open and its cursor drawn.
// The refused key must then leave every pixel and the cursor column as they were after the
// accepted prefix alone.
TEST(NumberEntry, RefusedCharacterLeavesTheScreenExactlyAsBefore) {
    const struct {
        const char* accepted;
        const char* refused;
    } cases[] = {{"1", ","}, {"1", " "}, {"1", "x"}, {"1.", "."}, {"-", "-"}};
    for (const auto& c : cases) {
        // Each half gets its own EntryRun, so both start from a fresh host and screen.
        EntryRun before;
        before.host.add_typed(c.accepted);
        ASSERT_EQ(RunEnd::out_of_keys, before.read(" Z="));
        EntryRun after;
        after.host.add_typed(std::string(c.accepted) + c.refused);
        ASSERT_EQ(RunEnd::out_of_keys, after.read(" Z="));
        EXPECT_TRUE(same_screen(before.screen.surface().copy(), after.screen.surface().copy()))
            << "after \"" << c.accepted << c.refused << '"';
        EXPECT_EQ(before.screen.cursor_column(), after.screen.cursor_column())
            << "after \"" << c.accepted << c.refused << '"';
    }
}

// The host hears the prompt open, each change of the text and each refused key, in the order
// typed: what the page says in words as the student types.
TEST(NumberEntry, HostHearsTheEntryOpenEachChangeOfItsTextAndEachRefusedKey) {
    // Overrides the two entry hooks and records each call as text: " p'=[36]" for a change and "
    // p'= refused a" for a refused key.
    struct ListeningHost : HeadlessHost {
        std::vector<std::string> heard;
        void entry_changed(std::string_view prompt, std::string_view text) override {
            heard.push_back(std::string(prompt) + "[" + std::string(text) + "]");
        }
        void entry_refused(std::string_view prompt, char key) override {
            heard.push_back(std::string(prompt) + " refused " + key);
        }
    };
    ListeningHost host;
    ScreenServices screen{host};
    // An arrow key and a Backspace on an empty entry change nothing and are not heard.
    host.add_typed("\b3a");
    host.add_key(KeyEntry{0, 72});
    // Traced, the keys give: the opening " p'=[]", then "3" gives [3], "a" is refused, "6" gives
    // [36], the two Backspaces give [3] and then [], and "-" gives [-]. The first Backspace, the
    // arrow key and Enter add nothing.
    host.add_typed("6\b\b-\r");
    float value = 0;
    ASSERT_EQ(RunEnd::returned, host.run(screen, [&] {
        screen.open_screen();
        value = screen.read_number(" p'=");
    }));
    EXPECT_EQ(value, -0.0f);
    const std::vector<std::string> expected = {" p'=[]",  " p'=[3]", " p'= refused a", " p'=[36]",
                                               " p'=[3]", " p'=[]",  " p'=[-]"};
    EXPECT_EQ(host.heard, expected);
}

// Typing "12" after " Z=" at row 4, column 6 fills columns 6 to 10, so the cursor stands at column
// 11. With 8 by 16 pixel cells, that cell covers x 80 to 87 and y 48 to 63.
TEST(NumberEntry, EntryCursorIsTheCursorCellInvertedByTheCurrentColor) {
    constexpr int color = 10;
    EntryRun entry;
    entry.host.add_typed("12");
    ASSERT_EQ(RunEnd::out_of_keys, entry.read(" Z=", 4, 6, color));
    ASSERT_EQ(4, entry.screen.cursor_row());
    ASSERT_EQ(11, entry.screen.cursor_column());

    // No line feed here: no Enter was typed, and the run ended with the entry open.
    const PrintedScreen printed(" Z=12", false, 4, 6, color);
    Pixels expected = printed.surface.copy();
    for (int y = 16 * 3; y < 16 * 4; ++y) {
        for (int x = 8 * 10; x < 8 * 11; ++x) {
            // Inverting means XOR with the current color, applied to every pixel of the cursor
            // cell.
            expected[static_cast<std::size_t>(y) * screen_width + x] ^= color;
        }
    }
    const Pixels actual = entry.screen.surface().copy();
    EXPECT_TRUE(same_screen(expected, actual));
}

// Row 29 is the bottom of the scroll area, so Enter there scrolls the entry up and leaves the
// cursor on row 29.
TEST(NumberEntry, EnterOnTheBottomScrollRowScrollsTheEntryUp) {
    EntryRun entry;
    entry.host.add_typed("9\r");
    ASSERT_EQ(RunEnd::returned, entry.read(" p'=", 29, 1));
    EXPECT_EQ(9.0f, entry.value);
    EXPECT_EQ(29, entry.screen.cursor_row());
    EXPECT_EQ(1, entry.screen.cursor_column());

    const PrintedScreen expected(" p'=9", true, 29, 1);
    EXPECT_TRUE(same_screen(expected.surface.copy(), entry.screen.surface().copy()));
}

// " Z=" at column 78 fills columns 78 to 80, so a wrap is pending. Enter must move the cursor to
// row 6, not to row 7.
TEST(NumberEntry, EnterAfterAPromptEndingInTheLastColumnFeedsOneLineOnly) {
    EntryRun entry;
    entry.host.add_typed("\r");
    ASSERT_EQ(RunEnd::returned, entry.read(" Z=", 5, 78));
    EXPECT_EQ(6, entry.screen.cursor_row());
    EXPECT_EQ(1, entry.screen.cursor_column());
    EXPECT_FALSE(entry.screen.wrap_pending());
}

// The comma is refused, so the text is "47". The 4 goes to row 6, column 1, because of the pending
// wrap, and Enter then feeds to row 7.
TEST(NumberEntry, EntryAfterAPromptEndingInTheLastColumnStartsOnTheNextRow) {
    EntryRun entry;
    entry.host.add_typed("4,7\r");
    ASSERT_EQ(RunEnd::returned, entry.read(" Z=", 5, 78));
    EXPECT_EQ(47.0f, entry.value);

    const PrintedScreen expected(" Z=47", true, 5, 78);
    EXPECT_TRUE(same_screen(expected.surface.copy(), entry.screen.surface().copy()));
    EXPECT_EQ(7, entry.screen.cursor_row());
}

// The line feed is ignored, so both runs poll for the same keys, and the only difference in
// virtual time left is the bell's pause.
TEST(NumberEntry, BellPausesForAQuarterSecond) {
    // An ignored control key stands in for the bell, so both runs poll for the same keys.
    EntryRun ignored;
    ignored.host.add_typed("\n\r");
    ASSERT_EQ(RunEnd::returned, ignored.read(" Z="));
    EntryRun bell;
    bell.host.add_typed("\a\r");
    ASSERT_EQ(RunEnd::returned, bell.read(" Z="));
    EXPECT_EQ(ignored.host.virtual_ms() + 250, bell.host.virtual_ms());
}

// The exit is requested at virtual 40 ms while the entry waits after "3". The entry must not
// return, and the bound of 60 ms limits how long it takes to notice the request.
TEST(NumberEntry, ExitRequestEndsTheRunDuringTheEntry) {
    EntryRun entry;
    entry.host.add_typed("3");
    entry.host.request_exit_at(40);
    EXPECT_EQ(RunEnd::program_ended, entry.read(" Z="));
    EXPECT_FALSE(entry.returned);
    EXPECT_LE(entry.host.virtual_ms(), 60);
}

// A failure raised before the read makes read_number report it once and return 0. It prints no
// prompt and takes none of the scripted keys.
TEST(NumberEntry, PendingFailureOfTheStepMakesTheEntryDoNothing) {
    EntryRun entry;
    entry.host.add_typed("5\r");
    const RunEnd end = entry.host.run(entry.screen, [&] {
        entry.screen.open_screen();
        entry.screen.raise_failure(illegal_function_call, SourceLine::current());
        entry.value = entry.screen.read_number(" Z=");
    });
    ASSERT_EQ(RunEnd::returned, end);
    EXPECT_EQ(1u, entry.host.reports().size());
    EXPECT_EQ(0.0f, entry.value);
    EXPECT_TRUE(same_screen(Pixels{}, entry.screen.surface().copy())) << "the prompt was printed";
    EXPECT_FALSE(entry.screen.key_queue_empty()) << "the typed keys were taken";
}

}  // namespace
}  // namespace lapscheme
