// A link to the web page: what it asks for (the keys typed at the two prompts, the pace, the
// coil pitch, the pause to open at) and, the other way, the link and the picture's file name for
// the scheme and the pause on screen. The page decodes the link's query itself and hands its values
// over as name and value pairs; nothing of them is ever more than keys or numbers here.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "run/pause_target.h"

namespace lapscheme::app {

struct PageLink {
    // The printable characters of slots, Enter, then those of poles, Enter: a link types
    // what --slots and --poles type, and cannot press any other key by itself.
    std::string typed;
    int speed_presses = 0;  // presses of "+" (negative: of "-") that set the pace
    std::optional<PauseTarget> at_pause;
    // The coil pitch in slots, a whole number of at least 1; the pair decides whether it
    // applies.
    std::optional<int> pitch;
    // One sentence for each of the link's values that could not be used, and why, for the
    // status line: "The link's speed=99 was not used: ...".
    std::vector<std::string> not_used;
};

// The pace a link may ask for, in presses of "+" or "-".
inline constexpr int most_speed_presses = 20;

// The pace that step_delay seconds between elements stands for, in presses of "+" (negative:
// of "-") from one second, within what a link may ask for.
int speed_presses_of(double step_delay);

// pairs: name, value, name, value...; unknown names are left to the page, unreadable values
// are left out and named in not_used, and so are poles without slots and a pitch without both.
PageLink read_page_link(std::span<const std::string_view> pairs);

// What the status line says of the pair once the program has accepted it, in one line: the
// link's pitch where the pair takes no such pitch ("The link's pitch=10 was not used: 36 slots
// and 4 poles take a coil pitch of 7, 8 or 9 slots."), then why the pair is no balanced
// winding, in the words the window's caption shows; empty when there is nothing to say.
std::string page_pair_note(double slots, double poles, std::optional<int> link_pitch);

// "slots=36&poles=4&pause=57" (pause=end at the finished scheme), each number as the entry
// takes it back (plain_decimal: "30", "0.5", "1E%2B20"); without a pause only the
// numbers. short_pitch, the coil pitch where coils are shorter than a pole pitch, comes
// before the pause: "slots=36&poles=4&pitch=7&pause=end".
std::string link_query(double slots, double poles, std::optional<PauseTarget> pause,
                       std::optional<int> short_pitch = std::nullopt);

// "lapscheme-36-4-pause-57.png", "lapscheme-36-4-end.png" or "lapscheme-36-4.png", with
// "-y7" after the poles where the coils are 7 slots and shorter than a pole pitch; any
// character outside letters, digits, '.', '-' and '_' becomes '_'.
std::string picture_file_name(double slots, double poles, std::optional<PauseTarget> pause,
                              std::optional<int> short_pitch = std::nullopt);

}  // namespace lapscheme::app
