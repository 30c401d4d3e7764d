// Each question is found by walking the record: the pause last made before an element is the
// pause at which that element can be predicted. The answers are what the element shows (the
// color of a slot number, the current of a symbol, the slot a path part reaches); the
// sentences that say why are checked against those answers and fall back to plainer words
// where the pair's winding does not follow the rule they state.
#include "views/predict_questions.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <tuple>
#include <variant>

#include "views/decimal_text.h"
#include "views/json_text.h"
#include "views/winding_factors.h"
#include "views/winding_model.h"

namespace lapscheme::views {

namespace {

std::string ordinal(double n) {
    static const char* const words[] = {"first", "second", "third", "fourth", "fifth"};
    if (n >= 1 && n <= 5 && n == std::floor(n)) return words[static_cast<int>(n) - 1];
    return plain_number(n) + "th";
}

std::string three_decimals(double value) { return fixed_decimals(value, 3); }

std::string slots_words(double first, double last) {
    if (first == last) return "slot " + plain_number(first);
    return "slots " + plain_number(first) + " to " + plain_number(last);
}

std::string rows_words(double first, double last, const char* verb_one, const char* verb_many) {
    if (first == last) return "row " + plain_number(first) + " " + verb_one;
    return "rows " + plain_number(first) + " to " + plain_number(last) + " " + verb_many;
}

const char* direction_answer(int sign) { return sign > 0 ? into_page_answer : out_of_page_answer; }

std::string phase_answer(Phase phase) { return std::string(1, letter_of(phase)); }

// A question before it is placed, with how well it stands for its stage when fewer are asked.
struct Candidate {
    PredictQuestion question;
    int core_rank = 1;  // 0: the best one of its stage
};

class QuestionFinder {
  public:
    QuestionFinder(std::span<const RecordEntry> record, const ParametersEntered& pair)
        : pair_(pair), model_(build_winding_model(record)) {
        for (const RecordEntry& entry : record) {
            if (const auto* w = std::get_if<SlotNumberWritten>(&entry)) {
                table_.try_emplace(
                    {static_cast<int>(w->place.layer), w->place.pole_column, w->slot_row}, w->slot);
                // Where a pole column's belts begin and end, as the rows were numbered: also
                // for slots per pole per phase that are not a whole number.
                const auto [rows, added] = belt_rows_.try_emplace(
                    {static_cast<int>(w->place.layer), w->place.pole_column, w->belt},
                    std::pair{w->slot_row, w->slot_row});
                if (!added) {
                    rows->second.first = std::min(rows->second.first, w->slot_row);
                    rows->second.second = std::max(rows->second.second, w->slot_row);
                }
            }
        }
    }

    const WindingModel& model() const { return model_; }

    // first_of_run: the entry begins a run of one phase in its pole column (on the top layer,
    // a belt).
    std::optional<Candidate> slot_number(const SlotNumberWritten& w, bool first_of_run) const {
        const double q = pair_.slots_per_pole_phase;
        if (w.place.pole_column > 2 || !first_of_run) return std::nullopt;
        if (w.place.layer == Layer::bottom && !model_.short_pitch) return std::nullopt;
        const auto phase = phase_of_color(w.color);
        if (!phase) return std::nullopt;
        Candidate c;
        PredictQuestion& question = c.question;
        question.stage = Stage::slot_tables;
        const std::string slot = plain_number(w.slot);
        const bool top = w.place.layer == Layer::top;
        question.text =
            "Slot " + slot + (top ? ", top layer" : ", bottom layer") + ": which phase?";
        question.choices = {"U", "V", "W"};
        question.answer = phase_answer(*phase);
        const auto rows = belt_rows(Layer::top, w.place.pole_column, w.belt);
        const std::string in_belt = "slot " + slot + " is in the " + ordinal(w.belt) +
                                    " belt of pole column " + plain_number(w.place.pole_column);
        if (top && rows && rows->second - rows->first + 1 == q) {
            question.why = in_belt + ": with q = " + plain_number(q) +
                           (q == 1 ? " slot" : " slots") + " per belt, " +
                           rows_words(rows->first, rows->second, "is", "are") + " phase " +
                           question.answer;
            c.core_rank = w.place.pole_column == 1 && w.belt == 3 ? 0 : 1;
        } else if (top) {
            question.why = in_belt + ", which is phase " + question.answer;
        } else {
            question.why = bottom_side_why(w.slot, *phase, std::nullopt);
        }
        return c;
    }

