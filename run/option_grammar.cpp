// Reads a command line against a table of options. Help and version stand alone, and no
// option may be given twice: a second value would otherwise silently win.
#include "run/option_grammar.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace lapscheme {

namespace {

OptionReading refused(std::string error) { return OptionReading{.error = std::move(error)}; }

const OptionSpec* find_option(std::span<const OptionSpec> table, std::string_view name) {
    // The page's standard library has no ranges algorithms.
    const auto found = std::find_if(table.begin(), table.end(), [name](const OptionSpec& option) {
        // The short name is compared only when the option has one, so an empty argument never
        // matches an option without a short name.
        return option.name == name || (!option.short_name.empty() && option.short_name == name);
    });
    return found == table.end() ? nullptr : &*found;
}

}  // namespace

OptionReading read_options(std::span<const OptionSpec> table,
                           std::span<const std::string_view> args) {
    OptionReading reading;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> inline_value;
        if (name.starts_with("--")) {
            // Only long options carry an inline value: "--slots=36" is looked up as "--slots" with
            // value "36", and "--slots=" gives an empty value.
            if (const auto equals = name.find('='); equals != std::string_view::npos) {
                inline_value = name.substr(equals + 1);
                name = name.substr(0, equals);
            }
        }
        const OptionSpec* option = find_option(table, name);
        if (option == nullptr) return refused("unknown argument '" + std::string(args[i]) + "'");
        const bool takes_value = !option->argument.empty();
        if (!takes_value && inline_value) return refused(std::string(name) + " takes no value");
        if (option->role != OptionRole::setting) {
            // Help and version are refused beside any other argument; the message names args[1]
            // when this is the first argument, else args[0].
            if (args.size() > 1) {
                return refused(std::string(name) + " stands alone: leave out '" +
                               std::string(args[i == 0 ? 1 : 0]) + "'");
            }
            reading.outcome = option->role == OptionRole::help ? OptionReading::Outcome::help
                                                               : OptionReading::Outcome::version;
            return reading;
        }
        // Repeats are found by long name, so a short name and its long form given together count
        // as twice.
        if (reading.was_given(option->name)) {
            return refused(std::string(name) + " is given twice; give it once");
        }
        reading.given.push_back(option->name);
        std::string_view value;
        // An inline value wins; otherwise a value-taking option takes the next argument whatever
        // it looks like, so "--slots --poles" gives slots the value "--poles".
        if (inline_value) {
            value = *inline_value;
        } else if (takes_value) {
            if (i + 1 == args.size()) return refused(std::string(name) + " needs a value");
            value = args[++i];
        }
        if (std::string error = option->apply(value); !error.empty()) {
            return refused(std::move(error));
        }
    }
    // Reached only when every argument was read; empty args gives read with nothing given.
    reading.outcome = OptionReading::Outcome::read;
    return reading;
}

bool OptionReading::was_given(std::string_view name) const {
    return std::find(given.begin(), given.end(), name) != given.end();
}

std::function<std::string(std::string_view)> keep_text(std::string& into) {
    return [&into](std::string_view value) {
        into = value;
        return std::string();
    };
}

std::function<std::string(std::string_view)> keep_text(std::optional<std::string>& into) {
    return [&into](std::string_view value) {
        into = std::string(value);
        return std::string();
    };
}

std::function<std::string(std::string_view)> switch_on(bool& into) {
    return [&into](std::string_view) {
        into = true;
        return std::string();
    };
}

std::function<std::string(std::string_view)> keep_count(std::string_view name,
                                                        std::optional<int>& into) {
    return [name, &into](std::string_view value) {
        int count = 0;
        const char* end = value.data() + value.size();
        const auto [stop, error] = std::from_chars(value.data(), end, count);
        // "07x" stops before 'x' and fails stop != end; "+7" fails because from_chars takes no
        // plus sign; "0" parses but fails count < 1; too large a number gives an error code.
        if (value.empty() || error != std::errc{} || stop != end || count < 1) {
            return std::string(name) + " takes a whole number of at least 1, not '" +
                   std::string(value) + "'";
        }
        into = count;
        return std::string();
    };
}

// Each OptionHelp of an option makes a line of its own, repeating the option's names.
std::string options_help(std::span<const OptionSpec> table, std::size_t text_column) {
    std::string lines;
    const std::string indent(text_column, ' ');
    for (const OptionSpec& option : table) {
        for (const OptionHelp& help : option.help) {
            std::string line = "  ";
            if (!option.short_name.empty()) line += std::string(option.short_name) + ", ";
            line += option.name;
            const std::string_view argument =
                help.shown_argument.empty() ? option.argument : help.shown_argument;
            if (!argument.empty()) line += " " + std::string(argument);
            // With text_column 20, a line of 10 characters is padded to 20 and one of 25 to 27.
            line.resize(std::max(line.size() + 2, text_column), ' ');
            for (const char c : help.text) {
                line += c;
                // Continuation lines start with text_column spaces, so they sit under the first
                // line's text.
                if (c == '\n') line += indent;
            }
            lines += line + "\n";
        }
    }
    return lines;
}

std::vector<std::string_view> option_names(std::span<const OptionSpec> table) {
    std::vector<std::string_view> names;
    for (const OptionSpec& option : table) {
        // The short name comes before the long one, as in the usage lines.
        if (!option.short_name.empty()) names.push_back(option.short_name);
        names.push_back(option.name);
    }
    return names;
}

}  // namespace lapscheme
