// A path end is resolved when it is recorded, against the tables as they stand then: the
// walk only ever reaches entries that the tables already show.
#include "scheme/scheme_record.h"

namespace lapscheme {

namespace {

std::tuple<int, double, double> key_of(const TablePlace& place) {
    return {static_cast<int>(place.layer), place.pole_column, place.table_row};
}

}  // namespace

void SchemeRecord::drawn(const RecordEntry& entry) {
    if (const auto* written = std::get_if<SlotNumberWritten>(&entry)) {
        slot_at_place_.emplace(key_of(written->place), written->slot);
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
    const auto found = slot_at_place_.find(key_of(place));
    if (found == slot_at_place_.end()) return std::nullopt;
    return found->second;
}

}  // namespace lapscheme
