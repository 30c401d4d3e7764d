// Figures of the real window, measured by hand (never asserted): time from start to the
// first frame that shows the header, CPU use of the waiting program, close latency and
// peak memory. Usage: window_figures [runs]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "screen/surface/surface.h"
#include "tests/window/x_display.h"

using namespace lapscheme;
using namespace lapscheme::window_testing;

namespace {

// Reads all of /proc/PID/stat and starts after the last ')'. A command name holding spaces or
// parentheses therefore cannot shift the fields. The +2 skips ") ", so the first field read is
// field 3.
double cpu_seconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name in parentheses; utime and stime are fields 14 and 15.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14 || index == 15) ticks += std::stod(field);
        if (index == 15) break;
    }
    // utime plus stime are in clock ticks; dividing by sysconf(_SC_CLK_TCK), the ticks per second,
    // gives seconds.
    return ticks / double(sysconf(_SC_CLK_TCK));
}

// CPU time of all threads in nanoseconds, from the scheduler's own accounting (finer than
// the clock ticks of /proc/PID/stat).
double cpu_seconds_precise(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total_ns = 0;
    // Each thread has its own task directory. The first number of its schedstat is its time on a
    // CPU in nanoseconds. A thread whose file cannot be read adds nothing.
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double ns = 0;
        if (schedstat >> ns) total_ns += ns;
    }
    return total_ns / 1e9;
}

std::string peak_memory(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        // VmHWM is the peak resident set size. The rest of the line after the six-character key is
        // returned with its padding and unit, and "?" when the line is absent.
        if (line.starts_with("VmHWM:")) return line.substr(6);
    }
    return "?";
}

double ms_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Takes its argument by value so sorting leaves the caller's vector alone. With an even count the
// upper middle is taken: four values give index 2. An empty vector gives 0.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Members are built in declaration order: the display first, then the client and program connected
// to it. Destruction runs the other way.
struct Session {
    Xvfb xvfb;
    XClient x{xvfb.display()};
    Process program{LAPSCHEME_PROGRAM, xvfb.display()};
    Window main = 0;

    // Waits for the prompt " Z=" of the slot count; returns the time it first showed.
    bool until_slot_prompt() {
        return wait_until([&] {
            // With no window manager, the first window found on the display is taken as the main
            // one. That poll returns false so the screenshot comes on a later poll.
            if (main == 0) {
                const auto window = x.find_window([](const WindowInfo&) { return true; });
                if (window) main = window->id;
                return false;
            }
            const auto screen = x.screenshot(main);
            // The width check waits for the window's full size before reading text from it.
            return screen && screen->width == screen_width &&
                   read_screen_text(*screen, 3, 7, 3, 14) == " Z=";
        });
    }
    bool until_text(int row, int column, std::string_view text, int color) {
        return wait_until([&] {
            const auto screen = x.screenshot(main);
            return screen &&
                   read_screen_text(*screen, row, column, int(text.size()), color) == text;
        });
    }
    // Percent of one core over seconds: from /proc/PID/stat, and from the scheduler.
    std::string cpu_percent_over(double seconds) {
        const double before = cpu_seconds(program.pid());
        const double before_precise = cpu_seconds_precise(program.pid());
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        // Half a second of CPU over 10 seconds gives 5 percent of one core.
        const double ticks = 100.0 * (cpu_seconds(program.pid()) - before) / seconds;
        const double precise =
            100.0 * (cpu_seconds_precise(program.pid()) - before_precise) / seconds;
        char text[96];
        std::snprintf(text, sizeof text, "%.3f %% (stat ticks: %.2f %%)", precise, ticks);
        return text;
    }
    // Whether some row and column shows text in color.
    bool shows_anywhere(std::string_view text, int color) {
        const auto screen = x.screenshot(main);
        if (!screen) return false;
        for (int row = 1; row <= text_rows; ++row) {
            for (int column = 1; column + int(text.size()) - 1 <= text_columns; ++column) {
                if (read_screen_text(*screen, row, column, int(text.size()), color) == text) {
                    return true;
                }
            }
        }
        return false;
    }
    // 36 slots, 4 poles, drawn fast up to the wait for a key after the drawing.
    bool draw_whole_scheme() {
        // The same keys and waits as RealWindow::draw_the_whole_scheme, with 36 slots and 4 poles
        // fixed.
        s_type("36\r4\r+++++++++++++");
        if (!wait_until([&] { return shows_anywhere("U1", 15); })) return false;
        s_type("++++++++++");
        return until_text(2, 8, std::string(66, ' '), 11);
    }
    void s_type(std::string_view keys) {
        x.focus(main);
        x.type(keys);
    }
    double close_ms() {
        const auto asked = Clock::now();
        x.request_close(main);
        // -1 marks a program that reported no exit, and it enters the median like any other value.
        if (!program.wait_exit()) return -1;
        return ms_between(asked, program.ended());
    }
};

}  // namespace

