// The screen services with a real window thread beside the program thread, as the window
// host runs them: keys typed while the program polls and enters numbers, the window closed or
// paused while it waits, frames converted while it draws. Run under ThreadSanitizer, these
// show that the key queue, the exit and pause requests and the surface are handed over
// without a data race.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "screen/entry/key_names.h"
#include "screen/present/frame_bands.h"
#include "screen/screen_fixture.h"
#include "screen/services/program_end.h"
#include "screen/services/screen_services.h"
#include "screen/surface/palette_convert.h"
#include "testing/cell_reader.h"

namespace lapscheme::testing {
namespace {

using namespace std::chrono_literals;

// A host on the real clock, without a window: sleeps end early when woken, as the window
// host's do when a key arrives or the window closes.
class RealTimeHost : public Host {
  public:
    std::int64_t now_ms() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - start_)
            .count();
    }
    void sleep_ms(int delay_ms) override {
        if (delay_ms <= 0) {
            std::this_thread::yield();
            return;
        }
        std::unique_lock lock(mutex_);
        woken_.wait_for(lock, std::chrono::milliseconds(delay_ms), [this] { return wake_; });
        wake_ = false;
    }
    void wait_for_key_ms(int delay_ms) override { sleep_ms(delay_ms); }
    void wait_while_paused() override {
        std::unique_lock lock(mutex_);
        woken_.wait(lock, [this] { return wake_; });
        wake_ = false;
    }
    void wake() override {
        {
            std::lock_guard lock(mutex_);
            wake_ = true;
        }
        woken_.notify_all();
    }
    void set_caption(const std::string&) override {}
    bool ask_continue(const Failure&) override { return true; }

  private:
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::mutex mutex_;
    std::condition_variable woken_;
    bool wake_ = false;
};

enum class Ending { returned, program_ended };

// Runs body on its own thread, the program thread; the test's thread plays the window.
class ProgramThread {
  public:
    explicit ProgramThread(std::function<void()> body)
        : thread_([this, body = std::move(body)] {
              try {
                  body();
                  ending_.set_value(Ending::returned);
              } catch (const ProgramEnd&) {
                  ending_.set_value(Ending::program_ended);
              } catch (...) {
                  ending_.set_exception(std::current_exception());
              }
          }) {}
    ProgramThread(const ProgramThread&) = delete;
    ProgramThread& operator=(const ProgramThread&) = delete;
    ~ProgramThread() {
        if (thread_.joinable()) thread_.join();
    }

    // How the program thread ended. A program thread that does not end cannot be stopped,
    // so the test program gives up instead of hanging.
    Ending ending() {
        if (ended_.wait_for(60s) != std::future_status::ready) {
            std::fprintf(stderr, "the program thread did not end\n");
            std::_Exit(1);
        }
        thread_.join();
        return ended_.get();
    }

    // True while the program thread has not ended after a short look.
    bool still_running() { return ended_.wait_for(100ms) == std::future_status::timeout; }

  private:
    std::promise<Ending> ending_;
    std::future<Ending> ended_ = ending_.get_future();
    std::thread thread_;  // last: starts once the promise exists
};

class Threading : public ::testing::Test {
  protected:
    // The window thread's way of typing: it waits while the queue is full.
    void press(KeyEntry key) {
        while (screen.key_queue_full()) std::this_thread::yield();
        screen.key_pressed(key);
    }

    RealTimeHost host;
    ScreenServices screen{host};
};

std::string key_text(KeyEntry key) {
    if (key.character == 0 && key.scan_code != 0) {
        return std::string{'\0', static_cast<char>(key.scan_code)};
    }
    return std::string(1, static_cast<char>(key.character));
}

TEST_F(Threading, KeysFromTheWindowThreadArriveInOrderWhileTheProgramPolls) {
    std::vector<KeyEntry> keys;
    for (int i = 0; i < 1000; ++i) {
        keys.push_back(i % 7 == 0 ? KeyEntry{0, static_cast<std::uint8_t>(59 + i % 10)}
                                  : KeyEntry{static_cast<std::uint8_t>('a' + i % 26), 0});
    }
    std::vector<std::string> taken;
    ProgramThread program([&] {
        while (taken.size() < keys.size()) {
            std::string key = screen.poll_key();
            if (!key.empty()) taken.push_back(std::move(key));
        }
    });
    for (const KeyEntry& key : keys) press(key);
    ASSERT_EQ(program.ending(), Ending::returned);

    std::vector<std::string> expected;
    for (const KeyEntry& key : keys) expected.push_back(key_text(key));
    EXPECT_EQ(taken, expected);
    EXPECT_TRUE(screen.key_queue_empty());
}

