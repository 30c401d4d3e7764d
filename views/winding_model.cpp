// Each conductor takes its phase from its table entry, as the record names it, and its sign
// from the conductor symbol of the same pole column and belt (with short coils, a bottom-layer
// conductor from the bottom-layer symbol of its run); a coil group takes every entry of its
// two ends' belts, as its arrow stands for them, and with short coils each top-layer side of
// the group with the bottom-layer side y slots on.
#include "views/winding_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <set>
#include <variant>

#include "scheme/coil_pitch.h"
#include "screen/text/plain_decimal.h"
#include "winding/slots.h"

namespace lapscheme::views {

class WindingModelBuilder::Parts {
  public:
    void add(const RecordEntry& entry) {
        if (const auto* p = std::get_if<ParametersEntered>(&entry)) {
            model_.entered = true;
            model_.slot_count = p->slot_count;
            model_.pole_count = p->pole_count;
            model_.slot_angle_deg = 180.0 * p->pole_count / p->slot_count;
            model_.pole_pitch = p->coil_pitch;
            model_.coil_span = p->coil_span > 0 ? p->coil_span : p->coil_pitch;
            model_.short_pitch = model_.coil_span < model_.pole_pitch;
            model_.balance_problem = balance_problem(p->slot_count, p->pole_count);
        } else if (const auto* w = std::get_if<SlotNumberWritten>(&entry)) {
            add_slot_number(*w);
            model_.slot_just_written = w->slot;
            return;
        } else if (const auto* c = std::get_if<ConductorDrawn>(&entry)) {
            symbols_.push_back(*c);
        } else if (const auto* path = std::get_if<PathPartDrawn>(&entry)) {
            add_path_part(*path);
            model_.phase_being_drawn = path->phase;
        } else if (std::holds_alternative<DrawingComplete>(entry)) {
            model_.complete = true;
            model_.phase_being_drawn.reset();
        } else {
            return;  // a pause changes nothing that is drawn
        }
        model_.slot_just_written.reset();
    }

    // The signs are given to the conductors of a copy, as the symbols drawn so far give them:
    // a top-layer symbol to the conductors of both tables written first in its pole column
    // and belt (with short coils the bottom layer's belts are not the top layer's), and a
    // bottom-layer symbol to its run of primed entries.
    WindingModel finished() const {
        WindingModel model = model_;
        for (const ConductorDrawn& symbol : symbols_) {
            const int sign = symbol.current == Current::into_page ? 1 : -1;
            if (symbol.layer == Layer::top) {
                for (const Layer layer : {Layer::top, Layer::bottom}) {
                    if (model.short_pitch && layer == Layer::bottom) continue;
                    for (const SlotNumberWritten& w :
                         tables_.belt(layer, symbol.pole_column, symbol.belt)) {
                        const auto index = conductor_of(w);
                        if (!index) continue;
                        Conductor& conductor = model.conductors[*index];
                        if (conductor.pole_column == symbol.pole_column &&
                            conductor.belt == symbol.belt) {
                            conductor.sign = sign;
                        }
                    }
                }
                continue;
            }
            for (double row = symbol.first_slot_row; row < symbol.first_slot_row + symbol.slot_rows;
                 row += 1) {
                const SlotNumberWritten* w = tables_.in_row(Layer::bottom, symbol.pole_column, row);
                if (w == nullptr) continue;
                if (const auto index = conductor_of(*w)) model.conductors[*index].sign = sign;
            }
        }
        return model;
    }

    const TableEntries& tables() const { return tables_; }

  private:
    // The one conductor a slot has in a layer: the first entry written for it (the repeated
    // last pole column adds none).
    void add_slot_number(const SlotNumberWritten& w) {
        tables_.add(w);
        auto& conductors = conductor_of_slot_[layer_index(w.place.layer)];
        if (conductors.try_emplace(w.slot, model_.conductors.size()).second) {
            Conductor conductor;
            conductor.slot = w.slot;
            conductor.layer = w.place.layer;
            conductor.phase = w.phase;
            conductor.pole_column = w.place.pole_column;
            conductor.belt = w.belt;
            conductor.slot_row = w.slot_row;
            model_.conductors.push_back(conductor);
        }
    }

    static std::size_t layer_index(Layer layer) { return layer == Layer::top ? 0 : 1; }

    std::optional<std::size_t> conductor_of(Layer layer, double slot) const {
        const auto& conductors = conductor_of_slot_[layer_index(layer)];
        const auto found = conductors.find(slot);
        if (found == conductors.end()) return std::nullopt;
        return found->second;
    }
    std::optional<std::size_t> conductor_of(const SlotNumberWritten& w) const {
        return conductor_of(w.place.layer, w.slot);
    }

