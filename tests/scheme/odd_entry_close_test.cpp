// A close request reaching the endless run of an odd entry pair from another thread, as the
// window's close arrives from the window thread; under ThreadSanitizer this also shows the
// request crosses threads without a data race.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <future>
#include <thread>

#include "scheme_run.h"

namespace lapscheme::testing {
namespace {

// 1 slot and 99999999 poles: coil pitch 1E-08 gives pole columns without slot rows, and the
// pole column counter stops growing at 16777216, below the last column 100000000. Nothing is
// paced or printed in that loop, so only the window's close request can end the run: it must
// be noticed there as at the end of any program step.
TEST(OddEntryClose, ClosingTheWindowEndsTheEndlessRunOfEmptyPoleColumns) {
    SchemeRun run;
    std::promise<RunEnd> ended;
    std::future<RunEnd> end = ended.get_future();
    std::thread program([&] {
        try {
            ended.set_value(run.run("1", "99999999"));
        } catch (...) {
            ended.set_exception(std::current_exception());
        }
    });
    // The entries and the header take microseconds; by now the pole columns are counting.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    run.screen.request_exit();
    if (end.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        std::fprintf(stderr, "the run did not end after the window was closed\n");
        std::_Exit(1);  // the program thread cannot be stopped any other way
    }
    program.join();
    EXPECT_EQ(end.get(), RunEnd::program_ended);
    EXPECT_EQ(run.scheme.stage, Stage::slot_tables);
    EXPECT_EQ(run.scheme.total_paced_steps, 0u);
    EXPECT_TRUE(run.host.reports().empty());
}

}  // namespace
}  // namespace lapscheme::testing
