// The predict mode's questions for whole runs worked out ahead: every right answer against
// the winding table that --winding-table writes, every question asked at the pause just
// before the element that shows its answer (and not after it), the words that let a question
// read without the picture, and the JSON the page takes.
#include "views/predict_questions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "run/run.h"
#include "run/run_ahead.h"
#include "views/json_text.h"
#include "views/views_run.h"
#include "views/winding_csv.h"
#include "views/winding_factors.h"
#include "views/winding_model.h"
#include "winding/slots.h"

namespace lapscheme::views {
namespace {

// std::nullopt leaves the pitch for run_ahead to choose: the full pitch.
struct PairCase {
    const char* slots;
    const char* poles;
    std::optional<int> pitch;
};

std::string name_of(const PairCase& c) {
    // For example {"36", "4", 7} gives "36/4 y=7".
    return std::string(c.slots) + "/" + c.poles + (c.pitch ? " y=" + std::to_string(*c.pitch) : "");
}

// Lets googletest print a parameter by its pair name instead of raw bytes.
void PrintTo(const PairCase& c, std::ostream* out) { *out << name_of(c); }

// One row of the winding table: the phase and sign of a slot's conductor in one layer.
struct TableRow {
    // '?' and 0 are what at returns for a slot and layer the table does not list.
    char phase = '?';
    int sign = 0;
};
using WindingTable = std::map<std::pair<int, std::string>, TableRow>;  // slot, layer

// Rows that do not match the pattern are skipped silently, and a repeated slot and layer
// overwrites the earlier row: "3,top,V,-1" becomes {3, "top"} -> {'V', -1}.
WindingTable read_winding_table(const std::string& csv) {
    WindingTable table;
    std::istringstream lines(csv);
    std::string line;
    // The header is read and dropped before any row is matched.
    std::getline(lines, line);  // the header
    const std::regex row(R"((\d+),(top|bottom),([UVW]),([+-]1))");
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        table[{std::stoi(m[1]), m[2]}] = TableRow{m[3].str()[0], m[4] == "+1" ? 1 : -1};
    }
    return table;
}

int sign_of_answer(const std::string& answer) {
    // Into the page is +1 and out of the page -1, matching the sign the table gives.
    if (answer == into_page_answer) return 1;
    if (answer == out_of_page_answer) return -1;
    // Any other answer gives 0, which never equals a question's sign of ±1.
    return 0;
}

// One run worked out ahead, with its questions, model and winding table built from the same
// record.
struct Worked {
    RunAhead ahead;
    PredictQuestions set;
    WindingModel model;
    WindingTable table;
    double q = 0;

