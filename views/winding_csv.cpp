/*
 * Writes the factor table and the conductor table as CSV text: a header line that is always
 * present, then one newline-ended line per row.
 */
#include "views/winding_csv.h"

#include <algorithm>
#include <vector>

#include "views/decimal_text.h"
#include "views/winding_factors.h"

namespace lapscheme::views {

namespace {

std::string six_decimals(double value) { return fixed_decimals(value, 6); }

}  // namespace

std::string factors_csv(const WindingModel& model) {
    std::string csv = "order,distribution_factor,pitch_factor,winding_factor\n";
    for (const FactorRow& row : winding_factors(model)) {
        csv += std::to_string(row.order) + "," + six_decimals(row.distribution) + "," +
               six_decimals(row.pitch) + "," + six_decimals(row.winding) + "\n";
    }
    return csv;
}

std::string winding_table_csv(const WindingModel& model) {
    std::vector<const Conductor*> rows;
    for (const Conductor& c : model.conductors) {
        if (c.phase && c.sign != 0) rows.push_back(&c);
    }
    // A stable sort by slot, then top before bottom; the comparator is true only for top against
    // bottom, so entries with equal slot and layer keep their order in the model.
    std::stable_sort(rows.begin(), rows.end(), [](const Conductor* a, const Conductor* b) {
        if (a->slot != b->slot) return a->slot < b->slot;
        return a->layer == Layer::top && b->layer == Layer::bottom;
    });
    std::string csv = "slot,layer,phase,sign\n";
    for (const Conductor* c : rows) {
        csv += plain_number(c->slot) + "," + (c->layer == Layer::top ? "top" : "bottom") + "," +
               letter_of(*c->phase) + "," + (c->sign > 0 ? "+1" : "-1") + "\n";
    }
    return csv;
}

}  // namespace lapscheme::views
