// The keys given before a run (a link's, --slots and --poles, those replayed when going back)
// are told apart from the user's own at the prompts: what they do there is no news to the user,
// what the user types is.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "run/run.h"
#include "screen/host/headless_host.h"

namespace lapscheme {
namespace {

// What number entry tells the host, each marked "ahead" while the keys ahead were still
// being taken.
class EntryListener : public HeadlessHost {
  public:
    void entry_changed(std::string_view prompt, std::string_view text) override {
        heard.push_back(std::string(prompt) + "[" + std::string(text) + "]" + mark());
    }
    void entry_refused(std::string_view prompt, char key) override {
        heard.push_back(std::string(prompt) + " refused " + key + mark());
    }
    std::string mark() const { return control && control->keys_ahead_pending() ? " ahead" : ""; }

    const RunControl* control = nullptr;
    std::vector<std::string> heard;
};

TEST(KeysAhead, TheLinksSlotsAreAheadAndThePolesTheUserTypesAreNot) {
    EntryListener host;
    RunRequest request;
    request.typed = "3a6\r";
    const std::unique_ptr<ProgramRun> run = make_run(host, request);
    host.control = &run->control;
    host.add_typed("4x\r", 1000);
    host.run(run->screen, [&] { run->program(); });
    const std::vector<std::string> expected = {
        " Z=[] ahead", " Z=[3] ahead", " Z= refused a ahead", " Z=[36] ahead",
        " p'=[]",      " p'=[4]",      " p'= refused x",
    };
    EXPECT_EQ(host.heard, expected);
}

TEST(KeysAhead, WithoutKeysGivenBeforeTheRunEveryKeyIsTheUsers) {
    EntryListener host;
    const std::unique_ptr<ProgramRun> run = make_run(host, {});
    host.control = &run->control;
    host.add_typed("1\r2\r");
    host.run(run->screen, [&] { run->program(); });
    const std::vector<std::string> expected = {" Z=[]", " Z=[1]", " p'=[]", " p'=[2]"};
    EXPECT_EQ(host.heard, expected);
}

TEST(KeysAhead, GoingBackReplaysTheEntriesAsKeysAhead) {
    HeadlessHost first_host;
    RunRequest first;
    first.typed = pair_keys("12", "2");
    const std::unique_ptr<ProgramRun> earlier = make_run(first_host, first);
    first_host.run(earlier->screen, [&] { earlier->program(); });
    ASSERT_TRUE(earlier->control.drawing_complete());

    EntryListener host;
    RunRequest back;
    back.replay = &earlier->control.log();
    back.replay_to = 3;
    const std::unique_ptr<ProgramRun> run = make_run(host, back);
    host.control = &run->control;
    // Held at pause 3 until the window is closed.
    host.request_exit_at(1000);
    host.run(run->screen, [&] { run->program(); });
    EXPECT_EQ(run->control.pause_number(), 3u);
    const std::vector<std::string> expected = {" Z=[] ahead", " Z=[1] ahead", " Z=[12] ahead",
                                               " p'=[] ahead", " p'=[2] ahead"};
    EXPECT_EQ(host.heard, expected);
}

}  // namespace
}  // namespace lapscheme
