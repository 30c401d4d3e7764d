// lapscheme as a web page: the same program logic and screen services as the window,
// with the web host. The page starts a run at load, opened as its link asks (the keys typed
// at the prompts, the pace, the pause to open at), and a plain run from its "Start again"
// and "New numbers" buttons. Its stepping controls hold the run, go one element forward,
// and go back by opening the run anew at the pause before.
#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/page_link.h"
#include "app/web_views.h"
#include "run/fast_forward.h"
#include "run/step_control.h"
#include "scheme/winding_scheme.h"
#include "screen/host/web_host.h"
#include "screen/services/screen_services.h"

// clang-format off
EM_JS(void, page_show_stage, (const char* query, const char* file_name), {
    Module.lapschemePage.showStage(UTF8ToString(query), UTF8ToString(file_name));
});
// What the stepping controls can do: the part of the run and whether there is a pause to go
// back to.
EM_JS(void, page_show_steps, (int part, int can_go_back), {
    Module.lapschemePage.showSteps(part, can_go_back !== 0);
});
EM_JS(void, page_take_commands_and_parts, (const char* json), {
    Module.lapschemePage.takeConstants(JSON.parse(UTF8ToString(json)));
});
// clang-format on

namespace {

// The part of the run the page's controls follow.
enum class PagePart : int { prompts = 0, drawing = 1, finished = 2 };

// The page knows its commands and the parts of a run by these numbers only.
void tell_page_its_numbers() {
    using lapscheme::PageCommand;
    const auto number = [](auto value) { return std::to_string(static_cast<int>(value)); };
    const std::string json = "{\"commands\":{\"hold\":" + number(PageCommand::hold) +
                             ",\"resume\":" + number(PageCommand::resume) +
                             ",\"forward\":" + number(PageCommand::forward) +
                             ",\"back\":" + number(PageCommand::back) +
                             ",\"new_numbers\":" + number(PageCommand::new_numbers) +
                             "},\"parts\":{\"prompts\":" + number(PagePart::prompts) +
                             ",\"drawing\":" + number(PagePart::drawing) +
                             ",\"finished\":" + number(PagePart::finished) + "}}";
    page_take_commands_and_parts(json.c_str());
}

lapscheme::WebHost& web_host() {
    static lapscheme::WebHost host;
    return host;
}

// Tells the page which scheme and which pause are on screen, for "Link to this" and
// "Save picture", and what its stepping controls can do.
class PageStage : public lapscheme::SchemeObserver {
  public:
    explicit PageStage(const lapscheme::StepControl& steps) : steps_(steps) {}
    // The observer that hears the record after this one.
    void tell_next(lapscheme::SchemeObserver* next) { next_ = next; }

    void drawn(const lapscheme::RecordEntry& entry) override {
        if (next_ != nullptr) next_->drawn(entry);
        if (const auto* entered = std::get_if<lapscheme::ParametersEntered>(&entry)) {
            slots_ = entered->slot_count;
            poles_ = entered->pole_count;
            entered_ = true;
        } else if (const auto* pause = std::get_if<lapscheme::PauseMade>(&entry)) {
            pause_ = lapscheme::PauseTarget{pause->number};
        } else if (std::holds_alternative<lapscheme::DrawingComplete>(entry)) {
            pause_ = lapscheme::finished_scheme;
        } else {
            show_steps();
            return;
        }
        show_steps();
        if (!entered_) return;
        page_show_stage(lapscheme::app::link_query(slots_, poles_, pause_).c_str(),
                        lapscheme::app::picture_file_name(slots_, poles_, pause_).c_str());
    }

    // Only when changed: the record has thousands of entries.
    void show_steps() {
        const PagePart part = steps_.drawing_complete() ? PagePart::finished
                              : entered_                ? PagePart::drawing
                                                        : PagePart::prompts;
        const bool can_go_back = steps_.back_target().has_value();
        if (part == shown_part_ && can_go_back == shown_back_) return;
        shown_part_ = part;
        shown_back_ = can_go_back;
        page_show_steps(static_cast<int>(part), can_go_back ? 1 : 0);
    }

