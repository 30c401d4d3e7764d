// Runs the real program logic on the headless host, where every wait takes no real time.
#include "tools/render/render_run.h"

#include <memory>
#include <optional>

#include "run/run.h"
#include "scheme/coil_pitch.h"
#include "scheme/winding_scheme.h"
#include "screen/host/headless_host.h"
#include "screen/text/number_text.h"

namespace lapscheme::render {

namespace {

// The headless host, plus one key for the wait after the drawing: a user who waits for
// the finished scheme and then presses a key, so that the closing prompt comes up.
class RenderHost : public HeadlessHost {
  public:
    void press_key_after_drawing(const ScreenServices& screen, const WindingScheme& scheme) {
        watched_screen_ = &screen;
        watched_scheme_ = &scheme;
    }
    void wait_for_key_ms(int delay_ms) override {
        if (watched_scheme_ != nullptr && watched_scheme_->stage == Stage::closing &&
            watched_screen_->key_queue_empty() && !keys_left()) {
            watched_scheme_ = nullptr;
            add_key(KeyEntry{' ', 0}, virtual_ms());
        }
        HeadlessHost::wait_for_key_ms(delay_ms);
    }

    void entry_refused(std::string_view prompt, char key) override {
        add_refused_key(refused_, prompt, key);
    }
    const std::vector<RefusedKeys>& refused() const { return refused_; }

  private:
    std::vector<RefusedKeys> refused_;

    const ScreenServices* watched_screen_ = nullptr;
    const WindingScheme* watched_scheme_ = nullptr;
};

// The cell of the last digit of every bottom-layer slot number, where the screen printed it:
// the prime stroke follows that digit.
std::vector<PrimedCell> primed_cells_of(const std::vector<RecordEntry>& record) {
    std::vector<PrimedCell> cells;
    for (const RecordEntry& entry : record) {
        const auto* number = std::get_if<SlotNumberWritten>(&entry);
        if (number == nullptr || number->place.layer != Layer::bottom || !number->cell) continue;
        // The digits as the program printed them, without the sign's place.
        const std::string digits = number_text(static_cast<float>(number->slot)).substr(1);
        cells.push_back({number->cell->row,
                         number->cell->column + static_cast<int>(digits.size()) - 1,
                         digits.back()});
    }
    return cells;
}

// The record of the run; for a GIF it also takes the frames: each pause shows the screen as
// it stands when the pause begins, until the next one begins, and the end of the drawing
// ends the last pause's frame, as does the pause at which the run ends.
class RenderRecord : public SchemeRecord {
  public:
    RenderRecord(const ProgramRun& run, const HeadlessHost& host) : run_(run), host_(host) {}
    void record_frames(AnimationRecorder& recorder) { recorder_ = &recorder; }

    void drawn(const RecordEntry& entry) override {
        SchemeRecord::drawn(entry);
        if (recorder_ == nullptr) return;
        if (std::holds_alternative<PauseMade>(entry) && !run_.control.ended_at_pause()) {
            recorder_->show(run_.screen.surface().copy(), host_.virtual_ms());
        } else if (std::holds_alternative<PauseMade>(entry) ||
                   std::holds_alternative<DrawingComplete>(entry)) {
            recorder_->end_at(host_.virtual_ms());
        }
    }

