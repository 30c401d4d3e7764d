// Each conductor takes its phase from the color of its table entry and its sign from the
// conductor symbol of the same pole column and belt (with short coils, a bottom-layer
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
#include <tuple>
#include <variant>

#include "scheme/coil_pitch.h"
#include "scheme/phase_colors.h"
#include "screen/text/plain_decimal.h"

namespace lapscheme::views {

namespace {

using PlaceKey = std::tuple<int, double, double>;  // layer, pole column, table row
using BeltKey = std::tuple<int, double, double>;   // layer, pole column, belt

PlaceKey key_of(const TablePlace& place) {
    return {static_cast<int>(place.layer), place.pole_column, place.table_row};
}

}  // namespace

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
            const int sign = c->current == Current::into_page ? 1 : -1;
            if (c->layer == Layer::bottom) {
                bottom_runs_.push_back({c->pole_column, c->first_slot_row, c->slot_rows, sign});
            } else {
                signs_[{c->pole_column, c->belt}] = sign;
            }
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

    // The signs are given to the conductors of a copy, as the symbols drawn so far give them.
    WindingModel finished() const {
        WindingModel model = model_;
        for (Conductor& conductor : model.conductors) {
            // With short coils the bottom layer's belts are not the top layer's.
            if (model.short_pitch && conductor.layer == Layer::bottom) continue;
            const auto sign = signs_.find({conductor.pole_column, conductor.belt});
            if (sign != signs_.end()) conductor.sign = sign->second;
        }
        for (const BottomRun& run : bottom_runs_) {
            for (double row = run.first_slot_row; row < run.first_slot_row + run.slot_rows;
                 row += 1) {
                const auto conductor = bottom_at_row_.find({run.pole_column, row});
                if (conductor != bottom_at_row_.end()) {
                    model.conductors[conductor->second].sign = run.sign;
                }
            }
        }
        return model;
    }

  private:
    void add_slot_number(const SlotNumberWritten& w) {
        const auto [found, added] = conductor_at_slot_.try_emplace(
            {static_cast<int>(w.place.layer), w.slot}, model_.conductors.size());
        if (added) {
            Conductor conductor;
            conductor.slot = w.slot;
            conductor.layer = w.place.layer;
            conductor.color = w.color;
            conductor.phase = phase_of_color(w.color);
            conductor.pole_column = w.place.pole_column;
            conductor.belt = w.belt;
            conductor.slot_row = w.slot_row;
            model_.conductors.push_back(conductor);
        }
        if (w.place.layer == Layer::bottom) {
            bottom_at_row_.try_emplace({w.place.pole_column, w.slot_row}, found->second);
        }
        entry_at_place_.try_emplace(key_of(w.place), w);
        belts_[{static_cast<int>(w.place.layer), w.place.pole_column, w.belt}].push_back(
            found->second);
    }

    // The conductors of the belt whose entry stands at end: a coil group's sides there.
    std::vector<std::size_t> belt_at(const PathEnd& end) const {
        const auto entry = entry_at_place_.find(key_of(end.place));
        if (entry == entry_at_place_.end()) return {};
        const SlotNumberWritten& w = entry->second;
        const auto belt =
            belts_.find({static_cast<int>(w.place.layer), w.place.pole_column, w.belt});
        return belt == belts_.end() ? std::vector<std::size_t>{} : belt->second;
    }

    std::optional<std::size_t> conductor_at(const PathEnd& end) const {
        const auto entry = entry_at_place_.find(key_of(end.place));
        if (entry == entry_at_place_.end()) return std::nullopt;
        const auto found = conductor_at_slot_.find(
            {static_cast<int>(entry->second.place.layer), entry->second.slot});
        return found->second;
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
                const double slot = model_.conductors[top].slot;
                const double return_slot =
                    std::fmod(slot - 1 + model_.coil_span, model_.slot_count) + 1;
                const auto bottom =
                    conductor_at_slot_.find({static_cast<int>(Layer::bottom), return_slot});
                if (bottom != conductor_at_slot_.end()) add_side(path.phase, bottom->second);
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
    std::map<std::pair<int, double>, std::size_t> conductor_at_slot_;  // layer, slot
    std::map<PlaceKey, SlotNumberWritten> entry_at_place_;
    std::map<BeltKey, std::vector<std::size_t>> belts_;
    std::map<std::pair<double, double>, int> signs_;  // pole column, belt
    // The bottom layer's symbols with short coils, and its conductors by place.
    struct BottomRun {
        double pole_column;
        double first_slot_row;
        double slot_rows;
        int sign;
    };
    std::vector<BottomRun> bottom_runs_;
    std::map<std::pair<double, double>, std::size_t> bottom_at_row_;  // pole column, slot row
    std::array<std::set<std::size_t>, 3> sides_taken_;
};

WindingModelBuilder::WindingModelBuilder() : parts_(std::make_unique<Parts>()) {}
WindingModelBuilder::~WindingModelBuilder() = default;
void WindingModelBuilder::add(const RecordEntry& entry) { parts_->add(entry); }
WindingModel WindingModelBuilder::model() const { return parts_->finished(); }

WindingModel build_winding_model(std::span<const RecordEntry> record) {
    WindingModelBuilder builder;
    for (const RecordEntry& entry : record) builder.add(entry);
    return builder.model();
}

std::optional<Phase> phase_of_color(int color) {
    if (color == phase_u_color) return Phase::u;
    if (color == phase_v_color) return Phase::v;
    if (color == phase_w_color) return Phase::w;
    return std::nullopt;
}

int color_of_phase(Phase phase) {
    switch (phase) {
        case Phase::u:
            return phase_u_color;
        case Phase::v:
            return phase_v_color;
        case Phase::w:
            return phase_w_color;
    }
    return phase_u_color;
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
