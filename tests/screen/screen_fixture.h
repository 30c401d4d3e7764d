// A bare ScreenServices on the headless host, with the screen opened at the start of
// every run as the program opens it.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "screen/host/headless_host.h"
#include "screen/services/screen_services.h"

namespace lapscheme::testing {

class ScreenFixture : public ::testing::Test {
  protected:
    RunEnd run(const std::function<void()>& program) {
        return host.run(screen, [&] {
            screen.open_screen();
            program();
        });
    }

    HeadlessHost host;
    ScreenServices screen{host};
};

}  // namespace lapscheme::testing
