// lapscheme: draws the winding scheme of a three-phase, two-layer lap winding, full-pitch or
// short-pitched, element by element, in a window.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/app_options.h"
#include "run/refused_keys.h"
#include "run/run.h"
#include "scheme/coil_pitch.h"
#include "screen/host/window_host.h"

namespace {

constexpr std::string_view program_name = "lapscheme";
constexpr int exit_ok = 0;
constexpr int exit_bad_arguments = 2;

// Once the pair is accepted, a pitch it does not allow or a pair that is no balanced winding
// is named in one line on standard error, in the command line's words. A pair that is no
// balanced winding also says so in the caption's place, in the page's words, for as long as it
// is on screen: a window started from the desktop has no standard error to read.
class PairNote : public lapscheme::SchemeObserver {
  public:
    PairNote(lapscheme::WindowHost& host, std::optional<int> chosen_pitch)
        : host_(host), chosen_pitch_(chosen_pitch) {}
    void drawn(const lapscheme::RecordEntry& entry) override {
        const auto* entered = std::get_if<lapscheme::ParametersEntered>(&entry);
        if (entered == nullptr) return;
        const std::string note =
            lapscheme::pair_note(entered->slot_count, entered->pole_count, chosen_pitch_);
        if (!note.empty()) std::cerr << program_name << ": " << note << '\n';
        host_.set_caption_note(
            lapscheme::balanced_winding_problem(entered->slot_count, entered->pole_count));
    }

  private:
    lapscheme::WindowHost& host_;
    std::optional<int> chosen_pitch_;
};

}  // namespace

int main(int argc, char** argv) {
    using lapscheme::app::AppCommandLine;
    // FreeGLUT reads no options of its own here: every argument is the program's.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const AppCommandLine parsed = lapscheme::app::parse_app_options(args);
    switch (parsed.action) {
        case AppCommandLine::Action::help:
            std::cout << lapscheme::app::app_usage(program_name);
            return exit_ok;
        case AppCommandLine::Action::version:
            std::cout << lapscheme::app::app_version(program_name);
            return exit_ok;
        case AppCommandLine::Action::bad_arguments:
            std::cerr << program_name << ": " << parsed.error << "\n\n"
                      << lapscheme::app::app_usage(program_name);
            return exit_bad_arguments;
        case AppCommandLine::Action::run:
            break;
    }

    int glut_argc = 1;
    lapscheme::WindowHost host;
    if (!host.open_display(glut_argc, argv)) return 1;
    host.set_start_fullscreen(parsed.options.fullscreen);
    // Named one by one as they are refused: a run in a window has no end at which to
    // gather them, as lapscheme-render does.
    host.set_entry_refused_handler([](std::string_view prompt, char key) {
        const lapscheme::render::RefusedKeys refused{std::string(prompt), std::string(1, key)};
        std::cerr << program_name << ": " << lapscheme::render::refused_keys_message(refused)
                  << '\n';
    });
    // Opened at a pause, the waits before it are skipped and the program's Pause holds it.
    lapscheme::RunRequest request;
    request.typed = lapscheme::app::typed_keys(parsed.options);
    request.typed_feed = lapscheme::KeyFeed::host_thread;
    request.at_pause = parsed.options.at_pause;
    request.hold_by = lapscheme::HoldBy::program_pause;
    request.pitch = parsed.options.pitch;
    const std::unique_ptr<lapscheme::ProgramRun> run = lapscheme::make_run(host, request);
    PairNote pair_note(host, request.pitch);
    run->observers.add(pair_note);
    host.set_key_feed([&run] { run->control.feed_typed_keys(); });
    host.run(run->screen, [&run] { run->program(); });
}
