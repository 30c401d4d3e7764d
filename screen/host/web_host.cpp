// The web host. What a browser page changes, and what stands in for it:
// - The page has one thread for the program and for itself. A wait suspends the program and
//   returns to the page (Asyncify), a timer or a key event resumes it; a wait on a condition
//   variable would return at once, so the Pause hold waits here too.
// - JavaScript must not call into a suspended program: the page queues key events and the
//   program takes them through the shared key table whenever it resumes.
// - Timers are clamped to about 4 ms: shorter waits and the yield of a polling loop go
//   through a message to the page itself instead.
// - Frames go to the page's canvas when the program hands control back, not from a thread.
// - The failure report is the page's <dialog>, following the window's dialog states.
// - The page's screen area takes the place of the client area: the canvas is placed in it
//   by the window's frame placement rule, and a change of its size wakes a waiting program so
//   that it can place the canvas anew.
#include "screen/host/web_host.h"

#include <emscripten.h>

#include <array>
#include <string>

#include "screen/entry/key_names.h"
#include "screen/present/failure_report.h"
#include "screen/present/frame_placement.h"
#include "screen/present/web_frame_timing.h"
#include "screen/services/program_end.h"

// The page side lives in the page (app/page/) as Module.lapschemePage.
// clang-format off
EM_ASYNC_JS(int, page_suspend, (int kind, int delay_ms), {
    return await Module.lapschemePage.suspend(kind, delay_ms);
});
EM_ASYNC_JS(int, page_ask, (const char* caption, const char* text), {
    return (await Module.lapschemePage.ask(UTF8ToString(caption), UTF8ToString(text))) ? 1 : 0;
});
EM_JS(int, page_take_key, (char* buffer, int size), {
    return Module.lapschemePage.takeKey(buffer, size);
});
EM_JS(int, page_take_command, (), { return Module.lapschemePage.takeCommand(); });
EM_JS(void, page_present, (const void* pixels, int width, int height), {
    Module.lapschemePage.present(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                                 width, height);
});
EM_JS(void, page_set_title, (const char* caption), {
    Module.lapschemePage.setTitle(UTF8ToString(caption));
});
EM_JS(int, page_area_width, (), { return Module.lapschemePage.areaWidth(); });
EM_JS(int, page_area_height, (), { return Module.lapschemePage.areaHeight(); });
EM_JS(void, page_place_canvas, (int x, int y, int width, int height, int smooth), {
    Module.lapschemePage.placeCanvas(x, y, width, height, smooth !== 0);
});
// The report's answer keys come from the program, the same table the window's report uses.
EM_JS(void, page_run_started, (const char* answer_keys_json), {
    Module.lapschemePage.runStarted(JSON.parse(UTF8ToString(answer_keys_json)));
});
EM_JS(void, page_run_ended, (), { Module.lapschemePage.runEnded(); });
// Whether the program's own Pause holds the run, for the status line: the page's Hold is the
// page's, this one only a key ends.
EM_JS(void, page_program_paused, (int paused), {
    if (Module.lapschemePage.programPaused) Module.lapschemePage.programPaused(paused !== 0);
});
EM_JS(void, page_take_constants, (const char* json), {
    Module.lapschemePage.takeConstants(JSON.parse(UTF8ToString(json)));
});
// clang-format on

