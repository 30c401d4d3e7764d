// Which key steps a held program forward: the plain Right arrow alone, told apart by its
// whole key text; every other key resumes.
#include "screen/entry/paused_key.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace lapscheme {
namespace {

// One row of the table below: the expected action for a key entry. The name is both the failure
// message and, once cleaned up by the generator at the end, the suffix of the test's name, so two
// rows must not clean up to the same name.
struct PausedKeyCase {
    std::string name;
    KeyEntry key;
    PausedKeyAction action;
};

// Carries only the parameter type; each row of the instantiation becomes one test.
class PausedKey : public ::testing::TestWithParam<PausedKeyCase> {};

TEST_P(PausedKey, ActsAsItsRowSays) {
    const PausedKeyCase& c = GetParam();
    EXPECT_EQ(paused_key_action(c.key), c.action) << c.name;
}

// Short names keep each row of the table on one line.
constexpr auto steps = PausedKeyAction::step_forward;
constexpr auto resumes = PausedKeyAction::resume;

INSTANTIATE_TEST_SUITE_P(
    Keys, PausedKey,
    ::testing::Values(PausedKeyCase{"right arrow", key_from_named(NamedKey::right), steps},
                      PausedKeyCase{"the right arrow's text", KeyEntry{0, 77}, steps},
                      PausedKeyCase{"left arrow", key_from_named(NamedKey::left), resumes},
                      PausedKeyCase{"up arrow", key_from_named(NamedKey::up), resumes},
                      PausedKeyCase{"down arrow", key_from_named(NamedKey::down), resumes},
                      PausedKeyCase{"end", key_from_named(NamedKey::end), resumes},
                      PausedKeyCase{"M, the character of code 77", KeyEntry{'M', 0}, resumes},
                      PausedKeyCase{"Ctrl+Right (scan code 116)", KeyEntry{0, 116}, resumes},
                      PausedKeyCase{"space", KeyEntry{' ', 0}, resumes},
                      PausedKeyCase{"Enter", KeyEntry{'\r', 0}, resumes},
                      PausedKeyCase{"plus", KeyEntry{'+', 0}, resumes},
                      PausedKeyCase{"Escape", KeyEntry{27, 0}, resumes}),
    [](const ::testing::TestParamInfo<PausedKeyCase>& row) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes '_'. For example, "Ctrl+Right (scan code 116)" becomes
        // "Ctrl_Right__scan_code_116_".
        std::string name;
        for (const char c : row.param.name)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}  // namespace
}  // namespace lapscheme
