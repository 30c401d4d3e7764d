// What a user gave a run, each with the number of pauses the run had made by then: the keys
// and the answers to failure reports. Going back opens a new run that replays what was given
// before the pause it opens at.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/entry/key_queue.h"

namespace lapscheme {

struct StepLog {
    struct Key {
        KeyEntry key;
        std::uint64_t after_pause = 0;
    };
    struct Answer {
        bool yes = true;
        std::uint64_t after_pause = 0;
    };
    std::vector<Key> keys;
    std::vector<Answer> answers;
};

}  // namespace lapscheme
