// Each question is found by walking the record: the pause last made before an element is the
// pause at which that element can be predicted. The answers are what the element shows (the
// phase of a slot number, the current of a symbol, the slot a path part reaches); the rule
// that explains an answer is checked against it and left out where the pair's winding does
// not follow it. The words come last, from that data.
#include "views/predict_questions.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <variant>

#include "views/decimal_text.h"
#include "views/json_text.h"
#include "views/predict_words.h"
#include "views/winding_factors.h"
#include "views/winding_model.h"
#include "winding/slots.h"

namespace lapscheme::views {

namespace {

// A question before it is placed, with how well it stands for its stage when fewer are asked.
struct Candidate {
    PredictQuestion question;
    int core_rank = 1;  // 0: the best one of its stage
};

class QuestionFinder {
  public:
    QuestionFinder(std::span<const RecordEntry> record, const ParametersEntered& pair)
        : pair_(pair) {
        for (const RecordEntry& entry : record) builder_.add(entry);
        model_ = builder_.model();
    }

    const WindingModel& model() const { return model_; }

    // first_of_run: the entry begins a run of one phase in its pole column (on the top layer,
    // a belt).
    std::optional<Candidate> slot_number(const SlotNumberWritten& w, bool first_of_run) const {
        const double q = pair_.slots_per_pole_phase;
        if (w.place.pole_column > 2 || !first_of_run) return std::nullopt;
        if (w.place.layer == Layer::bottom && !model_.short_pitch) return std::nullopt;
        const auto phase = w.phase;
        if (!phase) return std::nullopt;
        Candidate c;
        PredictQuestion& question = c.question;
        question.stage = Stage::slot_tables;
        question.topic = QuestionTopic::slot_phase;
        question.slot = w.slot;
        question.layer = w.place.layer;
        question.pole_column = w.place.pole_column;
        question.belt = w.belt;
        question.answer_phase = *phase;
        const auto rows = belt_rows(Layer::top, w.place.pole_column, w.belt);
        if (w.place.layer == Layer::top && rows && rows->second - rows->first + 1 == q) {
            question.rule = QuestionRule::belt_rows;
            question.first_row = rows->first;
            question.last_row = rows->second;
            c.core_rank = w.place.pole_column == 1 && w.belt == 3 ? 0 : 1;
        } else if (w.place.layer == Layer::top) {
            question.rule = QuestionRule::belt_of_column;
        } else {
            find_return_side(question, w.slot, *phase, std::nullopt);
        }
        return c;
    }

    std::optional<Candidate> conductor(const ConductorDrawn& drawn, double symbol_no) const {
        if (drawn.pole_column != 1) return std::nullopt;
        const auto phase = drawn.phase;
        if (!phase) return std::nullopt;
        const int sign = drawn.current == Current::into_page ? 1 : -1;
        Candidate c;
        PredictQuestion& question = c.question;
        question.stage = Stage::conductor_pattern;
        question.phase = *phase;
        question.layer = drawn.layer;
        question.pole_column = drawn.pole_column;
        question.belt = drawn.belt;
        question.answer_sign = sign;
        if (drawn.layer == Layer::top) {
            question.topic = QuestionTopic::belt_current;
            const auto rows = belt_rows(Layer::top, drawn.pole_column, drawn.belt);
            if (!rows) return std::nullopt;
            const auto first = slot_at(Layer::top, drawn.pole_column, rows->first);
            const auto last = slot_at(Layer::top, drawn.pole_column, rows->second);
            if (!first || !last) return std::nullopt;
            question.slot = *first;
            question.last_slot = *last;
            question.symbol_number = symbol_no;
            const bool odd = std::fmod(symbol_no, 2) == 1;
            question.rule =
                odd == (sign > 0) ? QuestionRule::symbols_alternate : QuestionRule::plain;
            c.core_rank = drawn.belt == 2 ? 0 : 1;
        } else {
            question.topic = QuestionTopic::bottom_current;
            const auto first = slot_at(Layer::bottom, drawn.pole_column, drawn.first_slot_row);
            if (!first) return std::nullopt;
            question.slot = *first;
            find_return_side(question, *first, *phase, sign);
        }
        return c;
    }