    std::optional<Candidate> conductor(const ConductorDrawn& drawn, double symbol_no) const {
        if (drawn.pole_column != 1) return std::nullopt;
        const auto phase = phase_of_color(drawn.color);
        if (!phase) return std::nullopt;
        const int sign = drawn.current == Current::into_page ? 1 : -1;
        Candidate c;
        PredictQuestion& question = c.question;
        question.stage = Stage::conductor_pattern;
        question.choices = {into_page_answer, out_of_page_answer};
        question.answer = direction_answer(sign);
        const std::string phase_words = std::string("Phase ") + letter_of(*phase) +
                                        " in pole column " + plain_number(drawn.pole_column);
        if (drawn.layer == Layer::top) {
            const auto rows = belt_rows(Layer::top, drawn.pole_column, drawn.belt);
            if (!rows) return std::nullopt;
            const auto first = slot_at(Layer::top, drawn.pole_column, rows->first);
            const auto last = slot_at(Layer::top, drawn.pole_column, rows->second);
            if (!first || !last) return std::nullopt;
            question.text = phase_words + " (top layer, " + slots_words(*first, *last) +
                            "): which current direction?";
            const bool odd = std::fmod(symbol_no, 2) == 1;
            if (odd == (sign > 0)) {
                question.why =
                    "the conductor symbols alternate into and out of the page from "
                    "one belt to the next: phase " +
                    phase_answer(*phase) + "'s belt is the " + ordinal(symbol_no) +
                    " symbol drawn, so its current flows " + question.answer;
            } else {
                question.why = "the " + ordinal(drawn.belt) + " belt of pole column " +
                               plain_number(drawn.pole_column) + " carries current " +
                               question.answer;
            }
            c.core_rank = drawn.belt == 2 ? 0 : 1;
        } else {
            const auto first = slot_at(Layer::bottom, drawn.pole_column, drawn.first_slot_row);
            if (!first) return std::nullopt;
            question.text = phase_words + ", bottom layer from slot " + plain_number(*first) +
                            ": which current direction?";
            question.why = bottom_side_why(*first, *phase, sign);
        }
        return c;
    }

    // A question of the phase paths, answered with a slot number.
    static Candidate path_slot_question() {
        Candidate c;
        c.question.stage = Stage::phase_paths;
        c.question.kind = AnswerKind::slot;
        return c;
    }

    std::optional<Candidate> u_coil(const PathPartDrawn& coil) const {
        if (!coil.from.slot || !coil.to.slot) return std::nullopt;
        Candidate c = path_slot_question();
        PredictQuestion& question = c.question;
        const std::string start = plain_number(*coil.from.slot);
        question.text = "The coil that starts in slot " + start +
                        " (top layer): in which slot does it return (bottom layer)?";
        question.answer = plain_number(*coil.to.slot);
        if (slots_on(*coil.from.slot, model_.coil_span) == *coil.to.slot) {
            question.why = "a coil spans y = " + plain_number(model_.coil_span) +
                           " slots: " + counted_on(*coil.from.slot, model_.coil_span) +
                           " is slot " + question.answer + ", where it returns in the bottom layer";
        } else {
            question.why = "the coil from slot " + start + " returns in slot " + question.answer +
                           " of the bottom layer";
        }
        c.core_rank = 0;
        return c;
    }

    std::optional<Candidate> v_start(const PathPartDrawn& v1, std::optional<double> u1) const {
        if (!v1.from.slot) return std::nullopt;
        Candidate c = path_slot_question();
        PredictQuestion& question = c.question;
        question.text = "Where does phase V start? Give the slot of its terminal V1 (top layer).";
        question.answer = plain_number(*v1.from.slot);
        const double q = pair_.slots_per_pole_phase;
        const double lag_deg = 2 * q * model_.slot_angle_deg;
        if (u1 && slots_on(*u1, 2 * q) == *v1.from.slot && std::abs(lag_deg - 120) < 1e-9) {
            question.why = "V1 stands two belts, 2q = " + plain_number(2 * q) +
                           " slots, after U1 in slot " + plain_number(*u1) + ": " +
                           plain_number(2 * q) + " slot angles of " +
                           plain_number(model_.slot_angle_deg) +
                           " degrees are the 120 electrical degrees by which V lags U";
        } else {
            question.why =
                "V1 is printed with U2, in slot " + question.answer + " of the top layer";
        }
        return c;
    }

