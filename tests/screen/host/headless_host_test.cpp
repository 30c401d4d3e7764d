// The headless host: virtual time, scripted keys, answers and exit requests, and how a
// run ends.
#include <stdexcept>
#include <string>

#include "screen/screen_fixture.h"

namespace lapscheme::testing {
namespace {

using Headless = ScreenFixture;

TEST_F(Headless, KeysArriveAtTheirVirtualTime) {
    // Keys are added out of order and still come out sorted by their virtual time.
    host.add_key(KeyEntry{'b', 0}, 200);
    host.add_key(KeyEntry{'a', 0}, 100);
    std::string at_start;
    std::string at_150;
    std::string at_300;
    run([&] {
        at_start = screen.poll_key();
        screen.wait_seconds(0.15);
        // Two polls at 150 ms give "a" and then "", because 'b' is not due until 200 ms.
        at_150 = screen.poll_key() + screen.poll_key();
        screen.wait_seconds(0.15);
        at_300 = screen.poll_key();
    });
    EXPECT_EQ(at_start, "");
    EXPECT_EQ(at_150, "a");
    EXPECT_EQ(at_300, "b");
}

TEST_F(Headless, TypedKeysWaitForRoomInTheQueueAndNoneIsLost) {
    // 23 keys. Polling one more time than that adds "", so an equal string shows that none was
    // lost, doubled or added.
    const std::string typed = "12345678901234567890.5\r";
    host.add_typed(typed);
    std::string taken;
    run([&] {
        screen.wait_seconds(1);
        for (std::size_t i = 0; i < typed.size() + 1; ++i) taken += screen.poll_key();
    });
    EXPECT_EQ(taken, typed);
}

// With nothing scripted, waiting for a key ends the run as out_of_keys. after_wait stays false, so
// control never comes back to the program.
TEST_F(Headless, WaitingForAKeyWithNoneScriptedEndsTheRun) {
    bool after_wait = false;
    EXPECT_EQ(run([&] {
                  host.wait_for_key_ms(100);
                  after_wait = true;
              }),
              RunEnd::out_of_keys);
    EXPECT_FALSE(after_wait);
}

// The key is due at 250 ms but is seen only at the third whole 100 ms wait: polls at 100 and 200
// give "", the poll at 300 gives "q", and the clock stands at 300.
TEST_F(Headless, WaitingForAKeyStillToComeSleeps) {
    host.add_key(KeyEntry{'q', 0}, 250);
    std::string key;
    EXPECT_EQ(run([&] {
                  while (key.empty()) {
                      host.wait_for_key_ms(100);
                      key = screen.poll_key();
                  }
              }),
              RunEnd::returned);
    EXPECT_EQ(key, "q");
    EXPECT_EQ(host.virtual_ms(), 300);
}

// The endless loop is left only by the exit scheduled at 1000 ms, and the clock shows that exact
// time.
TEST_F(Headless, WaitingForAKeyWithAnExitScheduledEndsByTheExit) {
    host.request_exit_at(1000);
    EXPECT_EQ(run([&] {
                  for (;;) {
                      host.wait_for_key_ms(100);
                      screen.poll_key();
                  }
              }),
              RunEnd::program_ended);
    EXPECT_EQ(host.virtual_ms(), 1000);
}

// A paused program waits through the host: virtual time runs on to the next scripted key,
// which resumes the program and is not queued; the key after it is queued as usual.
TEST_F(Headless, PauseHoldsUntilTheNextScriptedKeyWhichIsNotQueued) {
    // 'r' at 400 ms ends the pause and is dropped, so the first poll is empty. The following wait
    // then reaches 's' at 900 ms.
    host.add_key(KeyEntry{'r', 0}, 400);
    host.add_key(KeyEntry{'s', 0}, 900);
    std::string first;
    std::string second;
    EXPECT_EQ(run([&] {
                  screen.request_pause();
                  screen.set_color(2);  // held at the end of this step
                  first = screen.poll_key();
                  host.wait_for_key_ms(1000);
                  second = screen.poll_key();
              }),
              RunEnd::returned);
    EXPECT_EQ(first, "");
    EXPECT_EQ(second, "s");
    EXPECT_FALSE(screen.paused());
}

// With no keys scripted, the pause lasts until the exit at 700 ms, and virtual time runs straight
// on to it.
TEST_F(Headless, PauseEndsByAScheduledExit) {
    host.request_exit_at(700);
    EXPECT_EQ(run([&] {
                  screen.request_pause();
                  screen.set_color(2);
              }),
              RunEnd::program_ended);
    EXPECT_EQ(host.virtual_ms(), 700);
}

// Each set_color(99) brings a report answered by the next scripted answer. The third answer, no,
// ends the run inside the third call, so steps_run stops at 2 and three reports exist.
TEST_F(Headless, AnswersAreGivenInOrderThenYes) {
    host.add_answer(true);
    host.add_answer(true);
    host.add_answer(false);
    int steps_run = 0;
    EXPECT_EQ(run([&] {
                  for (int i = 0; i < 5; ++i) {
                      screen.set_color(99);
                      ++steps_run;
                  }
              }),
              RunEnd::program_ended);
    EXPECT_EQ(steps_run, 2);
    ASSERT_EQ(host.reports().size(), 3u);
    EXPECT_FALSE(host.reports()[2].answered_yes);
}

TEST_F(Headless, YesIsTheAnswerWhenNoneIsScripted) {
    EXPECT_EQ(run([&] { screen.set_color(99); }), RunEnd::returned);
    ASSERT_EQ(host.reports().size(), 1u);
    EXPECT_TRUE(host.reports()[0].answered_yes);
}

// The report is stamped with the virtual time at which it was made: 2000 ms after wait_seconds(2).
TEST_F(Headless, ReportRecordsItsVirtualTime) {
    run([&] {
        screen.wait_seconds(2);
        screen.set_color(-1);
    });
    ASSERT_EQ(host.reports().size(), 1u);
    EXPECT_EQ(host.reports()[0].at_ms, 2000);
}

TEST_F(Headless, OtherExceptionsLeaveTheRun) {
    // An exception that is not one of the host's ways of ending a run leaves run() unchanged.
    EXPECT_THROW(run([] { throw std::runtime_error("pace limit"); }), std::runtime_error);
}

}  // namespace
}  // namespace lapscheme::testing
