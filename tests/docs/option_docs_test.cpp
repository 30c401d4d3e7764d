// Each program's manual page and docs page name every option of the program's table, and no
// option it does not have: a new, renamed or removed option fails here until both are updated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <ostream>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_options.h"
#include "run/option_grammar.h"
#include "tools/render/render_options.h"

namespace lapscheme {
namespace {

// The path is under LAPSCHEME_SOURCE_DIR. A missing file gives an empty string, which
// expect_same_options reports as naming no option.
std::string read_source_file(std::string_view relative_path) {
    std::ifstream file(std::string(LAPSCHEME_SOURCE_DIR) + "/" + std::string(relative_path));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The manual pages write a minus as "\-" and switch fonts with "\fB", "\fI", "\fR", "\fP".
std::string roff_as_text(std::string_view roff) {
    std::string text;
    for (std::size_t i = 0; i < roff.size(); ++i) {
        // ++i here and the loop's ++i together step past both characters of "\-".
        if (roff.substr(i).starts_with("\\-")) {
            text += '-';
            ++i;
        } else if (roff.substr(i).starts_with("\\f") && i + 2 < roff.size()) {
            i += 2;
        } else {
            text += roff[i];
        }
    }
    return text;
}

bool is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Every "--name" and every single-letter "-x" that starts a word: "three-phase", "-1" and a
// lone "-" are not options.
std::set<std::string> options_named_in(std::string_view text) {
    std::set<std::string> named;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A dash after a word character or another dash is not a start, so "three-phase" and the
        // second dash of "--" are skipped.
        if (text[i] != '-' || (i > 0 && (is_word_char(text[i - 1]) || text[i - 1] == '-'))) {
            continue;
        }
        const std::size_t dashes = text.substr(i).starts_with("--") ? 2 : 1;
        std::size_t end = i + dashes;
        while (end < text.size() && (is_word_char(text[end]) || text[end] == '-')) ++end;
        const std::string_view option = text.substr(i, end - i);
        // A long option needs a letter right after "--". A short one must be exactly a dash and
        // one letter, so "-1" and "-xy" are not counted.
        const bool long_name =
            dashes == 2 && option.size() > 2 && std::isalpha(static_cast<unsigned char>(option[2]));
        const bool short_name = dashes == 1 && option.size() == 2 &&
                                std::isalpha(static_cast<unsigned char>(option[1]));
        if (long_name || short_name) named.insert(std::string(option));
        i = end;
    }
    return named;
}

// option_names_of_table builds the list the pages must match, from the program's own option table.
struct ProgramPages {
    std::string_view test_name;
    std::string_view program;
    std::vector<std::string> (*option_names_of_table)();
    std::string_view man_page;
    std::string_view docs_page;
};

// A failure names the program rather than the parameter's bytes.
void PrintTo(const ProgramPages& pages, std::ostream* out) { *out << pages.program; }

std::vector<std::string> names_of(std::span<const OptionSpec> table) {
    std::vector<std::string> names;
    for (const std::string_view name : option_names(table)) names.emplace_back(name);
    return names;
}

// The table is built against an options object; only its names are read here.
std::vector<std::string> app_option_names() {
    app::AppOptions unused;
    return names_of(app::app_option_table(unused));
}

std::vector<std::string> render_option_names() {
    render::RenderOptions unused;
    return names_of(render::render_option_table(unused));
}

// The check runs both ways: every option of the table must appear in the page, and every option in
// the page must be in the table.
void expect_same_options(const ProgramPages& pages, std::string_view page,
                         const std::set<std::string>& named) {
    // An empty set stops the test here, before every table option would be reported missing one by
    // one.
    ASSERT_FALSE(named.empty()) << page << " is missing or names no option";
    const std::vector<std::string> table = pages.option_names_of_table();
    for (const std::string& option : table) {
        EXPECT_TRUE(named.contains(option))
            << page << " does not describe " << option << ", an option of " << pages.program;
    }
    for (const std::string& option : named) {
        EXPECT_TRUE(std::ranges::find(table, option) != table.end())
            << page << " names " << option << ", which " << pages.program << " does not have";
    }
}

class OptionDocs : public ::testing::TestWithParam<ProgramPages> {};

TEST_P(OptionDocs, ManPageNamesEveryOptionAndNoOther) {
    const ProgramPages& pages = GetParam();
    expect_same_options(pages, pages.man_page,
                        options_named_in(roff_as_text(read_source_file(pages.man_page))));
}

TEST_P(OptionDocs, DocsPageNamesEveryOptionAndNoOther) {
    const ProgramPages& pages = GetParam();
    expect_same_options(pages, pages.docs_page,
                        options_named_in(read_source_file(pages.docs_page)));
}

// The last argument names each instance by test_name, not by the parameter's index.
INSTANTIATE_TEST_SUITE_P(
    Programs, OptionDocs,
    ::testing::Values(ProgramPages{"Lapscheme", "lapscheme", app_option_names, "data/lapscheme.1",
                                   "docs/user-guide.md"},
                      ProgramPages{"LapschemeRender", "lapscheme-render", render_option_names,
                                   "data/lapscheme-render.1", "docs/render-tool.md"}),
    [](const ::testing::TestParamInfo<ProgramPages>& param_info) {
        return std::string(param_info.param.test_name);
    });

}  // namespace
}  // namespace lapscheme
