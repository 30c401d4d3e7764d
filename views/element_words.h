// Each element of the scheme in words as it is drawn, for a reader that cannot see the
// screen: a slot number with its layer and phase, a conductor symbol with its current and the
// slots it gives that current, each piece of a phase's path with the slots it joins, and the
// terminals. Phases are named by letter, so color is never the only cue; the phase and sign
// of a conductor come from the winding model, as the views take them.
#pragma once

#include <set>
#include <string>

#include "scheme/scheme_record.h"
#include "views/winding_model.h"

namespace lapscheme::views {

class ElementWords {
  public:
    // The sentence for an entry told after those before it, e.g. "Slot 19, top layer,
    // phase U" or "Phase U: coil from slot 1, top layer, to slot 10, bottom layer". Empty for
    // an entry that draws nothing (a pause) and for W's copy one revolution further left
    // where it only repeats a piece already said.
    std::string say(const RecordEntry& entry);

    // The winding as the slot numbers and conductor symbols told so far give it.
    const WindingModel& model() const { return model_; }

  private:
    std::string slot_number(const SlotNumberWritten& written);
    std::string conductor(const ConductorDrawn& drawn);
    std::string path_part(const PathPartDrawn& path);
    std::string end_words(const PathEnd& end) const;

    WindingModelBuilder builder_;
    WindingModel model_;
    // The pieces of the paths said so far, so that a wrapped copy is said only once.
    std::set<std::string> pieces_said_;
};

}  // namespace lapscheme::views
