// lapscheme as a web page: the same program logic and screen services as the window,
// with the web host. The page starts a run at load, opened as its link asks (the keys typed
// at the prompts, the pace, the coil pitch, the pause to open at), a plain run from its
// "Start again" and "New numbers" buttons, and the same numbers again at the pitch its
// "Coil pitch" control chooses. Its stepping controls hold the run, go one element forward,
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
#include "app/web_entry.h"
#include "app/web_predict.h"
#include "app/web_views.h"
#include "app/web_words.h"
#include "run/page_command.h"
#include "run/run.h"
#include "scheme/coil_pitch.h"
#include "screen/host/web_host.h"
#include "screen/text/plain_decimal.h"

// clang-format off
EM_JS(void, page_show_stage, (const char* query, const char* file_name), {
    Module.lapschemePage.showStage(UTF8ToString(query), UTF8ToString(file_name));
});
// What the stepping controls can do: the part of the run and whether there is a pause to go
// back to.
EM_JS(void, page_show_steps, (int part, int can_go_back), {
    Module.lapschemePage.showSteps(part, can_go_back !== 0);
});
// Once the pair is accepted: the coil pitches it allows ("9,8,7", the full pitch first; empty
// for none), the pitch the coils have, and what the status line says of the pair.
EM_JS(void, page_show_pitches, (const char* allowed, int pitch, const char* note), {
    Module.lapschemePage.showPitches(UTF8ToString(allowed), pitch, UTF8ToString(note));
});
// The pause on screen in words for the screen's accessible name: its number (0 once the
// scheme is finished), the stage it belongs to, the run's number of pauses (0 when not known)
// and whether the run skips its waits towards a pause it was opened at.
EM_JS(void, page_show_pause, (double number, const char* stage, double total, int skipping), {
    Module.lapschemePage.showPause(number, UTF8ToString(stage), total, skipping !== 0);
});
// The link's values the run could not use, one sentence a line, for the status line.
EM_JS(void, page_show_link_notes, (const char* notes), {
    if (Module.lapschemePage.showLinkNotes) Module.lapschemePage.showLinkNotes(UTF8ToString(notes));
});
// The pace of the drawing: the seconds of the pause just made.
EM_JS(void, page_show_pace, (double seconds), {
    if (Module.lapschemePage.showPace) Module.lapschemePage.showPace(seconds);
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
                             ",\"choose_pitch_base\":" + number(lapscheme::choose_pitch_base) +
                             "},\"parts\":{\"prompts\":" + number(PagePart::prompts) +
                             ",\"drawing\":" + number(PagePart::drawing) +
                             ",\"finished\":" + number(PagePart::finished) + "}}";
    page_take_commands_and_parts(json.c_str());
}

lapscheme::WebHost& web_host() {
    static lapscheme::WebHost host;
    return host;
}

// A stage of the drawing as the screen's accessible name says it.
const char* stage_name(lapscheme::Stage stage) {
    switch (stage) {
        case lapscheme::Stage::slot_tables:
            return "slot tables";
        case lapscheme::Stage::conductor_pattern:
            return "conductor pattern";
        case lapscheme::Stage::phase_paths:
            return "phase paths";
        case lapscheme::Stage::closing:
            return "closing";
        default:
            return "setup";
    }
}

// Tells the page which scheme and which pause are on screen, for "Link to this" and
// "Save picture", and what its stepping controls can do.
class PageStage : public lapscheme::SchemeObserver {
  public:
    PageStage(const lapscheme::RunControl& steps, const lapscheme::WebPredict& predict,
              std::optional<int> chosen_pitch)
        : steps_(steps), predict_(predict), chosen_pitch_(chosen_pitch) {}

    void drawn(const lapscheme::RecordEntry& entry) override {
        if (const auto* entered = std::get_if<lapscheme::ParametersEntered>(&entry)) {
            slots_ = entered->slot_count;
            poles_ = entered->pole_count;
            entered_ = true;
            if (entered->coil_span < entered->coil_pitch) {
                short_pitch_ = static_cast<int>(entered->coil_span);
            }
            show_pitches(*entered);
        } else if (const auto* pause = std::get_if<lapscheme::PauseMade>(&entry)) {
            pause_ = lapscheme::PauseTarget{pause->number};
            show_pause(pause->number, stage_name(pause->stage));
            page_show_pace(pause->seconds);
        } else if (std::holds_alternative<lapscheme::DrawingComplete>(entry)) {
            pause_ = lapscheme::finished_scheme;
            show_pause(0, "the finished scheme");
        } else {
            show_steps();
            return;
        }
        show_steps();
        if (!entered_) return;
        page_show_stage(
            lapscheme::app::link_query(slots_, poles_, pause_, short_pitch_).c_str(),
            lapscheme::app::picture_file_name(slots_, poles_, pause_, short_pitch_).c_str());
    }

    void show_pitches(const lapscheme::ParametersEntered& entered) const {
        std::string allowed;
        for (const int pitch :
             lapscheme::allowed_coil_pitches(entered.slot_count, entered.pole_count)) {
            if (!allowed.empty()) allowed += ",";
            allowed += std::to_string(pitch);
        }
        const std::string note =
            lapscheme::app::page_pair_note(entered.slot_count, entered.pole_count, chosen_pitch_);
        // The pitch is a whole number wherever there is a choice of pitches.
        const int pitch = allowed.empty() ? 0 : static_cast<int>(entered.coil_span);
        page_show_pitches(allowed.c_str(), pitch, note.c_str());
    }

    void show_pause(std::uint64_t number, const char* stage) const {
        page_show_pause(static_cast<double>(number), stage, static_cast<double>(predict_.pauses()),
                        steps_.skipping() ? 1 : 0);
        // The predict mode's question holds the wait of the pause it is asked at.
        web_host().take_commands();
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
    const lapscheme::RunControl& steps_;
    const lapscheme::WebPredict& predict_;
    std::optional<int> chosen_pitch_;
    std::optional<int> short_pitch_;
    std::optional<PagePart> shown_part_;
    bool shown_back_ = false;
    bool entered_ = false;
    double slots_ = 0;
    double poles_ = 0;
    std::optional<lapscheme::PauseTarget> pause_;
};

// The run again from its first element, as a link would ask for it: the same numbers and
// pace at the chosen pitch, and a finished scheme finished again.
lapscheme::app::PageLink same_numbers_at_pitch(const lapscheme::ProgramRun& run, int pitch) {
    lapscheme::app::PageLink link;
    link.typed = lapscheme::pair_keys(lapscheme::plain_decimal(run.scheme.slot_count.value()),
                                      lapscheme::plain_decimal(run.scheme.pole_count.value()));
    link.speed_presses = lapscheme::app::speed_presses_of(run.scheme.step_delay.value());
    if (run.control.drawing_complete()) link.at_pause = lapscheme::finished_scheme;
    link.pitch = pitch;
    return link;
}

// A run as the page asks for it: from a link, from the prompts, or opened at a pause from
// the log of the run before.
struct RunPlan {
    lapscheme::app::PageLink link;
    std::optional<lapscheme::StepLog> log;
    std::uint64_t open_at = 0;
};

void run_scheme(RunPlan plan) {
    lapscheme::WebHost& host = web_host();
    for (;;) {
        const lapscheme::app::PageLink& link = plan.link;
        // Each run starts from a fresh surface, key queue and program variables.
        lapscheme::RunRequest request;
        request.typed = link.typed;
        request.speed_presses = link.speed_presses;
        request.at_pause = link.at_pause;
        request.pitch = link.pitch;
        request.hold_by = lapscheme::HoldBy::program_pause;
        if (plan.log) {
            request.replay = &*plan.log;
            request.replay_to = plan.open_at;
        }
        const std::unique_ptr<lapscheme::ProgramRun> run = lapscheme::make_run(host, request);
        // The "Views" panel follows what the run draws, before the page is told the stage.
        const auto views = std::make_unique<lapscheme::WebViews>();
        views->skipping_when([&run] { return run->control.skipping(); });
        // The questions of the predict mode are taken before the first pause is shown.
        lapscheme::WebPredict predict;
        PageStage stage(run->control, predict, link.pitch);
        run->observers.add(*views);
        // The drawing in words, for the spoken log and the scheme as a table.
        const auto words = std::make_unique<lapscheme::WebWords>();
        words->skipping_when([&run] { return run->control.skipping(); });
        run->observers.add(*words);
        // Parameter entry in words: the prompts, what is typed, what is refused.
        lapscheme::WebEntry entry(run->control);
        run->observers.add(entry);
        host.listen_to_entry(&entry);
        run->observers.add(predict);
        run->observers.add(stage);

        lapscheme::NextRun next;
        host.on_key_queued([&run](lapscheme::KeyEntry key) { run->control.key_given(key); });
        host.on_command([&run, &next](int code) {
            if (const auto command = lapscheme::page_command(code)) {
                lapscheme::obey_page_command(*command, *run, next);
            } else if (const auto pitch = lapscheme::chosen_pitch_of(code)) {
                lapscheme::obey_pitch_choice(*pitch, *run, next);
            }
        });
        host.run(run->screen, [&run] { run->program(); });
        host.on_command({});
        host.on_key_queued({});
        host.listen_to_entry(nullptr);
        if (next.kind == lapscheme::NextRun::Kind::none) {
            host.tell_run_ended();
            return;
        }
        RunPlan following;
        if (next.kind == lapscheme::NextRun::Kind::back) {
            following.link.speed_presses = link.speed_presses;
            following.link.pitch = link.pitch;
            following.log = run->control.log();
            following.open_at = next.back_to;
        }
        if (next.kind == lapscheme::NextRun::Kind::new_pitch) {
            following.link = same_numbers_at_pitch(*run, next.pitch);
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
    const lapscheme::app::PageLink link = lapscheme::app::read_page_link(pairs);
    std::string notes;
    for (const std::string& note : link.not_used) notes += note + "\n";
    page_show_link_notes(notes.c_str());
    run_scheme(RunPlan{link, std::nullopt, 0});
    return 0;
}