    // The members are initialised in the order they are declared, so ahead must stay first: set
    // and model read its record, and table reads model.
    explicit Worked(const PairCase& c)
        : ahead(run_ahead(pair_keys(c.slots, c.poles), c.pitch)),
          set(predict_questions(ahead.record.entries())),
          model(build_winding_model(ahead.record.entries())),
          table(read_winding_table(winding_table_csv(model))) {
        for (const RecordEntry& e : ahead.record.entries()) {
            // q is taken from the last ParametersEntered entry and stays 0 if there is none.
            if (const auto* p = std::get_if<ParametersEntered>(&e)) q = p->slots_per_pole_phase;
        }
    }
    // The slot count slots on from slot, round the machine.
    int slots_on(int slot, int count) const {
        // Wraps round the machine using the model's slot count, so a coil's end past the last slot
        // lands at the start again.
        return static_cast<int>(winding::slot_after(slot, count, model.slot_count));
    }
    TableRow at(int slot, const std::string& layer) const {
        const auto found = table.find({slot, layer});
        // A slot and layer missing from the table, slot 0 included, yields the default row.
        return found == table.end() ? TableRow{} : found->second;
    }
};

class PredictQuestionsOfAPair : public ::testing::TestWithParam<PairCase> {};

TEST_P(PredictQuestionsOfAPair, RightAnswersAgreeWithTheWindingTable) {
    const Worked w(GetParam());
    ASSERT_TRUE(w.ahead.complete);
    ASSERT_FALSE(w.set.questions.empty());
    std::map<std::string, int> kinds;
    const auto layer_name = [](Layer layer) { return layer == Layer::top ? "top" : "bottom"; };
    const auto letter = [](std::optional<Phase> phase) { return phase ? letter_of(*phase) : '?'; };
    for (const PredictQuestion& question : w.set.questions) {
        SCOPED_TRACE(question.text + " -> " + question.answer);
        // The slot is only meaningful for the topics that read it.
        const int slot = static_cast<int>(question.slot);
        switch (question.topic) {
            case QuestionTopic::slot_phase:
                ++kinds[std::string("slot phase ") + layer_name(question.layer)];
                EXPECT_EQ(letter(question.answer_phase),
                          w.at(slot, layer_name(question.layer)).phase);
                EXPECT_EQ(question.answer, std::string(1, letter(question.answer_phase)));
                EXPECT_EQ(question.choices, (std::vector<std::string>{"U", "V", "W"}));
                break;
            case QuestionTopic::belt_current: {
                ++kinds["top symbol"];
                const int last = static_cast<int>(question.last_slot);
                // A belt question spans exactly q slots, all of one phase and current sign in the
                // top layer.
                EXPECT_EQ(last - slot + 1, w.q);
                for (int s = slot; s <= last; ++s) {
                    EXPECT_EQ(w.at(s, "top").phase, letter(question.phase)) << "slot " << s;
                    EXPECT_EQ(w.at(s, "top").sign, question.answer_sign) << "slot " << s;
                }
                EXPECT_EQ(sign_of_answer(question.answer), question.answer_sign);
                break;
            }
            case QuestionTopic::bottom_current: {
                ++kinds["bottom symbol"];
                const TableRow row = w.at(slot, "bottom");
                EXPECT_EQ(row.phase, letter(question.phase));
                EXPECT_EQ(row.sign, question.answer_sign);
                EXPECT_EQ(sign_of_answer(question.answer), question.answer_sign);
                break;
            }
            case QuestionTopic::coil_return: {
                ++kinds["coil"];
                const int end = static_cast<int>(question.answer_slot);
                // A coil's return side lies one coil span on from its start, round the machine.
                EXPECT_EQ(end, w.slots_on(slot, static_cast<int>(w.model.coil_span)));
                // One coil: the same phase in both layers, its current back the other way.
                EXPECT_EQ(w.at(slot, "top").phase, 'U');
                EXPECT_EQ(w.at(end, "bottom").phase, 'U');
                EXPECT_EQ(w.at(end, "bottom").sign, -w.at(slot, "top").sign);
                EXPECT_EQ(question.answer, std::to_string(end));
                break;
            }
            case QuestionTopic::phase_start: {
                ++kinds["V start"];
                const int start = static_cast<int>(question.answer_slot);
                EXPECT_EQ(w.at(start, "top").phase, 'V');
                EXPECT_EQ(w.at(start, "top").sign, w.at(1, "top").sign) << "V starts as U does";
                // With q = 3, V starts 6 slots after slot 1, at slot 7.
                EXPECT_EQ(start, w.slots_on(1, static_cast<int>(2 * w.q)))
                    << "120 degrees after U1";
                EXPECT_EQ(question.rule, QuestionRule::two_belts_on);
                EXPECT_EQ(question.answer, std::to_string(start));
                break;
            }
            case QuestionTopic::group_end: {
                ++kinds[std::string("group ") + letter(question.phase)];
                const int end = static_cast<int>(question.answer_slot);
                EXPECT_EQ(w.at(slot, "top").phase, letter(question.phase));
                EXPECT_EQ(w.at(end, "bottom").phase, letter(question.phase));
                // A group of q coils ends q - 1 slots beyond its first coil's span: with q = 3 and
                // a span of 9, 11 slots on.
                EXPECT_EQ(end, w.slots_on(slot, static_cast<int>(w.q - 1 + w.model.coil_span)));
                EXPECT_EQ(question.answer, std::to_string(end));
                break;
            }
            case QuestionTopic::winding_factor: {
                ++kinds["winding factor"];
                const std::vector<FactorRow> rows = winding_factors(w.model);
                ASSERT_FALSE(rows.empty());
                EXPECT_DOUBLE_EQ(question.winding, rows.front().winding);
                // The fundamental's factor is the product of its distribution and pitch factors.
                EXPECT_DOUBLE_EQ(question.winding, question.distribution * question.pitch);
                char expected[16];
                std::snprintf(expected, sizeof expected, "%.3f", rows.front().winding);
                EXPECT_EQ(question.answer, expected);
                // The factor question has no pause; it is asked once the run has finished.
                EXPECT_EQ(question.pause, 0u);
                EXPECT_TRUE(std::is_sorted(question.offered.begin(), question.offered.end()));
                EXPECT_NE(
                    std::find(question.offered.begin(), question.offered.end(), question.winding),
                    question.offered.end());
                const std::set<std::string> distinct(question.choices.begin(),
                                                     question.choices.end());
                // Three different choices, with the right answer among them exactly once.
                EXPECT_EQ(distinct.size(), 3u);
                EXPECT_EQ(distinct.count(question.answer), 1u);
                break;
            }
        }
        if (question.kind == AnswerKind::choice) {
            EXPECT_NE(std::find(question.choices.begin(), question.choices.end(), question.answer),
                      question.choices.end());
        } else {
            // Answers other than a choice come with no choices to pick from.
            EXPECT_TRUE(question.choices.empty());
        }
        EXPECT_FALSE(question.why.empty());
    }
    // The first two pole columns: each run of one phase in a pole column, by the table.
    const auto runs_in = [&w](const std::string& layer) {
        const int pole_pitch = static_cast<int>(w.model.pole_pitch);
        int runs = 0;
        for (int slot = 1; slot <= 2 * pole_pitch; ++slot) {
            const bool column_starts = (slot - 1) % pole_pitch == 0;
            // At slot 1 the column starts, so the lookup of slot 0's default row never decides.
            if (column_starts || w.at(slot, layer).phase != w.at(slot - 1, layer).phase) ++runs;
        }
        return runs;
    };
    // One top-layer phase question for each run: three phases in each of two pole columns.
    EXPECT_EQ(kinds["slot phase top"], 2 * 3);
    EXPECT_EQ(runs_in("top"), 2 * 3);
    // Bottom-layer phase questions come only with a short pitch, one for each bottom run.
    EXPECT_EQ(kinds["slot phase bottom"], w.model.short_pitch ? runs_in("bottom") : 0);
    EXPECT_GT(runs_in("bottom"), w.model.short_pitch ? 2 * 3 : 0);
    EXPECT_EQ(kinds["top symbol"], 3);
    // Bottom current questions appear exactly when the pitch is short.
    EXPECT_EQ(kinds["bottom symbol"] > 0, w.model.short_pitch);
    for (const char* once : {"coil", "V start", "group V", "group W", "winding factor"}) {
        EXPECT_EQ(kinds[once], 1) << once;
    }
}

// The elements of the step drawn right after pause (up to the next pause), or of the steps
// before it.
std::vector<RecordEntry> step_after(const std::vector<RecordEntry>& record, std::uint64_t pause,
                                    bool before) {
    std::vector<RecordEntry> step;
    bool in_step = false;
    for (const RecordEntry& e : record) {
        if (const auto* p = std::get_if<PauseMade>(&e)) {
            // Returning at the pause itself keeps later steps out of the entries already on
            // screen.
            if (before && p->number == pause) return step;
            // Each pause switches collection on or off, so only the entries following the wanted
            // pause are kept.
            in_step = p->number == pause;
            continue;
        }
        if (before || in_step) step.push_back(e);
    }
    return step;
}

// True when one of the elements shows the question's answer.
bool shows_answer(const std::vector<RecordEntry>& elements, const PredictQuestion& question) {
    // Each kind of element answers only the topics it can show; every other element is passed
    // over.
    for (const RecordEntry& e : elements) {
        if (const auto* w = std::get_if<SlotNumberWritten>(&e)) {
            if (question.topic != QuestionTopic::slot_phase) continue;
            if (w->slot == question.slot && w->place.layer == question.layer &&
                w->phase == question.answer_phase) {
                return true;
            }
        } else if (const auto* c = std::get_if<ConductorDrawn>(&e)) {
            if (question.topic != QuestionTopic::belt_current &&
                question.topic != QuestionTopic::bottom_current) {
                continue;
            }
            // Any current other than into the page counts as out of it.
            const int sign = c->current == Current::into_page ? 1 : -1;
            if (c->phase == question.phase && c->pole_column == question.pole_column &&
                c->layer == question.layer && sign == question.answer_sign) {
                return true;
            }
        } else if (const auto* path = std::get_if<PathPartDrawn>(&e)) {
            // A path part with no slot at its end cannot reach the answer.
            const bool reaches_answer = path->to.slot && *path->to.slot == question.answer_slot;
            if (question.topic == QuestionTopic::phase_start) {
                if (path->label == "V1" && reaches_answer) return true;
            } else if (question.topic == QuestionTopic::coil_return ||
                       question.topic == QuestionTopic::group_end) {
                const bool from_start = path->from.slot && *path->from.slot == question.slot;
                // Coil and group-return questions are answered only by a coil or a group arrow
                // drawn from the question's own slot to the answer slot.
                const bool part =
                    path->part == PathPart::coil || path->part == PathPart::coil_group_arrow;
                if (part && from_start && reaches_answer) return true;
            }
        }
    }
    return false;
}

TEST_P(PredictQuestionsOfAPair, EachIsAskedAtThePauseBeforeTheElementThatAnswersIt) {
    const Worked w(GetParam());
    const std::vector<RecordEntry>& record = w.ahead.record.entries();
    std::set<std::uint64_t> pauses;
    for (const PredictQuestion& question : w.set.questions) {
        SCOPED_TRACE(question.text + " at pause " + std::to_string(question.pause));
        // Pause 0 marks the closing question, which has no step to check.
        if (question.pause == 0) {
            EXPECT_EQ(question.stage, Stage::closing);
            continue;
        }
        // insert returns false for a pause already seen.
        EXPECT_TRUE(pauses.insert(question.pause).second) << "two questions at one pause";
        EXPECT_LE(question.pause, w.ahead.pauses);
        EXPECT_TRUE(shows_answer(step_after(record, question.pause, false), question))
            << "the step after the pause does not show the answer";
        // The answer must not already be shown before the question is asked.
        EXPECT_FALSE(shows_answer(step_after(record, question.pause, true), question))
            << "the answer is on screen already";
    }
}

TEST_P(PredictQuestionsOfAPair, QuestionsNameTheirSlotsAndLayersAndOneACoreOfEachStage) {
    const Worked w(GetParam());
    std::map<Stage, int> cores;
    std::uint64_t previous = 0;
    for (const PredictQuestion& question : w.set.questions) {
        // Core questions are counted before the skip, so the closing question counts for its stage
        // too.
        if (question.core) ++cores[question.stage];
        if (question.pause == 0) continue;
        // Pauses must strictly rise through the list, so the questions are in the order they are
        // asked.
        EXPECT_GT(question.pause, previous) << "in the order they are asked";
        previous = question.pause;
        // Every question asked at a pause names a slot or slots and a layer, so it reads without
        // the picture.
        EXPECT_TRUE(std::regex_search(question.text, std::regex(R"(\b[Ss]lots?\b)")))
            << question.text;
        EXPECT_TRUE(std::regex_search(question.text, std::regex("(top|bottom) layer")))
            << question.text;
    }
    EXPECT_EQ(w.set.questions.back().pause, 0u) << "the question on the views comes last";
    for (const Stage stage :
         {Stage::slot_tables, Stage::conductor_pattern, Stage::phase_paths, Stage::closing}) {
        // Exactly one core question in each stage.
        EXPECT_EQ(cores[stage], 1) << question_stage_name(stage);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PredictQuestionsOfAPair,
    ::testing::Values(PairCase{"36", "4", std::nullopt}, PairCase{"36", "4", 7},
                      PairCase{"24", "4", std::nullopt}, PairCase{"48", "4", 10},
                      PairCase{"12", "2", 5}, PairCase{"12", "4", std::nullopt}),
    [](const ::testing::TestParamInfo<PairCase>& pair) {
        // Characters that test names may not hold become underscores: "36/4 y=7" becomes
        // "36_4_y_7".
        std::string name = name_of(pair.param);
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST(PredictQuestions, TheFullPitchAndAShortOneDifferInTheirBottomLayerAndFactor) {
    const PredictQuestions full =
        predict_questions(run_ahead(pair_keys("36", "4"), std::nullopt).record.entries());
    const PredictQuestions shorter =
        predict_questions(run_ahead(pair_keys("36", "4"), 7).record.entries());
    EXPECT_TRUE(full.full_pitch);
    // 36 slots on 4 poles give a full-pitch coil span of 9.
    EXPECT_EQ(full.coil_span, 9);
    EXPECT_FALSE(shorter.full_pitch);
    EXPECT_EQ(shorter.coil_span, 7);
    // The last question is the winding factor, which the shorter pitch changes.
    EXPECT_NE(full.questions.back().answer, shorter.questions.back().answer);
}

TEST(PredictQuestions, NoneBeforeThePairIsEntered) {
    const std::vector<RecordEntry> nothing;
    EXPECT_TRUE(predict_questions(nothing).questions.empty());
    // Even empty, the JSON carries its pitch, full-pitch flag and pause count.
    EXPECT_EQ(predict_questions_json(predict_questions(nothing)),
              R"({"pitch":0,"full_pitch":true,"pauses":0,"questions":[]})");
}

TEST(RunAhead, MakesAsManyPausesAsTheRunShownAtItsPace) {
    // A pair with an even pole count per pole pair, and a two-pole one.
    for (const auto& [slots, poles] : {std::pair{"36", "4"}, std::pair{"24", "2"}}) {
        const RunAhead ahead = run_ahead(pair_keys(slots, poles), std::nullopt);
        testing::ViewsRun shown(slots, poles);
        std::uint64_t shown_pauses = 0;
        for (const RecordEntry& e : shown.record.entries()) {
            if (std::holds_alternative<PauseMade>(e)) ++shown_pauses;
        }
        EXPECT_TRUE(ahead.complete);
        EXPECT_GT(shown_pauses, 0u);
        EXPECT_EQ(ahead.pauses, shown_pauses) << slots << "/" << poles;
        // Worked out ahead, the record holds as many entries as the shown run's.
        EXPECT_EQ(ahead.record.entries().size(), shown.record.entries().size());
    }
}

TEST(RunAhead, APairOfMorePausesThanItsBoundIsNotWorkedOut) {
    // 97 pole columns of 100 slot rows: two tables of 9700 slot numbers.
    const RunAhead ahead = run_ahead(pair_keys("9600", "96"), std::nullopt);
    // Too many pauses: the run is not completed and reports no pauses.
    EXPECT_FALSE(ahead.complete);
    EXPECT_EQ(ahead.pauses, 0u);
    // No questions come from a run that was not completed.
    EXPECT_TRUE(predict_questions(ahead.record.entries()).questions.empty());
}

TEST(JsonText, EscapesWhatJsonForbidsInAStringAndKeepsTheRest) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain", R"("plain")"},
        {R"(say "U")", R"("say \"U\"")"},
        {R"(a\b)", R"("a\\b")"},
        {"line\nbreak\ttab", R"("line\u000abreak\u0009tab")"},
        {std::string("nul\0!", 5), R"("nul\u0000!")"},
        {"into the page (\u2297)", "\"into the page (\u2297)\""},
    };
    for (const auto& [text, quoted] : cases) EXPECT_EQ(json_text(text), quoted) << text;
}

TEST(PredictQuestions, JsonHoldsEveryFieldOfAQuestionEscaped) {
    // The JSON prints coil_span under the key pitch.
    PredictQuestions set;
    set.coil_span = 7;
    set.full_pitch = false;
    set.pauses = 130;
    PredictQuestion question;
    question.pause = 12;
    question.stage = Stage::conductor_pattern;
    question.text = R"(Say "why")";
    question.choices = {into_page_answer, out_of_page_answer};
    question.answer = out_of_page_answer;
    question.why = "because";
    question.core = true;
    set.questions.push_back(question);
    // The second question reuses the first's text, answer and why, so only pause, stage, kind,
    // choices and core change.
    question.pause = 0;
    question.stage = Stage::closing;
    question.kind = AnswerKind::slot;
    question.choices.clear();
    question.core = false;
    set.questions.push_back(question);
    // The stages print as words: conductor pattern, and the closing stage as finished.
    EXPECT_EQ(predict_questions_json(set),
              "{\"pitch\":7,\"full_pitch\":false,\"pauses\":130,\"questions\":["
              "{\"pause\":12,\"stage\":\"conductor pattern\",\"kind\":\"choice\","
              "\"text\":\"Say \\\"why\\\"\",\"choices\":[\"into the page (\u2297)\","
              "\"out of the page (\u2299)\"],\"answer\":\"out of the page (\u2299)\","
              "\"why\":\"because\",\"core\":true},"
              "{\"pause\":0,\"stage\":\"finished\",\"kind\":\"slot\",\"text\":\"Say "
              "\\\"why\\\"\",\"choices\":[],\"answer\":\"out of the page (\u2299)\","
              "\"why\":\"because\",\"core\":false}]}");
}

}  // namespace
}  // namespace lapscheme::views
