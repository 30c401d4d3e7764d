// The pairs the words and the table of a finished run are checked on, and the winding table
// of such a run read back by slot and layer, to hold them to.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "views/views_run.h"
#include "views/winding_csv.h"

namespace lapscheme::testing {

struct WordsCase {
    const char* slots;
    const char* poles;
    int pitch;  // in slots
};

inline const WordsCase words_cases[] = {{"36", "4", 9}, {"36", "4", 7}, {"24", "2", 10}};

// phase letter and sign ("+1" or "-1") of each (slot, "top" or "bottom").
using TableByPlace = std::map<std::pair<int, std::string>, std::pair<char, std::string>>;

inline TableByPlace table_by_place(const std::string& csv) {
    TableByPlace table;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::string slot, layer, phase, sign;
        std::getline(cells, slot, ',');
        std::getline(cells, layer, ',');
        std::getline(cells, phase, ',');
        std::getline(cells, sign, ',');
        table[{std::stoi(slot), layer}] = {phase.at(0), sign};
    }
    return table;
}

}  // namespace lapscheme::testing