TEST_F(Threading, NumberTypedOnTheWindowThreadIsReadByNumberEntry) {
    float value = 0;
    ProgramThread program([&] {
        screen.open_screen();
        value = screen.read_number(" Z=");
    });
    // An arrow key and a refused letter on the way change nothing.
    for (const KeyEntry key : {KeyEntry{'3', 0}, KeyEntry{0, 72}, KeyEntry{'6', 0},
                               KeyEntry{'x', 0}, KeyEntry{'.', 0}, KeyEntry{'5', 0}}) {
        press(key);
        std::this_thread::sleep_for(2ms);
    }
    press(KeyEntry{13, 0});
    ASSERT_EQ(program.ending(), Ending::returned);
    EXPECT_EQ(value, 36.5f);
    EXPECT_EQ(text_at(screen.surface(), 1, 1, 8), " Z=36.5 ");
    EXPECT_EQ(screen.cursor_row(), 2);
}

TEST_F(Threading, ClosingTheWindowEndsALongWait) {
    ProgramThread program([&] { screen.wait_seconds(2000000); });
    std::this_thread::sleep_for(20ms);
    screen.request_exit();
    EXPECT_EQ(program.ending(), Ending::program_ended);
}

TEST_F(Threading, ClosingTheWindowEndsNumberEntry) {
    ProgramThread program([&] {
        screen.open_screen();
        screen.read_number(" p'=");
    });
    press(KeyEntry{'4', 0});
    std::this_thread::sleep_for(20ms);
    screen.request_exit();
    EXPECT_EQ(program.ending(), Ending::program_ended);
}

TEST_F(Threading, ClosingTheWindowEndsTheWaitForAKeyAfterTheDrawing) {
    ProgramThread program([&] {
        while (screen.poll_key().empty()) screen.wait_key_slice();
    });
    std::this_thread::sleep_for(20ms);
    screen.request_exit();
    EXPECT_EQ(program.ending(), Ending::program_ended);
}

TEST_F(Threading, KeyPressedDuringTheWaitForAKeyEndsIt) {
    std::string key;
    ProgramThread program([&] {
        while ((key = screen.poll_key()).empty()) screen.wait_key_slice();
    });
    std::this_thread::sleep_for(20ms);
    press(KeyEntry{'q', 0});
    ASSERT_EQ(program.ending(), Ending::returned);
    EXPECT_EQ(key, "q");
}

TEST_F(Threading, PauseHoldsTheProgramAfterItsStepUntilAKeyThatIsNotQueued) {
    std::atomic<int> steps_done{0};
    screen.request_pause();
    ProgramThread program([&] {
        screen.set_color(3);
        steps_done = 1;
        screen.set_color(4);
        steps_done = 2;
    });
    EXPECT_TRUE(program.still_running()) << "the pause did not hold the program";
    EXPECT_EQ(steps_done.load(), 0);
    press(KeyEntry{'k', 0});
    ASSERT_EQ(program.ending(), Ending::returned);
    EXPECT_EQ(steps_done.load(), 2);
    EXPECT_EQ(screen.current_color(), 4);
    EXPECT_TRUE(screen.key_queue_empty()) << "the key that ends the pause was queued";
}

TEST_F(Threading, ClosingThePausedWindowEndsTheRun) {
    screen.request_pause();
    ProgramThread program([&] {
        for (;;) screen.set_color(5);
    });
    EXPECT_TRUE(program.still_running());
    screen.request_exit();
    EXPECT_EQ(program.ending(), Ending::program_ended);
}

