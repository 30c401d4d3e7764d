// One grammar for the command lines of lapscheme and lapscheme-render: each program describes
// its options once, in a table, and the same table reads the arguments and prints the option
// lines of the usage text, so what an option does and what its help says cannot drift apart.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lapscheme {

// Help and version end the reading at once and stand alone; every other option sets something.
enum class OptionRole { setting, help, version };

// One line of the usage text.
struct OptionHelp {
    // The argument as this line shows it, such as one of the values ("FILE.gif", "light");
    // empty: the option's own argument name.
    std::string_view shown_argument = {};
    std::string_view text = {};  // a line feed goes on under the first line's text
};

struct OptionSpec {
    std::string_view name = {};        // as typed, "--slots"
    std::string_view short_name = {};  // "-h", or empty
    std::string_view argument = {};    // the value's name, "TEXT"; empty: the option takes no value
    std::vector<OptionHelp> help = {};
    // Takes the value ("" for an option without one) and returns what is wrong with it in
    // one line, or an empty text when it is accepted. Unused for help and version.
    std::function<std::string(std::string_view value)> apply = {};
    OptionRole role = OptionRole::setting;
};

struct OptionReading {
    enum class Outcome { read, help, version, refused };
    Outcome outcome = Outcome::refused;
    std::string error = {};                    // for refused: what was wrong, in one line
    std::vector<std::string_view> given = {};  // the long names of the options read
    bool was_given(std::string_view name) const;
};

// Actions for the common options: one that keeps its value as typed, and one that is on
// when given.
std::function<std::string(std::string_view)> keep_text(std::string& into);
std::function<std::string(std::string_view)> keep_text(std::optional<std::string>& into);
std::function<std::string(std::string_view)> switch_on(bool& into);
// An action for an option whose value is a whole number of at least 1 (as "7", not "+7",
// "7.0" or "07x"); name is the option's, for the message.
std::function<std::string(std::string_view)> keep_count(std::string_view name,
                                                        std::optional<int>& into);

// An action for an option whose value is one of two words, each setting its choice.
template <class Target, class Choice>
std::function<std::string(std::string_view)> one_of_two(std::string_view name, Target& into,
                                                        std::string_view first_word,
                                                        Choice first_choice,
                                                        std::string_view second_word,
                                                        Choice second_choice) {
    return [=, &into](std::string_view value) {
        if (value != first_word && value != second_word) {
            return std::string(name) + " takes '" + std::string(first_word) + "' or '" +
                   std::string(second_word) + "', not '" + std::string(value) + "'";
        }
        into = value == first_word ? first_choice : second_choice;
        return std::string();
    };
}

// Reads args (without the program name) in order, each value as the next argument or after
// "=" in the same one, and applies each option as it comes; the first problem ends the
// reading. What the options require of each other is the caller's to check afterwards.
OptionReading read_options(std::span<const OptionSpec> table,
                           std::span<const std::string_view> args);

// The option lines of the usage text, in the table's order: each option with its argument,
// then its help from text_column on (after two spaces when the option reaches that far).
std::string options_help(std::span<const OptionSpec> table, std::size_t text_column);

// Every name an option of the table answers to, long and short, in the table's order.
std::vector<std::string_view> option_names(std::span<const OptionSpec> table);

}  // namespace lapscheme
