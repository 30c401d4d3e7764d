// The words a reader hears while the scheme is drawn, held to the winding table of the same
// run: every slot number, every conductor symbol's current, every terminal and every piece of
// a phase's path names slots of that phase, with the phase by its letter.
#include "views/element_words.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "views/words_cases.h"
#include "winding/slots.h"

namespace lapscheme::views {
namespace {

using testing::TableByPlace;
using testing::ViewsRun;
using testing::WordsCase;

// Tests that the sentences ElementWords says for a run's record match the winding table of the
// same run. say_all walks the record in order and keeps each non-empty sentence, flagging the ones
// said for path pieces drawn as wrapped. The fixture builds a ViewsRun for each WordsCase,
// collects its sentences once and reads the table keyed by (slot, layer). Each test picks out its
// kind of sentence with a regex and checks the phase letter, sign or slot it names against that
// table.
struct Said {
    std::string words;
    bool wrapped = false;  // said for W's copy one revolution further left
};

std::vector<Said> say_all(const ViewsRun& run) {
    ElementWords words;
    std::vector<Said> said;
    for (const RecordEntry& entry : run.record.entries()) {
        // get_if gives null for any entry that is not a PathPartDrawn, so only path pieces can
        // carry the wrapped flag.
        const auto* path = std::get_if<PathPartDrawn>(&entry);
        std::string sentence = words.say(entry);
        // An empty sentence means the entry is not spoken, so it is dropped and the tests see only
        // words a reader hears.
        if (!sentence.empty()) said.push_back({std::move(sentence), path && path->wrapped});
    }
    return said;
}

// Each "slot N, top layer" or "slot N, bottom layer" a sentence names.
std::vector<std::pair<int, std::string>> slots_named(const std::string& words) {
    // Either case of S is accepted so places are found inside a sentence too: "coil from slot 3,
    // top layer, to slot 10, bottom layer" gives (3, "top") and (10, "bottom").
    static const std::regex place(R"([Ss]lot (\d+), (top|bottom) layer)");
    std::vector<std::pair<int, std::string>> places;
    for (auto it = std::sregex_iterator(words.begin(), words.end(), place);
         it != std::sregex_iterator(); ++it) {
        places.emplace_back(std::stoi((*it)[1]), (*it)[2]);
    }
    return places;
}

class WordsOfRun : public ::testing::TestWithParam<WordsCase> {
  protected:
    void SetUp() override {
        const WordsCase c = GetParam();
        run_ = std::make_unique<ViewsRun>(c.slots, c.poles, c.pitch);
        said_ = say_all(*run_);
        // As the tests read it, each place maps to its phase letter in first and its sign text,
        // "+1" or "-1", in second.
        table_ = testing::table_by_place(winding_table_csv(run_->model()));
    }
    std::unique_ptr<ViewsRun> run_;
    std::vector<Said> said_;
    TableByPlace table_;
};

TEST_P(WordsOfRun, EverySlotOfBothLayersIsSaidOnceWithItsPhase) {
    static const std::regex slot_line(R"(Slot (\d+), (top|bottom) layer, phase ([UVW])(.*))");
    std::set<std::pair<int, std::string>> heard;
    for (const Said& s : said_) {
        std::smatch m;
        if (!std::regex_match(s.words, m, slot_line)) continue;
        const std::pair<int, std::string> place{std::stoi(m[1]), m[2]};
        ASSERT_TRUE(table_.count(place)) << s.words;
        EXPECT_EQ(m[3].str().at(0), table_.at(place).first) << s.words;
        const bool again = m[4].str().starts_with(", again in pole column");
        // A first mention must be plain (the insert succeeds, again is false), and a repeat must
        // say ", again in pole column" (the insert fails, again is true), so the two always
        // differ.
        EXPECT_NE(heard.insert(place).second, again) << s.words;
    }
    // Equal sizes mean every place of the table was named at least once.
    EXPECT_EQ(heard.size(), table_.size());
}

TEST_P(WordsOfRun, EachSymbolGivesItsSlotsTheSignOfTheWindingTable) {
    static const std::regex symbol(
        R"(Pole column \d+(, bottom layer)?, phase ([UVW]): current (into|out of) the page(, (plus|minus) in slots? ([\d, and]+?)( of both layers| of the top layer| of the bottom layer)?)?)");
    std::map<std::pair<int, std::string>, int> signs_heard;
    for (const Said& s : said_) {
        std::smatch m;
        if (!s.words.starts_with("Pole column")) continue;
        ASSERT_TRUE(std::regex_match(s.words, m, symbol)) << s.words;
        if (!m[4].matched) continue;  // the repeated last pole column gives no new sign
        // "into" must pair with "plus" and "out of" with "minus".
        EXPECT_EQ(m[3] == "into", m[5] == "plus") << s.words;
        std::vector<std::string> layers;
        // Either form of "bottom layer" limits the slots to the bottom layer; with no layer
        // phrase, as in "plus in slots 1, 2 and 3", both layers are meant, so six places are
        // checked.
        if (m[1].matched || m[7] == " of the bottom layer")
            layers = {"bottom"};
        else if (m[7] == " of the top layer")
            layers = {"top"};
        else
            layers = {"top", "bottom"};
        static const std::regex number(R"(\d+)");
        // The list reads like "1, 2 and 3"; the number regex pulls out 1, 2 and 3 and skips the
        // commas and "and".
        const std::string list = m[6];
        for (auto it = std::sregex_iterator(list.begin(), list.end(), number);
             it != std::sregex_iterator(); ++it) {
            for (const std::string& layer : layers) {
                const std::pair<int, std::string> place{std::stoi(it->str()), layer};
                ASSERT_TRUE(table_.count(place)) << s.words;
                EXPECT_EQ(table_.at(place).first, m[2].str().at(0)) << s.words;
                EXPECT_EQ(table_.at(place).second, m[5] == "plus" ? "+1" : "-1") << s.words;
                ++signs_heard[place];
            }
        }
    }
    EXPECT_EQ(signs_heard.size(), table_.size()) << "every conductor's sign is said";
    // A sign said twice for one place fails here, even when both agree with the table.
    for (const auto& [place, times] : signs_heard) {
        EXPECT_EQ(times, 1) << "slot " << place.first << " " << place.second;
    }
}

TEST_P(WordsOfRun, EachTerminalIsSaidOnceAtASlotOfItsPhase) {
    static const std::regex terminal(R"(Terminal ([UVW])([12]) at slot \d+, (top|bottom) layer)");
    std::multiset<std::string> terminals;
    for (const Said& s : said_) {
        std::smatch m;
        if (!std::regex_match(s.words, m, terminal)) continue;
        terminals.insert(m[1].str() + m[2].str());
        // The terminal's own slot is the first place the sentence names; at throws if none is
        // named, which fails the test.
        const auto place = slots_named(s.words).at(0);
        EXPECT_EQ(table_.at(place).first, m[1].str().at(0)) << s.words;
    }
    // A multiset is used so a terminal said twice makes the comparison fail.
    EXPECT_EQ(terminals, (std::multiset<std::string>{"U1", "U2", "V1", "V2", "W1", "W2"}));
}

TEST_P(WordsOfRun, EveryPieceOfAPathJoinsSlotsOfItsOwnPhase) {
    static const std::regex piece(R"(Phase ([UVW]): .*)");
    std::size_t pieces = 0;
    for (const Said& s : said_) {
        std::smatch m;
        if (!std::regex_match(s.words, m, piece)) continue;
        ++pieces;
        // No piece of a path may name an empty place.
        EXPECT_EQ(s.words.find("empty place"), std::string::npos) << s.words;
        for (const auto& place : slots_named(s.words)) {
            ASSERT_TRUE(table_.count(place)) << s.words;
            EXPECT_EQ(table_.at(place).first, m[1].str().at(0)) << s.words;
        }
    }
    EXPECT_GT(pieces, 0u);
}

TEST_P(WordsOfRun, CoilsJoinATopSideToTheBottomSideOneCoilPitchOn) {
    static const std::regex coil(
        R"(Phase U: coil from slot (\d+), top layer, to slot (\d+), bottom layer)");
    const WordsCase c = GetParam();
    const int slots = std::stoi(c.slots);
    std::size_t coils = 0;
    for (const Said& s : said_) {
        std::smatch m;
        if (!std::regex_match(s.words, m, coil)) continue;
        ++coils;
        EXPECT_EQ(std::stoi(m[2]), winding::slot_after(std::stoi(m[1]), c.pitch, slots)) << s.words;
    }
    // Integer division: 36 slots on 4 poles gives 36 / 4 / 3 = 3 coils.
    EXPECT_EQ(coils,
              static_cast<std::size_t>(run_->model().slot_count / run_->model().pole_count / 3))
        << "the coils of U's first group";
}

TEST_P(WordsOfRun, WrappedCopyIsSaidOnlyWhereItAddsAPiece) {
    std::set<std::string> heard;
    std::size_t wrapped = 0;
    for (const Said& s : said_) {
        // The insert comes before the wrapped check so that every sentence enters heard; a wrapped
        // sentence repeating an earlier one then fails.
        const bool first_time = heard.insert(s.words).second;
        if (!s.wrapped) continue;
        ++wrapped;
        EXPECT_TRUE(first_time) << s.words;
        EXPECT_TRUE(s.words.starts_with("Phase W") || s.words.starts_with("Terminal W")) << s.words;
    }
    EXPECT_GT(wrapped, 0u) << "W's last point shows only in its copy";
}

// Every WordsCase in words_cases runs every test above.
INSTANTIATE_TEST_SUITE_P(Pairs, WordsOfRun, ::testing::ValuesIn(testing::words_cases));

}  // namespace
}  // namespace lapscheme::views
