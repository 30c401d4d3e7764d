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

#include "scheme/scheme_run.h"

namespace lapscheme::testing {
namespace {

// Pole columns without slot rows pace and print nothing. The entry refuses counts whose loops
// would not end, so the endless loop here is set up directly: from 16777216 on the pole column
// counter stops growing, and only the window's close request can end the run. It must be
// noticed there as at the end of any program step.
TEST(OddEntryClose, ClosingTheWindowEndsAnEndlessRunOfEmptyPoleColumns) {
    SchemeRun run;
    std::promise<RunEnd> ended;
    std::future<RunEnd> end = ended.get_future();
    std::thread program([&] {
        try {
            ended.set_value(run.run_part("", [](WindingScheme& s) {
                s.pole_count = 99999999;
                s.coil_pitch = 1E-08;
                s.draw_slot_tables();
            }));
        } catch (...) {
            ended.set_exception(std::current_exception());
        }
    });
    // By now the pole columns are counting.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    run.screen.request_exit();
    if (end.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        std::fprintf(stderr, "the run did not end after the window was closed\n");
        std::_Exit(1);  // the program thread cannot be stopped any other way
    }
    program.join();
    EXPECT_EQ(end.get(), RunEnd::program_ended);
    EXPECT_EQ(run.scheme.total_paced_steps, 0u);
    EXPECT_TRUE(run.host.reports().empty());
}

}  // namespace
}  // namespace lapscheme::testing