    // A question of the phase paths, answered with a slot number.
    static Candidate path_slot_question(QuestionTopic topic) {
        Candidate c;
        c.question.stage = Stage::phase_paths;
        c.question.kind = AnswerKind::slot;
        c.question.topic = topic;
        return c;
    }

    std::optional<Candidate> u_coil(const PathPartDrawn& coil) const {
        if (!coil.from.slot || !coil.to.slot) return std::nullopt;
        Candidate c = path_slot_question(QuestionTopic::coil_return);
        PredictQuestion& question = c.question;
        question.phase = coil.phase;
        question.slot = *coil.from.slot;
        question.answer_slot = *coil.to.slot;
        question.rule = slots_on(*coil.from.slot, model_.coil_span) == *coil.to.slot
                            ? QuestionRule::coil_span
                            : QuestionRule::plain;
        c.core_rank = 0;
        return c;
    }

    std::optional<Candidate> v_start(const PathPartDrawn& v1, std::optional<double> u1) const {
        if (!v1.from.slot) return std::nullopt;
        Candidate c = path_slot_question(QuestionTopic::phase_start);
        PredictQuestion& question = c.question;
        question.phase = v1.phase;
        question.answer_slot = *v1.from.slot;
        const double q = pair_.slots_per_pole_phase;
        const double lag_deg = 2 * q * model_.slot_angle_deg;
        if (u1 && slots_on(*u1, 2 * q) == *v1.from.slot && std::abs(lag_deg - 120) < 1e-9) {
            question.rule = QuestionRule::two_belts_on;
            question.reference_slot = *u1;
        }
        return c;
    }

    std::optional<Candidate> first_group(const PathPartDrawn& arrow) const {
        if (!arrow.from.slot || !arrow.to.slot) return std::nullopt;
        Candidate c = path_slot_question(QuestionTopic::group_end);
        PredictQuestion& question = c.question;
        question.phase = arrow.phase;
        question.slot = *arrow.from.slot;
        question.answer_slot = *arrow.to.slot;
        const double last_coil = slots_on(*arrow.from.slot, pair_.slots_per_pole_phase - 1);
        if (slots_on(last_coil, model_.coil_span) == *arrow.to.slot) {
            question.rule = QuestionRule::last_coil_returns;
            question.reference_slot = last_coil;
        }
        return c;
    }

    std::optional<Candidate> winding_factor() const {
        const std::vector<FactorRow> rows = winding_factors(model_);
        const auto row =
            std::find_if(rows.begin(), rows.end(), [](const FactorRow& r) { return r.order == 1; });
        if (row == rows.end()) return std::nullopt;
        Candidate c;
        PredictQuestion& question = c.question;
        question.pause = 0;
        question.stage = Stage::closing;
        question.topic = QuestionTopic::winding_factor;
        question.rule = QuestionRule::factor_product;
        question.distribution = row->distribution;
        question.pitch = row->pitch;
        question.winding = row->winding;
        // Plausible mistakes: one of its two factors alone, the distribution factor of a belt
        // spread evenly over 60 electrical degrees or of one slot more per belt, the pitch
        // factor of coils two thirds of a pole pitch long, or no factor at all; three values
        // that read differently to three decimals.
        std::vector<std::pair<double, std::string>> offered = {
            {row->winding, factor_choice_text(row->winding)}};
        for (const double wrong :
             {row->distribution, row->pitch, 3 / std::numbers::pi,
              distribution_with_one_slot_more(), std::sin(std::numbers::pi / 3), 1.0}) {
            const std::string text = factor_choice_text(wrong);
            const bool printed_before =
                std::any_of(offered.begin(), offered.end(),
                            [&text](const auto& choice) { return choice.second == text; });
            if (offered.size() < 3 && !printed_before) offered.emplace_back(wrong, text);
        }
        // In order of size, so that the place of the right one tells nothing.
        std::sort(offered.begin(), offered.end());
        for (const auto& choice : offered) question.offered.push_back(choice.first);
        c.core_rank = 0;
        return c;
    }

