// The one table of what a key press puts into the key queue, shared by every host: the
// window host names its keys through FreeGLUT, the web host through DOM key names, and
// both end here, so a key gives the same key text in the window and in the page.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "screen/entry/key_queue.h"

namespace lapscheme {

// Keys that give no character and put NUL and their PC scan code into the queue.
enum class NamedKey : std::uint8_t {
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
    home,
    up,
    page_up,
    left,
    begin,
    right,
    end,
    down,
    page_down,
    insert,
    delete_key,
};

// The PC scan code of a key without a character.
std::uint8_t scan_code_of(NamedKey key);

// A key that gives a character, as typed with Shift and Caps Lock applied. Delete, which
// some systems report as character 127, becomes scan code 83 as on a PC keyboard.
KeyEntry key_from_character(unsigned char character);

KeyEntry key_from_named(NamedKey key);

// What a key press in a web page does, from the DOM event's `key` and its Ctrl state.
struct DomKeyAction {
    enum class Kind : std::uint8_t { none, queue, pause, program_break };
    Kind kind = Kind::none;
    KeyEntry key{};  // for queue
};

// "a" with Ctrl gives character 1 as in the window; "Pause" suspends; "Cancel" (Ctrl+Break
// as browsers report it) and Ctrl+Pause end the program; modifiers alone, dead keys and
// characters outside the 8-bit range put nothing.
DomKeyAction key_from_dom(std::string_view dom_key, bool control);

}  // namespace lapscheme