    std::optional<Candidate> first_group(const PathPartDrawn& arrow) const {
        if (!arrow.from.slot || !arrow.to.slot) return std::nullopt;
        Candidate c = path_slot_question();
        PredictQuestion& question = c.question;
        const std::string start = plain_number(*arrow.from.slot);
        question.text = std::string("Phase ") + letter_of(arrow.phase) +
                        "'s first coil group starts in slot " + start +
                        " (top layer): in which slot (bottom layer) does its arrow end?";
        question.answer = plain_number(*arrow.to.slot);
        const double q = pair_.slots_per_pole_phase;
        const double last_coil = slots_on(*arrow.from.slot, q - 1);
        if (slots_on(last_coil, model_.coil_span) == *arrow.to.slot) {
            question.why =
                "its q = " + plain_number(q) + (q == 1 ? " coil starts in " : " coils start in ") +
                slots_words(*arrow.from.slot, last_coil) +
                " (top layer), and the last returns y = " + plain_number(model_.coil_span) +
                " slots on, in slot " + question.answer + " (bottom layer), where the arrow ends";
        } else {
            question.why = "the arrow ends at the return side of the group's last coil, slot " +
                           question.answer + " (bottom layer)";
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
        question.text = "What is the winding factor of the fundamental?";
        question.answer = three_decimals(row->winding);
        // Plausible mistakes: one of its two factors alone, the distribution factor of a belt
        // spread evenly over 60 electrical degrees or of one slot more per belt, the pitch
        // factor of coils two thirds of a pole pitch long, or no factor at all.
        std::vector<std::pair<double, std::string>> choices = {{row->winding, question.answer}};
        for (const double wrong :
             {row->distribution, row->pitch, 3 / std::numbers::pi,
              distribution_with_one_slot_more(), std::sin(std::numbers::pi / 3), 1.0}) {
            const std::string text = three_decimals(wrong);
            const bool printed_before =
                std::any_of(choices.begin(), choices.end(),
                            [&text](const auto& choice) { return choice.second == text; });
            if (choices.size() < 3 && !printed_before) choices.emplace_back(wrong, text);
        }
        // In order of size, so that the place of the right one tells nothing.
        std::sort(choices.begin(), choices.end());
        for (const auto& choice : choices) question.choices.push_back(choice.second);
        question.why =
            "k_w = k_d \u00d7 k_p: the distribution factor " + three_decimals(row->distribution) +
            " of q = " + plain_number(pair_.slots_per_pole_phase) +
            (pair_.slots_per_pole_phase == 1 ? " slot" : " slots") +
            " per belt times the pitch factor " + three_decimals(row->pitch) +
            " of coils of y = " + plain_number(model_.coil_span) +
            " of \u03c4 = " + plain_number(model_.pole_pitch) + " slots gives " + question.answer;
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

    // The first and last slot row of a belt in a pole column, as the table numbered them.
    std::optional<std::pair<double, double>> belt_rows(Layer layer, double pole_column,
                                                       double belt) const {
        const auto found = belt_rows_.find({static_cast<int>(layer), pole_column, belt});
        if (found == belt_rows_.end()) return std::nullopt;
        return found->second;
    }

    std::optional<double> slot_at(Layer layer, double pole_column, double slot_row) const {
        const auto found = table_.find({static_cast<int>(layer), pole_column, slot_row});
        if (found == table_.end()) return std::nullopt;
        return found->second;
    }

    // The slot count slots on from slot, counting round past the last slot.
    double slots_on(double slot, double count) const {
        const double z = model_.slot_count;
        return std::fmod(std::fmod(slot - 1 + count, z) + z, z) + 1;
    }

    std::string counted_on(double slot, double count) const {
        std::string words = plain_number(count) + " slots on from slot " + plain_number(slot);
        if (slot + count > model_.slot_count) {
            words += ", counting round past slot " + plain_number(model_.slot_count) + ",";
        }
        return words;
    }

    std::optional<const Conductor*> top_conductor(double slot) const {
        for (const Conductor& conductor : model_.conductors) {
            if (conductor.layer == Layer::top && conductor.slot == slot) return &conductor;
        }
        return std::nullopt;
    }

    // A bottom-layer side belongs to the coil whose top side is y slots before it: its phase,
    // and its current back the other way.
    std::string bottom_side_why(double slot, Phase phase, std::optional<int> sign) const {
        const double y = model_.coil_span;
        const double coil_start = slots_on(slot, -y);
        const auto top = top_conductor(coil_start);
        const bool same_phase = top && (*top)->phase == phase;
        const bool reversed = !sign || (top && (*top)->sign == -*sign);
        const std::string coil = "with coils of y = " + plain_number(y) +
                                 " slots, the bottom layer of slot " + plain_number(slot) +
                                 " holds the return side of the coil from slot " +
                                 plain_number(coil_start) + " (top layer";
        if (same_phase && reversed && !sign) {
            return coil + "), which is phase " + phase_answer(phase);
        }
        if (same_phase && reversed) {
            return coil + ") of phase " + phase_answer(phase) + ", whose current there is " +
                   direction_answer(-*sign) + ": a coil's current comes back the other way";
        }
        std::string plain =
            "the bottom layer of slot " + plain_number(slot) + " is phase " + phase_answer(phase);
        if (sign) plain += std::string(", current ") + direction_answer(*sign);
        return plain;
    }

    ParametersEntered pair_;
    WindingModel model_;
    std::map<std::tuple<int, double, double>, double> table_;  // layer, pole column, slot row
    // layer, pole column, belt: its first and last slot row
    std::map<std::tuple<int, double, double>, std::pair<double, double>> belt_rows_;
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

    std::vector<Candidate> candidates;
    std::set<std::uint64_t> asked;  // one question a pause
    std::uint64_t last_pause = 0;
    double top_symbols = 0;
    bool u_coil_asked = false;
    bool v_start_asked = false;
    std::set<Phase> groups_asked;
    std::optional<double> u1;
    std::map<std::pair<int, double>, int> last_color;  // layer, pole column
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
            // A new run of a phase: the first entry of the pole column, or another color.
            const auto column = std::pair{static_cast<int>(w->place.layer), w->place.pole_column};
            const auto previous = last_color.find(column);
            const bool first_of_run = previous == last_color.end() || previous->second != w->color;
            last_color[column] = w->color;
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