    // The conductors of the belt whose entry stands at end: a coil group's sides there.
    std::vector<std::size_t> belt_at(const PathEnd& end) const {
        std::vector<std::size_t> conductors;
        const SlotNumberWritten* entry = tables_.at(end.place);
        if (entry == nullptr) return conductors;
        for (const SlotNumberWritten& w :
             tables_.belt(entry->place.layer, entry->place.pole_column, entry->belt)) {
            if (const auto index = conductor_of(w)) conductors.push_back(*index);
        }
        return conductors;
    }

    std::optional<std::size_t> conductor_at(const PathEnd& end) const {
        const SlotNumberWritten* entry = tables_.at(end.place);
        if (entry == nullptr) return std::nullopt;
        return conductor_of(*entry);
    }

    void add_side(Phase phase, std::size_t conductor) {
        if (sides_taken_[index_of(phase)].insert(conductor).second) {
            model_.path_sides[index_of(phase)].push_back(conductor);
        }
    }

    void add_path_part(const PathPartDrawn& path) {
        if (path.part == PathPart::coil) {
            for (const PathEnd* end : {&path.from, &path.to}) {
                if (const auto conductor = conductor_at(*end)) add_side(path.phase, *conductor);
            }
        } else if (path.part == PathPart::coil_group_arrow && model_.short_pitch) {
            // Coil by coil: each top-layer side of the group with its return side y slots on.
            const PathEnd& top_end = path.from.place.layer == Layer::top ? path.from : path.to;
            if (top_end.place.layer != Layer::top) return;
            for (const std::size_t top : belt_at(top_end)) {
                add_side(path.phase, top);
                const double return_slot = winding::slot_after(model_.conductors[top].slot,
                                                               model_.coil_span, model_.slot_count);
                if (const auto bottom = conductor_of(Layer::bottom, return_slot)) {
                    add_side(path.phase, *bottom);
                }
            }
        } else if (path.part == PathPart::coil_group_arrow) {
            // Coil by coil: the k-th side of one end's belt with the k-th of the other's.
            const std::vector<std::size_t> first = belt_at(path.from);
            const std::vector<std::size_t> second = belt_at(path.to);
            const bool from_is_top = path.from.place.layer == Layer::top;
            const std::vector<std::size_t>& tops = from_is_top ? first : second;
            const std::vector<std::size_t>& bottoms = from_is_top ? second : first;
            for (std::size_t k = 0; k < std::max(tops.size(), bottoms.size()); ++k) {
                if (k < tops.size()) add_side(path.phase, tops[k]);
                if (k < bottoms.size()) add_side(path.phase, bottoms[k]);
            }
        }
    }

    WindingModel model_;
    TableEntries tables_;
    // Each layer's conductors by the slot numbers the tables wrote (fractions for odd pairs).
    std::array<std::map<double, std::size_t>, 2> conductor_of_slot_;
    std::vector<ConductorDrawn> symbols_;
    std::array<std::set<std::size_t>, 3> sides_taken_;
};

WindingModelBuilder::WindingModelBuilder() : parts_(std::make_unique<Parts>()) {}
WindingModelBuilder::~WindingModelBuilder() = default;
void WindingModelBuilder::add(const RecordEntry& entry) { parts_->add(entry); }
WindingModel WindingModelBuilder::model() const { return parts_->finished(); }
const TableEntries& WindingModelBuilder::tables() const { return parts_->tables(); }

WindingModel build_winding_model(std::span<const RecordEntry> record) {
    WindingModelBuilder builder;
    for (const RecordEntry& entry : record) builder.add(entry);
    return builder.model();
}

char letter_of(Phase phase) { return "UVW"[index_of(phase)]; }

std::complex<double> slot_phasor(const WindingModel& model, double slot, int order) {
    const double angle_deg = -order * (slot - 1) * model.slot_angle_deg;
    // Reduced first, so that whole multiples of 90 degrees come out exact.
    const double reduced = std::fmod(angle_deg, 360.0);
    return std::polar(1.0, reduced * std::numbers::pi / 180.0);
}

std::complex<double> conductor_phasor(const WindingModel& model, const Conductor& conductor,
                                      int order) {
    return static_cast<double>(conductor.sign) * slot_phasor(model, conductor.slot, order);
}

std::string plain_number(double value) {
    // The entered numbers and what is counted from them (slots, poles, pole columns) are held
    // in single precision; what is worked out in double (angles, ratios) has six digits.
    const auto single = static_cast<float>(value);
    if (static_cast<double>(single) == value) return plain_decimal(single);
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

std::string balance_problem(double slots, double poles) {
    return balanced_winding_problem(slots, poles);
}

}  // namespace lapscheme::views
