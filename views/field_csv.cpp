/*
 * Writes the field as CSV text: one row per slot with a(k) and F(k), and one row per order of the
 * spectrum. Every number has six decimals through fixed_decimals. The spectrum's first column is
 * named by whether the orders are electrical, and a field without slots gets the header line only.
 */
#include "views/field_csv.h"

#include "views/decimal_text.h"

namespace lapscheme::views {

namespace {

// The CSV spectrum holds 49 orders, more than the 25 that field_look::orders gives the plots.
constexpr int spectrum_orders = 49;

// Six decimals, without the minus sign of a value that rounds to zero.
std::string csv_number(double value) { return fixed_decimals(value, 6); }

}  // namespace

std::string field_table_csv(const Field& field) {
    std::string csv = "slot,ampere_conductors,mmf\n";
    for (std::size_t k = 0; k < field.slots.size(); ++k) {
        csv += std::to_string(k + 1) + "," + csv_number(field.slots[k].ampere_conductors) + "," +
               csv_number(field.slots[k].mmf) + "\n";
    }
    return csv;
}

std::string spectrum_csv(const WindingModel& model, const Field& field) {
    std::string csv = electrical_orders(model) ? "order" : "mechanical_order";
    csv += ",amplitude,relative_amplitude\n";
    if (field.slots.empty()) return csv;
    for (const SpectrumRow& row : field_spectrum(model, field, spectrum_orders)) {
        csv += std::to_string(row.order) + "," + csv_number(row.amplitude) + "," +
               csv_number(row.relative) + "\n";
    }
    return csv;
}

}  // namespace lapscheme::views