  private:
    const lapscheme::StepControl& steps_;
    std::optional<PagePart> shown_part_;
    bool shown_back_ = false;
    lapscheme::SchemeObserver* next_ = nullptr;
    bool entered_ = false;
    double slots_ = 0;
    double poles_ = 0;
    std::optional<lapscheme::PauseTarget> pause_;
};

// A run as the page asks for it: from a link, from the prompts, or opened at a pause from
// the log of the run before.
struct RunPlan {
    lapscheme::app::PageLink link;
    std::optional<lapscheme::StepLog> log;
    std::uint64_t open_at = 0;
};

enum class NextRun { none, new_numbers, back };

void run_scheme(RunPlan plan) {
    lapscheme::WebHost& host = web_host();
    for (;;) {
        const lapscheme::app::PageLink& link = plan.link;
        host.set_typed_keys(link.typed);
        lapscheme::StepControl steps(host);
        PageStage stage(steps);
        // Opened at a pause, the program's waits go through the fast forward up to there.
        lapscheme::FastForward forward(steps, link.at_pause.value_or(lapscheme::finished_scheme));
        lapscheme::Host& program_host = link.at_pause ? static_cast<lapscheme::Host&>(forward)
                                                      : static_cast<lapscheme::Host&>(steps);
        // Each run starts from a fresh surface, key queue and program variables. On the heap:
        // the surface is too large for the page's stack.
        const auto screen = std::make_unique<lapscheme::ScreenServices>(program_host);
        const auto scheme = std::make_unique<lapscheme::WindingScheme>(*screen);
        // The "Views" panel follows what the run draws, after the page has been told the
        // stage.
        const auto views = std::make_unique<lapscheme::WebViews>();
        views->skipping_when([&steps, &forward, &link] {
            return steps.skipping() || (link.at_pause && forward.fast() && !forward.reached());
        });
        steps.watch(*screen);
        steps.tell_next(&stage);
        stage.tell_next(views.get());
        scheme->speed_presses = link.speed_presses;
        scheme->observer = &steps;
        if (link.at_pause) {
            forward.hold_on(*screen);
            forward.tell_next(&steps);
            scheme->observer = &forward;
        }
        if (plan.log) steps.open_at(*plan.log, plan.open_at);

        NextRun next = NextRun::none;
        std::uint64_t back_to = 0;
        host.on_key_queued([&steps](lapscheme::KeyEntry key) { steps.key_given(key); });
        host.on_command([&](lapscheme::PageCommand command) {
            switch (command) {
                case lapscheme::PageCommand::hold:
                    steps.hold();
                    break;
                case lapscheme::PageCommand::resume:
                    steps.resume();
                    break;
                case lapscheme::PageCommand::forward:
                    // Held by its own Pause (the Pause key, a link's pause), the program
                    // steps as the Right arrow makes it, and stays in that hold.
                    if (!screen->step_forward()) steps.forward();
                    break;
                case lapscheme::PageCommand::back:
                    if (const auto target = steps.back_target()) {
                        back_to = *target;
                        next = NextRun::back;
                        screen->request_exit();
                    }
                    break;
                case lapscheme::PageCommand::new_numbers:
                    next = NextRun::new_numbers;
                    screen->request_exit();
                    break;
            }
        });
        host.run(*screen, [&scheme] { scheme->run_program(); });
        host.on_command({});
        host.on_key_queued({});
        if (next == NextRun::none) {
            host.tell_run_ended();
            return;
        }
        RunPlan following;
        if (next == NextRun::back) {
            following.link.speed_presses = link.speed_presses;
            following.log = steps.log();
            following.open_at = back_to;
        }
        plan = std::move(following);
    }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void lapscheme_start() { run_scheme({}); }

// Called by the page only while no run is under way (after the end of a run).
extern "C" EMSCRIPTEN_KEEPALIVE void lapscheme_place_screen(int width, int height) {
    web_host().place_screen(lapscheme::WindowSize{width, height});
}

// The page hands the link's values as arguments: name, value, name, value...
int main(int argc, char** argv) {
    tell_page_its_numbers();
    const std::vector<std::string_view> pairs(argv + 1, argv + argc);
    run_scheme(RunPlan{lapscheme::app::read_page_link(pairs), std::nullopt, 0});
    return 0;
}
