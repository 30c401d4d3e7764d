// lapscheme as a web page: the same program logic and screen services as the window,
// with the web host. The page starts a run at load, opened as its link asks (the keys typed
// at the prompts, the pace, the pause to open at), and a plain run from its "Start again"
// button.
#include <emscripten.h>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/page_link.h"
#include "app/web_views.h"
#include "scheme/fast_forward.h"
#include "scheme/winding_scheme.h"
#include "screen/host/web_host.h"
#include "screen/screen_services.h"

// clang-format off
EM_JS(void, page_show_stage, (const char* query, const char* file_name), {
    Module.lapschemePage.showStage(UTF8ToString(query), UTF8ToString(file_name));
});
// clang-format on

namespace {

lapscheme::WebHost& web_host() {
    static lapscheme::WebHost host;
    return host;
}

// Tells the page which scheme and which pause are on screen, for "Link to this" and
// "Save picture".
class PageStage : public lapscheme::SchemeObserver {
  public:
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
            return;
        }
        if (!entered_) return;
        page_show_stage(lapscheme::app::link_query(slots_, poles_, pause_).c_str(),
                        lapscheme::app::picture_file_name(slots_, poles_, pause_).c_str());
    }

  private:
    lapscheme::SchemeObserver* next_ = nullptr;
    bool entered_ = false;
    double slots_ = 0;
    double poles_ = 0;
    std::optional<lapscheme::PauseTarget> pause_;
};

void run_scheme(const lapscheme::app::PageLink& link) {
    lapscheme::WebHost& host = web_host();
    host.set_typed_keys(link.typed);
    PageStage stage;
    // Opened at a pause, the program's waits go through the fast forward up to there.
    lapscheme::FastForward forward(host, link.at_pause.value_or(lapscheme::finished_scheme));
    lapscheme::Host& program_host = link.at_pause ? static_cast<lapscheme::Host&>(forward)
                                                  : static_cast<lapscheme::Host&>(host);
    // Each run starts from a fresh surface, key queue and program variables. On the heap:
    // the surface is too large for the page's stack.
    const auto screen = std::make_unique<lapscheme::ScreenServices>(program_host);
    const auto scheme = std::make_unique<lapscheme::WindingScheme>(*screen);
    // The "Views" panel follows what the run draws, after the page has been told the stage.
    const auto views = std::make_unique<lapscheme::WebViews>();
    stage.tell_next(views.get());
    scheme->speed_presses = link.speed_presses;
    scheme->observer = &stage;
    if (link.at_pause) {
        forward.hold_on(*screen);
        forward.tell_next(&stage);
        scheme->observer = &forward;
    }
    host.run(*screen, [&scheme] { scheme->run_program(); });
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void lapscheme_start() { run_scheme({}); }

// Called by the page only while no run is under way (after the end of a run).
extern "C" EMSCRIPTEN_KEEPALIVE void lapscheme_place_screen(int width, int height) {
    web_host().place_screen(lapscheme::WindowSize{width, height});
}

// The page hands the link's values as arguments: name, value, name, value...
int main(int argc, char** argv) {
    const std::vector<std::string_view> pairs(argv + 1, argv + argc);
    run_scheme(lapscheme::app::read_page_link(pairs));
    return 0;
}
