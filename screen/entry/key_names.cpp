// The shared key table: scan codes of the keys without a character, and the DOM names of
// every key a page can receive.
#include "screen/entry/key_names.h"

#include <array>

namespace lapscheme {

namespace {

constexpr unsigned char delete_character = 127;

struct NamedKeyRow {
    NamedKey key;
    std::uint8_t scan_code;
    std::string_view dom_key;
};

// Indexed by NamedKey.
constexpr std::array<NamedKeyRow, 23> named_keys = {{
    {NamedKey::f1, 59, "F1"},
    {NamedKey::f2, 60, "F2"},
    {NamedKey::f3, 61, "F3"},
    {NamedKey::f4, 62, "F4"},
    {NamedKey::f5, 63, "F5"},
    {NamedKey::f6, 64, "F6"},
    {NamedKey::f7, 65, "F7"},
    {NamedKey::f8, 66, "F8"},
    {NamedKey::f9, 67, "F9"},
    {NamedKey::f10, 68, "F10"},
    {NamedKey::f11, 133, "F11"},
    {NamedKey::f12, 134, "F12"},
    {NamedKey::home, 71, "Home"},
    {NamedKey::up, 72, "ArrowUp"},
    {NamedKey::page_up, 73, "PageUp"},
    {NamedKey::left, 75, "ArrowLeft"},
    // The keypad's 5 with Num Lock off.
    {NamedKey::begin, 76, "Clear"},
    {NamedKey::right, 77, "ArrowRight"},
    {NamedKey::end, 79, "End"},
    {NamedKey::down, 80, "ArrowDown"},
    {NamedKey::page_down, 81, "PageDown"},
    {NamedKey::insert, 82, "Insert"},
    {NamedKey::delete_key, 83, "Delete"},
}};

// Keys that give a control character.
struct ControlKeyRow {
    std::string_view dom_key;
    unsigned char character;
};
constexpr std::array<ControlKeyRow, 4> control_keys = {{
    {"Backspace", 8},
    {"Tab", 9},
    {"Enter", 13},
    {"Escape", 27},
}};

constexpr DomKeyAction queue(KeyEntry key) { return {DomKeyAction::Kind::queue, key}; }

// The one character a DOM key name stands for, when it is a single character of 8 bits.
std::optional<unsigned char> single_character(std::string_view dom_key) {
    if (dom_key.size() == 1) {
        const auto c = static_cast<unsigned char>(dom_key[0]);
        if (c >= 0x20 && c < 0x80) return c;
        return std::nullopt;
    }
    // Two bytes of UTF-8 for U+0080 to U+00FF (for example a pound sign on a UK keyboard).
    if (dom_key.size() == 2) {
        const auto lead = static_cast<unsigned char>(dom_key[0]);
        const auto trail = static_cast<unsigned char>(dom_key[1]);
        if ((lead == 0xC2 || lead == 0xC3) && (trail & 0xC0) == 0x80) {
            return static_cast<unsigned char>(((lead & 0x03) << 6) | (trail & 0x3F));
        }
    }
    return std::nullopt;
}

}  // namespace

std::uint8_t scan_code_of(NamedKey key) {
    return named_keys[static_cast<std::size_t>(key)].scan_code;
}

KeyEntry key_from_character(unsigned char character) {
    if (character == delete_character) return key_from_named(NamedKey::delete_key);
    return KeyEntry{character, 0};
}

KeyEntry key_from_named(NamedKey key) { return KeyEntry{0, scan_code_of(key)}; }

DomKeyAction key_from_dom(std::string_view dom_key, bool control) {
    if (dom_key == "Cancel" || (dom_key == "Pause" && control)) {
        return {DomKeyAction::Kind::program_break, {}};
    }
    if (dom_key == "Pause") return {DomKeyAction::Kind::pause, {}};
    for (const NamedKeyRow& row : named_keys) {
        if (row.dom_key == dom_key) return queue(key_from_named(row.key));
    }
    for (const ControlKeyRow& row : control_keys) {
        if (row.dom_key == dom_key) return queue(key_from_character(row.character));
    }
    if (const auto character = single_character(dom_key)) {
        unsigned char c = *character;
        // Ctrl with a letter or one of @[\]^_ gives the control character, as X does.
        if (control && ((c >= '@' && c <= '_') || (c >= 'a' && c <= 'z'))) c &= 0x1F;
        return queue(key_from_character(c));
    }
    return {};
}

}  // namespace lapscheme
