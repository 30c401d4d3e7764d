// A path end is resolved when it is recorded, against the tables as they stand then: the
// walk only ever reaches entries that the tables already show.
#include "scheme/scheme_record.h"

#include <algorithm>
#include <cmath>

namespace lapscheme {

namespace {

// A pole column or slot row as an index from 0; none for a number the stages never write
// (their single-precision counters stop advancing at 2^24).
std::optional<std::size_t> index_of_count(double count) {
    if (!(count >= 1 && count <= 16777216) || std::floor(count) != count) return std::nullopt;
    return static_cast<std::size_t>(count) - 1;
}

std::size_t index_of(Layer layer) { return layer == Layer::top ? 0 : 1; }

}  // namespace

TablePlace revolutions_on(TablePlace place, double pole_count, int turns) {
    place.pole_column = place.pole_column + turns * pole_count;
    return place;
}

void TableEntries::add(const SlotNumberWritten& written) {
    const auto column_index = index_of_count(written.place.pole_column);
    if (!column_index || !index_of_count(written.slot_row)) return;
    auto& columns = columns_[index_of(written.place.layer)];
    // The stages write the pole columns one after the other from the first.
    if (*column_index > columns.size()) return;
    if (*column_index == columns.size()) columns.emplace_back();
    std::vector<SlotNumberWritten>& column = columns[*column_index];
    // The stages write a column's rows top down: each entry goes to the end.
    if (column.empty() || column.back().slot_row < written.slot_row) {
        column.push_back(written);
        return;
    }
    const auto later = std::find_if(column.begin(), column.end(), [&](const SlotNumberWritten& w) {
        return w.slot_row >= written.slot_row;
    });
    if (later != column.end() && later->slot_row == written.slot_row) return;
    column.insert(later, written);
}

const std::vector<SlotNumberWritten>* TableEntries::column(Layer layer, double pole_column) const {
    const auto column_index = index_of_count(pole_column);
    const auto& columns = columns_[index_of(layer)];
    if (!column_index || *column_index >= columns.size()) return nullptr;
    return &columns[*column_index];
}

const SlotNumberWritten* TableEntries::at(const TablePlace& place) const {
    const auto* entries = column(place.layer, place.pole_column);
    if (entries == nullptr) return nullptr;
    const auto found = std::find_if(entries->begin(), entries->end(), [&](const auto& w) {
        return w.place.table_row == place.table_row;
    });
    return found == entries->end() ? nullptr : &*found;
}

const SlotNumberWritten* TableEntries::round_the_machine(const TablePlace& place,
                                                         double pole_count) const {
    for (const int turns : {0, -1, 1}) {
        if (const auto* entry = at(revolutions_on(place, pole_count, turns))) return entry;
    }
    return nullptr;
}

const SlotNumberWritten* TableEntries::in_row(Layer layer, double pole_column,
                                              double slot_row) const {
    const auto* entries = column(layer, pole_column);
    const auto row_index = index_of_count(slot_row);
    if (entries == nullptr || !row_index) return nullptr;
    // Where every row above is written, the row's entry stands at its own index.
    if (*row_index < entries->size() && (*entries)[*row_index].slot_row == slot_row) {
        return &(*entries)[*row_index];
    }
    const auto found = std::find_if(entries->begin(), entries->end(),
                                    [&](const auto& w) { return w.slot_row == slot_row; });
    return found == entries->end() ? nullptr : &*found;
}

std::span<const SlotNumberWritten> TableEntries::belt(Layer layer, double pole_column,
                                                      double belt) const {
    const auto* entries = column(layer, pole_column);
    if (entries == nullptr) return {};
    const auto in_belt = [belt](const SlotNumberWritten& w) { return w.belt == belt; };
    const auto first = std::find_if(entries->begin(), entries->end(), in_belt);
    const auto end = std::find_if_not(first, entries->end(), in_belt);
    return {entries->data() + (first - entries->begin()), static_cast<std::size_t>(end - first)};
}

void SchemeRecord::drawn(const RecordEntry& entry) {
    if (const auto* written = std::get_if<SlotNumberWritten>(&entry)) {
        tables_.add(*written);
        entries_.push_back(entry);
        return;
    }
    if (const auto* path = std::get_if<PathPartDrawn>(&entry)) {
        PathPartDrawn resolved = *path;
        resolved.from.slot = slot_at(resolved.from.place);
        resolved.to.slot = slot_at(resolved.to.place);
        entries_.emplace_back(std::move(resolved));
        return;
    }
    entries_.push_back(entry);
}

std::optional<double> SchemeRecord::slot_at(const TablePlace& place) const {
    const SlotNumberWritten* written = tables_.at(place);
    if (written == nullptr) return std::nullopt;
    return written->slot;
}

}  // namespace lapscheme