  private:
    // sin(30 degrees) / (n sin(30 degrees / n)) for n = q + 1 slots per belt.
    double distribution_with_one_slot_more() const {
        const double n = pair_.slots_per_pole_phase + 1;
        const double half_belt = std::numbers::pi / 6;
        return std::sin(half_belt) / (n * std::sin(half_belt / n));
    }

    // The first and last slot row of a belt in a pole column, as the table numbered them:
    // also for slots per pole per phase that are not a whole number.
    std::optional<std::pair<double, double>> belt_rows(Layer layer, double pole_column,
                                                       double belt) const {
        const auto entries = builder_.tables().belt(layer, pole_column, belt);
        if (entries.empty()) return std::nullopt;
        return std::pair{entries.front().slot_row, entries.back().slot_row};
    }

    std::optional<double> slot_at(Layer layer, double pole_column, double slot_row) const {
        const SlotNumberWritten* written = builder_.tables().in_row(layer, pole_column, slot_row);
        if (written == nullptr) return std::nullopt;
        return written->slot;
    }

    // The slot count slots on from slot, counting round past the last slot.
    double slots_on(double slot, double count) const {
        return winding::slot_after(slot, count, model_.slot_count);
    }

    std::optional<const Conductor*> top_conductor(double slot) const {
        for (const Conductor& conductor : model_.conductors) {
            if (conductor.layer == Layer::top && conductor.slot == slot) return &conductor;
        }
        return std::nullopt;
    }

    // A bottom-layer side belongs to the coil whose top side is y slots before it: its phase,
    // and its current back the other way. Where the tables say otherwise, the rule is not
    // told.
    void find_return_side(PredictQuestion& question, double slot, Phase phase,
                          std::optional<int> sign) const {
        question.coil_start = slots_on(slot, -model_.coil_span);
        const auto top = top_conductor(question.coil_start);
        const bool same_phase = top && (*top)->phase == phase;
        const bool reversed = !sign || (top && (*top)->sign == -*sign);
        question.rule = same_phase && reversed ? QuestionRule::return_side : QuestionRule::plain;
    }

    ParametersEntered pair_;
    WindingModelBuilder builder_;
    WindingModel model_;
};

// Keeps the best-ranked question of each stage as its core, the first among equals.
void mark_core(std::vector<Candidate>& candidates) {
    std::map<Stage, std::size_t> best;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Stage stage = candidates[i].question.stage;
        const auto found = best.find(stage);
        if (found == best.end() || candidates[i].core_rank < candidates[found->second].core_rank) {
            best[stage] = i;
        }
    }
    for (const auto& [stage, index] : best) candidates[index].question.core = true;
}

}  // namespace

