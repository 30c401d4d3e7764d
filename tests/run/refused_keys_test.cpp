/*
 * Checks how refused keystrokes are reported. refused_keys_message turns one prompt and its
 * refused characters into a sentence. run_render gathers one RefusedKeys entry per prompt that
 * refused any, in prompt order, and still draws the picture.
 */
#include "run/refused_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/render/render_run.h"

namespace lapscheme::render {
namespace {

struct MessageCase {
    std::string prompt;
    std::string keys;
    std::string message;
};

class RefusedKeysMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(RefusedKeysMessage, NamesEachKeyAndThePrompt) {
    EXPECT_EQ(refused_keys_message(RefusedKeys{GetParam().prompt, GetParam().keys}),
              GetParam().message);
}

// Each key is quoted on its own, with the quotes joined by spaces. Tab, quote and backslash get
// backslash escapes, and the other bytes here get an uppercase \x form. One key takes "was" and
// several take "were". The prompt's leading space is dropped.
INSTANTIATE_TEST_SUITE_P(
    Messages, RefusedKeysMessage,
    ::testing::Values(MessageCase{" Z=", "abc", "'a' 'b' 'c' were refused at Z="},
                      MessageCase{" p'=", "x", "'x' was refused at p'="},
                      MessageCase{" Z=", "\t'\\", "'\\t' '\\'' '\\\\' were refused at Z="},
                      MessageCase{" Z=", "\x1b\xe9", "'\\x1B' '\\xE9' were refused at Z="}));

// The slots entry refuses a, b and c, and the poles entry refuses x, yet the picture is still
// ready.
TEST(RefusedKeys, RunNamesTheRefusedCharactersOfEachEntryAndStillDraws) {
    RenderOptions options;
    options.slots = "3a6bc";
    options.poles = "4x";
    options.out_path = "unused.png";
    const RenderOutcome outcome = run_render(options);
    ASSERT_TRUE(outcome.picture_ready) << outcome.problem;
    ASSERT_EQ(outcome.refused.size(), 2u);
    EXPECT_EQ(outcome.refused[0].prompt, " Z=");
    EXPECT_EQ(outcome.refused[0].keys, "abc");
    EXPECT_EQ(outcome.refused[1].prompt, " p'=");
    EXPECT_EQ(outcome.refused[1].keys, "x");
    EXPECT_EQ(outcome.summary.total, 134u);
}

TEST(RefusedKeys, AcceptedEntriesRefuseNothing) {
    RenderOptions options;
    options.slots = "3.6E1";
    options.poles = "4";
    options.out_path = "unused.png";
    EXPECT_TRUE(run_render(options).refused.empty());
}

}  // namespace
}  // namespace lapscheme::render