int main(int argc, char** argv) {
    // A count below 1 or not a number (atoi gives 0) becomes 1; with no argument there are 5 runs.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    constexpr double cpu_window_s = 10;
    std::vector<double> first_frame, close_entry, close_pause, close_prompt;

    for (int run = 0; run < runs; ++run) {
        // Each run gets a fresh Session, with its own display and program, so no state carries
        // over. Its destruction ends both.
        Session s;
        if (!s.until_slot_prompt()) return std::puts("no slot prompt"), 1;
        // Measured from process start to the poll that saw the prompt, so polling delay is
        // included.
        first_frame.push_back(ms_between(s.program.started(), Clock::now()));
        // CPU and memory are measured only on the first run, since each CPU figure takes 10
        // seconds.
        if (run == 0) {
            std::printf("CPU while waiting in the number entry: %s over %.0f s\n",
                        s.cpu_percent_over(cpu_window_s).c_str(), cpu_window_s);
        }
        close_entry.push_back(s.close_ms());
    }
    for (int run = 0; run < runs; ++run) {
        Session s;
        if (!s.until_slot_prompt()) return std::puts("no slot prompt"), 1;
        // Pauses of 2, 4, 8 and 16 seconds for the first paced steps.
        s.s_type("36\r4\r----");
        // " y1=" in color 11 at row 3, column 37 shows that the slot tables have begun.
        if (!s.until_text(3, 37, " y1=", 11)) return std::puts("no info line"), 1;
        if (run == 0) {
            std::printf("CPU while pausing in the slot tables: %s over %.0f s\n",
                        s.cpu_percent_over(cpu_window_s).c_str(), cpu_window_s);
            std::printf("peak memory (VmHWM): %s\n", peak_memory(s.program.pid()).c_str());
        }
        close_pause.push_back(s.close_ms());
    }
    for (int run = 0; run < runs; ++run) {
        Session s;
        if (!s.until_slot_prompt() || !s.draw_whole_scheme()) {
            return std::puts("the scheme was not drawn"), 1;
        }
        if (run == 0) {
            std::printf("CPU while waiting for the key after the drawing: %s over %.0f s\n",
                        s.cpu_percent_over(cpu_window_s).c_str(), cpu_window_s);
        }
        s.s_type("x");
        // After the key that follows the drawing, the closing prompt stands at row 30 in color 11.
        if (!s.until_text(30, 1, "Press any key to continue", 11)) {
            return std::puts("no closing prompt"), 1;
        }
        close_prompt.push_back(s.close_ms());
    }
    std::printf("start to first frame with the slot prompt: median %.1f ms of %d\n",
                median(first_frame), runs);
    std::printf("close during number entry to exit: median %.1f ms of %d\n", median(close_entry),
                runs);
    std::printf("close during a pause to exit: median %.1f ms of %d\n", median(close_pause), runs);
    std::printf("close at the closing prompt to exit: median %.1f ms of %d\n", median(close_prompt),
                runs);
    return 0;
}