namespace lapscheme {

namespace {

// The longest DOM key name plus its UTF-8 bytes ("ArrowRight", "Unidentified", ...).
constexpr int longest_dom_key = 64;

}  // namespace

WebHost::WebHost()
    : frame_(std::size_t(screen_width) * screen_height), start_ms_(emscripten_get_now()) {
    // The page knows the kinds of suspension by these numbers only.
    const auto number = [](Suspension kind) { return std::to_string(static_cast<int>(kind)); };
    const std::string constants = "{\"suspensions\":{\"yield\":" + number(Suspension::yield) +
                                  ",\"sleep\":" + number(Suspension::sleep) +
                                  ",\"until_key\":" + number(Suspension::until_key) + "}}";
    page_take_constants(constants.c_str());
}

void WebHost::run(ScreenServices& screen, const std::function<void()>& program) {
    screen_ = &screen;
    timing_.run_started();
    page_run_started(answer_keys_json().c_str());
    try {
        program();
    } catch (const ProgramEnd&) {
    }
    // The last screen stays on the page.
    lay_out();
    present(true);
    screen_ = nullptr;
}

void WebHost::tell_run_ended() { page_run_ended(); }

std::int64_t WebHost::now_ms() {
    return static_cast<std::int64_t>(emscripten_get_now() - start_ms_);
}

void WebHost::sleep_ms(int delay_ms) {
    if (delay_ms <= 0) {
        // Yielding costs a round through the page; once per period keeps it responsive.
        if (!timing_.yield_due(now_ms())) return;
        suspend(Suspension::yield, 0);
        return;
    }
    suspend(Suspension::sleep, delay_ms);
}

void WebHost::wait_for_key_ms(int) {
    // A key already queued needs no page key to go on.
    const bool key_ready = screen_ != nullptr && !screen_->key_queue_empty();
    suspend(key_ready ? Suspension::yield : Suspension::until_key, 0);
}

void WebHost::wait_while_paused() {
    // The page's Hold waits here too, with the program's Pause off.
    const bool program_paused = screen_ != nullptr && screen_->paused();
    if (program_paused) page_program_paused(1);
    suspend(Suspension::until_key, 0);
    if (program_paused && (screen_ == nullptr || !screen_->paused())) page_program_paused(0);
}

void WebHost::set_caption(const std::string& caption) { page_set_title(caption.c_str()); }

bool WebHost::ask_continue(const Failure& failure) {
    lay_out();
    present(true);
    dialog_ = next_dialog_state(DialogState::none, DialogEvent::asked);
    if (dialog_window_action(dialog_, false) == DialogWindowAction::open) {
        dialog_ = next_dialog_state(dialog_, DialogEvent::shown);
        // The page closes its dialog itself once answered.
        const bool yes =
            page_ask(failure_caption(failure).c_str(), failure_text(failure).c_str()) != 0;
        dialog_ = next_dialog_state(dialog_, yes ? DialogEvent::yes : DialogEvent::no);
    }
    timing_.resumed(now_ms());
    // Ctrl+Break while the report was open comes as a key, after the No it gives.
    take_page_keys();
    const bool yes =
        dialog_ == DialogState::answered_yes && (screen_ == nullptr || !screen_->exit_requested());
    dialog_ = next_dialog_state(dialog_, DialogEvent::wait_ended);
    return yes;
}

void WebHost::place_screen(WindowSize area) {
    const FramePlacement shown = place_frame(area, placed_scaling_);
    page_place_canvas(shown.x, shown.y, shown.width, shown.height, shown.smooth ? 1 : 0);
    placed_area_ = area;
    placed_any_ = true;
}

void WebHost::lay_out() {
    const WindowSize area{page_area_width(), page_area_height()};
    const Scaling scaling = screen_ != nullptr ? screen_->scaling() : placed_scaling_;
    if (placed_any_ && area.width == placed_area_.width && area.height == placed_area_.height &&
        scaling == placed_scaling_) {
        return;
    }
    placed_scaling_ = scaling;
    place_screen(area);
}

void WebHost::suspend(Suspension kind, int delay_ms) {
    lay_out();
    present(WebFrameTiming::shows_at_once(kind == Suspension::until_key, delay_ms));
    page_suspend(static_cast<int>(kind), delay_ms);
    timing_.resumed(now_ms());
    take_page_keys();
}

void WebHost::present(bool at_once) {
    if (screen_ == nullptr) return;
    const std::uint64_t generation = screen_->surface().generation();
    if (!timing_.frame_due(generation, at_once, now_ms())) return;
    // The page is the frame's only reader, so it never misses rows; frames come in the
    // bytes R, G, B, A that the canvas takes.
    screen_->surface().convert_changed_rows(frame_.data(), {});
    page_present(frame_.data(), screen_width, screen_height);
    timing_.frame_shown(generation, now_ms());
}

void WebHost::take_page_keys() {
    if (screen_ == nullptr) return;
    take_page_commands();
    std::array<char, longest_dom_key> name{};
    for (;;) {
        const int control = page_take_key(name.data(), static_cast<int>(name.size()));
        if (control < 0) return;
        const DomKeyAction action = key_from_dom(name.data(), control != 0);
        switch (action.kind) {
            case DomKeyAction::Kind::queue:
                queue_key(action.key);
                break;
            case DomKeyAction::Kind::pause:
                screen_->request_pause();
                break;
            case DomKeyAction::Kind::program_break:
                screen_->request_exit();
                break;
            case DomKeyAction::Kind::none:
                break;
        }
    }
}

void WebHost::take_page_commands() {
    for (int command = page_take_command(); command >= 0; command = page_take_command()) {
        if (on_command_) on_command_(command);
    }
}

void WebHost::queue_key(KeyEntry key) {
    // A key that ends the program's Pause, or finds the queue full, is not given to it.
    if (on_key_queued_ && !screen_->paused() && !screen_->key_queue_full()) on_key_queued_(key);
    screen_->key_pressed(key);
}

}  // namespace lapscheme