PredictQuestions predict_questions(std::span<const RecordEntry> record) {
    PredictQuestions result;
    const auto entered = std::find_if(record.begin(), record.end(), [](const RecordEntry& e) {
        return std::holds_alternative<ParametersEntered>(e);
    });
    if (entered == record.end()) return result;
    const ParametersEntered& pair = std::get<ParametersEntered>(*entered);
    const QuestionFinder finder(record, pair);
    result.coil_span = finder.model().coil_span;
    result.full_pitch = !finder.model().short_pitch;
    result.slot_count = pair.slot_count;
    result.slots_per_pole_phase = pair.slots_per_pole_phase;
    result.pole_pitch = finder.model().pole_pitch;
    result.slot_angle_deg = finder.model().slot_angle_deg;

    std::vector<Candidate> candidates;
    std::set<std::uint64_t> asked;  // one question a pause
    std::uint64_t last_pause = 0;
    double top_symbols = 0;
    bool u_coil_asked = false;
    bool v_start_asked = false;
    std::set<Phase> groups_asked;
    std::optional<double> u1;
    const SlotNumberWritten* previous_number = nullptr;
    const auto place = [&](std::optional<Candidate> candidate) {
        if (!candidate || last_pause == 0 || !asked.insert(last_pause).second) return;
        candidate->question.pause = last_pause;
        candidates.push_back(std::move(*candidate));
    };
    for (const RecordEntry& entry : record) {
        if (const auto* pause = std::get_if<PauseMade>(&entry)) {
            last_pause = pause->number;
            result.pauses = std::max(result.pauses, pause->number);
        } else if (const auto* w = std::get_if<SlotNumberWritten>(&entry)) {
            // A new run of a phase: the first entry of the pole column (the tables write a
            // column's entries one after the other), or another phase.
            const bool same_column = previous_number != nullptr &&
                                     previous_number->place.layer == w->place.layer &&
                                     previous_number->place.pole_column == w->place.pole_column;
            const bool first_of_run = !same_column || previous_number->phase != w->phase;
            previous_number = w;
            place(finder.slot_number(*w, first_of_run));
        } else if (const auto* drawn = std::get_if<ConductorDrawn>(&entry)) {
            if (drawn->layer == Layer::top) top_symbols += 1;
            place(finder.conductor(*drawn, top_symbols));
        } else if (const auto* path = std::get_if<PathPartDrawn>(&entry)) {
            if (path->wrapped) continue;
            if (path->part == PathPart::terminal_label && path->label == "U1") u1 = path->from.slot;
            if (path->part == PathPart::terminal_label && path->label == "V1" && !v_start_asked) {
                v_start_asked = true;
                place(finder.v_start(*path, u1));
            } else if (path->part == PathPart::coil && path->phase == Phase::u && !u_coil_asked) {
                u_coil_asked = true;
                place(finder.u_coil(*path));
            } else if (path->part == PathPart::coil_group_arrow && path->phase != Phase::u &&
                       groups_asked.insert(path->phase).second) {
                place(finder.first_group(*path));
            }
        }
    }
    const bool complete = std::any_of(record.begin(), record.end(), [](const RecordEntry& e) {
        return std::holds_alternative<DrawingComplete>(e);
    });
    if (complete) {
        if (auto final_question = finder.winding_factor()) {
            candidates.push_back(std::move(*final_question));
        }
    }
    mark_core(candidates);
    for (Candidate& candidate : candidates)
        result.questions.push_back(std::move(candidate.question));
    // The words last, from the data.
    for (PredictQuestion& question : result.questions) compose_words(question, result);
    return result;
}

const char* question_stage_name(Stage stage) {
    switch (stage) {
        case Stage::slot_tables:
            return "slot tables";
        case Stage::conductor_pattern:
            return "conductor pattern";
        case Stage::phase_paths:
            return "phase paths";
        default:
            return "finished";
    }
}

std::string predict_questions_json(const PredictQuestions& questions) {
    std::string json = "{\"pitch\":" + plain_number(questions.coil_span) +
                       ",\"full_pitch\":" + (questions.full_pitch ? "true" : "false") +
                       ",\"pauses\":" + std::to_string(questions.pauses) + ",\"questions\":[";
    bool first = true;
    for (const PredictQuestion& q : questions.questions) {
        if (!first) json += ",";
        first = false;
        json += "{\"pause\":" + std::to_string(q.pause) +
                ",\"stage\":" + json_text(question_stage_name(q.stage)) +
                ",\"kind\":" + json_text(q.kind == AnswerKind::slot ? "slot" : "choice") +
                ",\"text\":" + json_text(q.text) + ",\"choices\":[";
        for (std::size_t i = 0; i < q.choices.size(); ++i) {
            json += (i > 0 ? "," : "") + json_text(q.choices[i]);
        }
        json += "],\"answer\":" + json_text(q.answer) + ",\"why\":" + json_text(q.why) +
                ",\"core\":" + (q.core ? "true" : "false") + "}";
    }
    return json + "]}";
}

}  // namespace lapscheme::views