// The frame thread fills three buffers in turn while the program draws, each with only
// the rows it lacks, and a texture takes only the rows of the frames published since it
// last took one. After the drawing both the last frame and the texture show the surface.
TEST_F(Threading, FramesOfChangedRowsWhileTheProgramDrawsEndWithTheDrawnSurface) {
    constexpr std::size_t slots = 3;
    constexpr std::size_t pixels = std::size_t(screen_width) * screen_height;
    std::atomic<bool> drawing_done{false};
    std::array<std::vector<std::uint32_t>, slots> buffers;
    for (auto& buffer : buffers) buffer.assign(pixels, 0);
    std::vector<std::uint32_t> texture(pixels, 0);
    std::size_t last_slot = 0;
    std::thread frames([&] {
        FrameBands<slots> bands(screen_height);
        std::size_t slot = 0;
        std::uint64_t seen = 0;
        int taken = 0;
        for (;;) {
            const bool last = drawing_done.load();
            const std::uint64_t generation = screen.surface().generation();
            if (generation != seen || last) {
                slot = (slot + 1) % slots;
                const RowBand changed =
                    screen.surface().convert_changed_rows(buffers[slot].data(), bands.stale(slot));
                bands.filled(slot, changed);
                bands.published();
                last_slot = slot;
                seen = generation;
                // The window takes only every third frame, and the last.
                if (++taken % 3 == 0 || last) {
                    const RowBand rows = bands.take_upload();
                    if (!rows.empty()) {
                        const std::size_t first = std::size_t(rows.top) * screen_width;
                        std::copy_n(buffers[slot].begin() + std::ptrdiff_t(first),
                                    std::size_t(rows.height()) * screen_width,
                                    texture.begin() + std::ptrdiff_t(first));
                    }
                }
            }
            if (last) break;
            std::this_thread::yield();
        }
    });
    ProgramThread program([&] {
        screen.open_screen();
        for (int i = 0; i < 200; ++i) {
            screen.set_color(i % 16);
            screen.draw_line(static_cast<float>(i * 3), 0, 639, static_cast<float>(i * 2));
            screen.draw_circle(320, 240, i, (i * 7) % 16);
            screen.print_text("Frame " + std::to_string(i));
            screen.new_line();  // scrolls the rows once the cursor reaches row 29
        }
    });
    ASSERT_EQ(program.ending(), Ending::returned);
    drawing_done = true;
    frames.join();

    const Pixels surface = screen.surface().copy();
    std::size_t frame_differs = 0;
    std::size_t texture_differs = 0;
    for (std::size_t i = 0; i < surface.size(); ++i) {
        frame_differs += buffers[last_slot][i] != rgba_pixel(surface[i]);
        texture_differs += texture[i] != rgba_pixel(surface[i]);
    }
    EXPECT_EQ(frame_differs, 0u);
    EXPECT_EQ(texture_differs, 0u);
}

// A pause asked for on the window thread, with the program's step ending on this one.
class PauseAcrossThreads : public ScreenFixture {};

TEST_F(PauseAcrossThreads, KeyThatEndsAPauseIsNotQueued) {
    screen.request_pause();
    // Whether the key comes before or after the step ends, it resumes the program.
    std::thread window([&] { screen.key_pressed(KeyEntry{'k', 0}); });
    screen.end_step();
    window.join();
    EXPECT_TRUE(screen.key_queue_empty());
}

// The Right arrow from the window thread lets the program run to its next wait, where it is
// held again until the next key; that hold stands for the wait, and neither key is queued.
TEST_F(PauseAcrossThreads, RightArrowStepsTheProgramToItsNextWaitAndHoldsItThere) {
    screen.request_pause();
    std::thread window([&] {
        screen.key_pressed(key_from_named(NamedKey::right));
        while (!screen.paused()) std::this_thread::yield();
        screen.key_pressed(KeyEntry{'k', 0});
    });
    screen.end_step();
    const std::int64_t before_ms = host.virtual_ms();
    screen.wait_seconds(5);
    window.join();
    EXPECT_EQ(host.virtual_ms(), before_ms) << "the hold took the place of the wait";
    EXPECT_FALSE(screen.paused());
    EXPECT_FALSE(screen.stepping());
    EXPECT_TRUE(screen.key_queue_empty());
}

TEST_F(PauseAcrossThreads, ExitRequestReleasesAPauseAndEndsTheRun) {
    screen.request_pause();
    std::thread window([&] { screen.request_exit(); });
    EXPECT_THROW(screen.end_step(), ProgramEnd);
    window.join();
}

}  // namespace
}  // namespace lapscheme::testing
