/*
 * Turns each scheme record entry, taken in record order, into one sentence for a reader without
 * the screen. Each entry that changes the winding is first handed to one WindingModelBuilder, and
 * model_ is re-read from it, so phases and signs are those the model gives after everything said
 * so far. Conductor sentences compare the model before and after the symbol to find the slots
 * whose sign it set. Path ends without a slot are looked up in the builder's tables, and
 * pieces_said_ lets a wrapped copy that repeats a piece be dropped.
 */
#include "views/element_words.h"

#include <variant>
#include <vector>

#include "views/scheme_table.h"

namespace lapscheme::views {

namespace {

std::string layer_words(Layer layer) { return layer == Layer::top ? "top layer" : "bottom layer"; }

std::string phase_words(std::optional<Phase> phase) {
    if (!phase) return "no phase";
    return std::string("phase ") + letter_of(*phase);
}

// "13", "13 and 14", "13, 14 and 15".
std::string joined_slots(const std::vector<double>& slots) {
    std::string list;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (i > 0) list += i + 1 == slots.size() ? " and " : ", ";
        list += plain_number(slots[i]);
    }
    return list;
}

std::string slots_words(const std::vector<double>& slots) {
    return (slots.size() == 1 ? "slot " : "slots ") + joined_slots(slots);
}

}  // namespace

// Only parameters, slot numbers, conductors, path pieces and the end reach the builder; any other
// entry leaves the model alone and gets empty text. At the end the model is only marked complete,
// not rebuilt.
std::string ElementWords::say(const RecordEntry& entry) {
    if (std::holds_alternative<ParametersEntered>(entry)) {
        builder_.add(entry);
        model_ = builder_.model();
        return "The scheme of " + table_caption(model_) + ".";
    }
    if (const auto* written = std::get_if<SlotNumberWritten>(&entry)) {
        return slot_number(*written);
    }
    if (const auto* drawn = std::get_if<ConductorDrawn>(&entry)) return conductor(*drawn);
    if (const auto* path = std::get_if<PathPartDrawn>(&entry)) return path_part(*path);
    if (std::holds_alternative<DrawingComplete>(entry)) {
        builder_.add(entry);
        model_.complete = true;
        return "The scheme is complete.";
    }
    return "";
}

std::string ElementWords::slot_number(const SlotNumberWritten& written) {
    // Counting conductors before the add tells a repeat apart: if the builder adds none, the
    // number named a conductor it already had.
    const std::size_t known = model_.conductors.size();
    builder_.add(written);
    model_ = builder_.model();
    std::string words = "Slot " + plain_number(written.slot) + ", " +
                        layer_words(written.place.layer) + ", " + phase_words(written.phase);
    if (model_.conductors.size() == known) {
        // The last pole column repeats the first one's numbers: the same conductor again.
        return words + ", again in pole column " + plain_number(written.place.pole_column);
    }
    const int sign = model_.conductors.back().sign;
    if (sign != 0) words += ", " + sign_words(sign);
    return words;
}

std::string ElementWords::conductor(const ConductorDrawn& drawn) {
    // The model from before the symbol is kept so its signs can be compared once the builder has
    // applied the symbol.
    const WindingModel before = std::move(model_);
    builder_.add(drawn);
    model_ = builder_.model();
    std::string words = "Pole column " + plain_number(drawn.pole_column);
    if (drawn.layer == Layer::bottom) words += ", bottom layer";
    words += ", " + phase_words(drawn.phase) + ": current " +
             (drawn.current == Current::into_page ? "into" : "out of") + " the page";
    // The conductors this symbol gives their sign, by the model's rule.
    std::vector<double> top;
    std::vector<double> bottom;
    for (std::size_t i = 0; i < model_.conductors.size(); ++i) {
        const Conductor& now = model_.conductors[i];
        // Conductors added since then compare against 0, so a new one that still has no sign is
        // not listed.
        const int sign_before = i < before.conductors.size() ? before.conductors[i].sign : 0;
        if (now.sign == sign_before) continue;
        (now.layer == Layer::top ? top : bottom).push_back(now.slot);
    }
    if (top.empty() && bottom.empty()) return words;
    const int sign = drawn.current == Current::into_page ? 1 : -1;
    words += ", " + sign_words(sign) + " in ";
    // A bottom-layer symbol that signed only bottom conductors names no layer, since its own is
    // already in the words. Equal lists on both layers are named once, with "of both layers".
    if (drawn.layer == Layer::bottom && top.empty()) return words + slots_words(bottom);
    if (top == bottom) return words + slots_words(top) + " of both layers";
    if (!top.empty()) words += slots_words(top) + " of the top layer";
    if (!top.empty() && !bottom.empty()) words += " and ";
    if (!bottom.empty()) words += slots_words(bottom) + " of the bottom layer";
    return words;
}

std::string ElementWords::end_words(const PathEnd& end) const {
    std::optional<double> slot = end.slot;
    // W's walk runs past the tables, and its copy is drawn left of them.
    if (!slot) {
        // A path end without a slot lies outside the tables; the tables map its place round the
        // machine by the pole count to the slot number written there, if there is one.
        const SlotNumberWritten* written =
            builder_.tables().round_the_machine(end.place, model_.pole_count);
        if (written != nullptr) slot = written->slot;
    }
    if (!slot) {
        return "an empty place of pole column " + plain_number(end.place.pole_column) + ", " +
               layer_words(end.place.layer);
    }
    return "slot " + plain_number(*slot) + ", " + layer_words(end.place.layer);
}

std::string ElementWords::path_part(const PathPartDrawn& path) {
    // The piece is added before any silent return, so the model sees every path piece even when
    // nothing is said.
    builder_.add(path);
    // W's copy left of the first pole column is drawn off the screen.
    if (path.wrapped && path.from.place.pole_column < 1 && path.to.place.pole_column < 1) {
        return "";
    }
    const std::string phase = std::string("Phase ") + letter_of(path.phase) + ": ";
    const std::string from = end_words(path.from);
    const std::string to = end_words(path.to);
    std::string words;
    // Terminal labels name only the start and have no phase prefix; arrow tips and markers name
    // only the end.
    switch (path.part) {
        case PathPart::terminal_label:
            words = "Terminal " + path.label + " at " + from;
            break;
        case PathPart::coil:
            words = phase + "coil from " + from + ", to " + to;
            break;
        case PathPart::series_connection:
            words = phase + "series connection from " + from + ", to " + to;
            break;
        case PathPart::coil_tip:
            words = phase + "arrow tip at " + to + ", where the coils end";
            break;
        case PathPart::marker:
            words = phase + "the path reaches " + to;
            break;
        case PathPart::coil_group_arrow:
            words = phase + "coil group from " + from + ", to " + to;
            break;
        case PathPart::end_connection:
            words = phase + "end connection from " + from + ", to " + to;
            break;
    }
    // A wrapped copy stands for the same slots as the piece it copies.
    const bool new_piece = pieces_said_.insert(words).second;
    if (path.wrapped && !new_piece) return "";
    return words;
}

}  // namespace lapscheme::views