  private:
    const ProgramRun& run_;
    const HeadlessHost& host_;
    AnimationRecorder* recorder_ = nullptr;
};

// A number as row 3 shows it, without the sign's space.
std::string shown_number(const Single& value) {
    std::string text = number_text(value.value());
    if (text.starts_with(' ')) text.erase(0, 1);
    return text;
}

RunSummary summarize(const WindingScheme& scheme, const HeadlessHost& host) {
    RunSummary summary;
    const auto steps_of = [&](Stage stage) {
        return scheme.paced_steps[static_cast<std::size_t>(stage)];
    };
    summary.slot_tables = steps_of(Stage::slot_tables);
    summary.conductor_pattern = steps_of(Stage::conductor_pattern);
    summary.phase_paths = steps_of(Stage::phase_paths);
    summary.total = scheme.total_paced_steps;
    summary.waited_ms = host.slept_ms();
    for (const FailureReport& report : host.reports()) {
        summary.failures.push_back(summarize_failure(report));
    }
    return summary;
}

}  // namespace

RenderOutcome run_render(const RenderOptions& options) {
    // The run ends at the pause asked for, its waits taken on the virtual clock.
    RunRequest request;
    request.typed = pair_keys(options.slots, options.poles);
    request.at_pause = options.at_pause;
    request.hold_by = HoldBy::ending;
    request.pitch = options.pitch;
    const auto host = std::make_unique<RenderHost>();
    const std::unique_ptr<ProgramRun> run = make_run(*host, request);
    ScreenServices& screen = run->screen;
    WindingScheme& scheme = run->scheme;
    scheme.round_limit = options.max_steps;
    if (options.stop == StopAt::prompt) host->press_key_after_drawing(screen, scheme);
    if (!options.answer_yes) host->add_answer(false);
    RenderRecord record(*run, *host);
    run->observers.add(record);
    AnimationRecorder recorder;
    if (options.out_kind == OutputKind::gif) record.record_frames(recorder);
    DrawingRecord drawing;
    if (options.out_kind == OutputKind::svg || options.out_kind == OutputKind::pdf ||
        !options.handout_path.empty()) {
        screen.surface().observe_drawing(&drawing);
    }

    RenderOutcome outcome;
    RunEnd end = RunEnd::returned;
    bool limit_reached = false;
    try {
        end = host->run(screen, [&run] { run->program(); });
    } catch (const RoundLimitReached&) {
        limit_reached = true;
    }
    const bool held = run->control.ended_at_pause();
    outcome.surface = screen.surface().copy();
    outcome.summary = summarize(scheme, *host);
    outcome.refused = host->refused();
    outcome.drawing = drawing.operations();
    outcome.pair =
        "Z=" + shown_number(scheme.slot_count) + ", p'=" + shown_number(scheme.pole_count);
    outcome.record = record.entries();
    outcome.primed_cells = primed_cells_of(outcome.record);
    outcome.number_rows = number_rows(outcome.record);
    for (const RecordEntry& entry : outcome.record) {
        if (const auto* entered = std::get_if<ParametersEntered>(&entry)) {
            outcome.pitch_refusal = scheme.pitch_refusal;
            outcome.balance_problem =
                balanced_winding_problem(entered->slot_count, entered->pole_count);
            outcome.short_pitch = entered->coil_span < entered->coil_pitch;
        }
    }
    if (recorder.started()) {
        recorder.end_at(host->virtual_ms());
        if (options.frame_ms) {
            for (AnimationFrame& frame : recorder.frames()) frame.delay_ms = *options.frame_ms;
        }
        recorder.finish(outcome.surface);
        outcome.frames = std::move(recorder.frames());
    }

    // The run stops at a wait for a key after the drawing, at the closing prompt, or at a
    // failure report answered No.
    const bool answered_no = !host->reports().empty() && !host->reports().back().answered_yes;
    if (held) {
        outcome.picture_ready = true;
    } else if (limit_reached) {
        outcome.problem = "the scheme was not complete after " + std::to_string(options.max_steps) +
                          " steps (rounds of its loops); allow more with --max-steps";
    } else if (answered_no) {
        outcome.picture_ready = true;
    } else if (options.at_pause && !options.at_pause->at_end() && scheme.stage == Stage::closing) {
        const std::uint64_t pauses_made = run->control.pause_number();
        outcome.problem = "the run made only " + std::to_string(pauses_made) + " pauses, not " +
                          std::to_string(options.at_pause->number) +
                          "; choose --at-pause from 1 to " + std::to_string(pauses_made) +
                          " or end";
    } else if (scheme.stage == Stage::closing && end != RunEnd::returned) {
        outcome.picture_ready = true;
    } else if (scheme.stage == Stage::setup && end == RunEnd::out_of_keys &&
               !scheme.entry_refusal.empty()) {
        outcome.problem =
            "the program still asks for the number of slots or poles: it refused "
            "the pair Z=" +
            shown_number(scheme.slot_count) + ", p'=" + shown_number(scheme.pole_count) +
            " with \"" + scheme.entry_refusal + "\"; try other numbers";
    } else if (scheme.stage == Stage::setup && end == RunEnd::out_of_keys) {
        outcome.problem =
            "the program still asks for the number of slots or poles after the typed "
            "text, so there is no scheme to draw; try other numbers";
    } else {
        outcome.problem = "the program stopped before the scheme was complete";
    }
    return outcome;
}

}  // namespace lapscheme::render
