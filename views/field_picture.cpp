// Layout on 640 by 480: the slot currents on top, the staircase in the middle, the spectrum
// at the bottom, each over the same width. Slot k stands at the middle of its k-th part of
// the width; the staircase steps there, as F(k) holds from slot k to slot k + 1.
#include "views/field_picture.h"

#include <algorithm>
#include <cmath>

#include "views/decimal_text.h"
#include "views/field_look.h"
#include "views/field_words.h"

namespace lapscheme::views {

namespace {
// Apart from the star's helpers, which share a unity build with these.
namespace field_drawing {

using field_look::axis_overhang;
using field_look::bar_share;
using field_look::fundamental_color;
using field_look::grid_color;
using field_look::grid_width;
using field_look::harmonic_color;
using field_look::heading_color;
using field_look::level_width;
using field_look::mark_color;
using field_look::mark_share;
using field_look::mark_shown;
using field_look::mark_width;
using field_look::problem_color;
using field_look::spectrum_bar_share;
using field_look::spectrum_cut;
using field_look::spectrum_levels;
using field_look::spectrum_top;
using field_look::staircase_width;
using field_look::text_color;
using field_look::wave_color;
using field_look::wave_pieces;
using field_look::wave_width;
using field_look::widest_bar;

// The plots span x from 48 to 624 on the 640-wide picture. The width of 576 is shared evenly among
// the slots and among the spectrum's orders.
constexpr double left = 48;
constexpr double right = 624;
constexpr double width = right - left;

// Zero lines and half heights in y. A value equal to its scale reaches bars_half or stairs_half
// from its zero line. y grows downward, so positive values are drawn by subtracting.
constexpr double bars_zero = 86;
constexpr double bars_half = 32;
constexpr double stairs_zero = 224;
constexpr double stairs_half = 54;
constexpr double staircase_heading_y = 152;
// spectrum_base is the zero level. A relative amplitude equal to spectrum_top (0.25) reaches
// spectrum_height above it.
constexpr double spectrum_base = 444;
constexpr double spectrum_height = 124;

LineShape line(double x1, double y1, double x2, double y2, int color, double line_width,
               bool dashed = false, ShapeRole role = {}) {
    return LineShape{x1, y1, x2, y2, color, line_width, dashed, std::move(role)};
}

// The middle of a slot's part. With 12 slots each part is 48 wide, so slot 1 stands at 72 and slot
// 12 at 600.
double slot_x(double slot, double slots) { return left + (slot - 0.5) * width / slots; }

// Slot labels for at most about 24 of them.
bool labelled(int slot, int slots) {
    // The step is the slot count over 24, rounded up. 24 slots label every slot; 36 give a step of
    // 2 and label 1, 3, 5 and so on; 60 give a step of 3.
    const int step = std::max(1, (slots + 23) / 24);
    return (slot - 1) % step == 0;
}

// Writes the heading with ωt, then Z, p' and the pitch at the right, then the three currents. The
// currents are computed from field.wt_deg, which field_at has already wrapped into 0 to 360.
void add_title(std::vector<Shape>& shapes, const WindingModel& model, const Field& field) {
    shapes.push_back(text_at(12, 18, "Field at \u03C9t = " + plain_number(field.wt_deg) + "\u00B0",
                             heading_color, 13, TextAnchor::start, true));
    const std::string pitch = model.short_pitch ? "coil pitch " + plain_number(model.coil_span) +
                                                      " of " + plain_number(model.pole_pitch)
                                                : "full pitch";
    shapes.push_back(text_at(628, 40,
                             "Z = " + plain_number(model.slot_count) +
                                 ", p' = " + plain_number(model.pole_count) + ", " + pitch,
                             text_color, 9, TextAnchor::end));
    // The currents side by side, each a text of its own at a fixed place.
    const auto i = phase_currents(field.wt_deg);
    for (const Phase phase : {Phase::u, Phase::v, Phase::w}) {
        // The currents stand at x = 430, 500 and 570. Each carries a phase-current role with its
        // letter.
        TextShape current = text_at(
            430 + 70 * static_cast<double>(index_of(phase)), 18,
            std::string("i_") + letter_of(phase) + " = " + fixed_decimals(i[index_of(phase)], 3),
            color_of_phase(phase), 9);
        current.role = {"phase-current", {{"phase", std::string(1, letter_of(phase))}}};
        shapes.push_back(std::move(current));
    }
}

// The bar width is 0.7 of a slot's part, capped at 14. 36 slots give 0.7 · 576 / 36 = 11.2, while
// 12 slots give 33.6, capped to 14. Each bar is a line whose stroke width is its width.
void add_slot_bars(std::vector<Shape>& shapes, const Field& field, const FieldScales& scales) {
    const double slots = static_cast<double>(field.slots.size());
    shapes.push_back(text_at(12, 40, "Slot currents a(k): sign \u00D7 phase current, both layers",
                             heading_color, 11, TextAnchor::start, true));
    shapes.push_back(line(left, bars_zero, right, bars_zero, grid_color, grid_width));
    shapes.push_back(GroupStart{{"slot-currents", {}}});
    const double bar_width = std::min(widest_bar, bar_share * width / slots);
    for (std::size_t k = 0; k < field.slots.size(); ++k) {
        const SlotField& s = field.slots[k];
        const double slot = static_cast<double>(k + 1);
        const int count = static_cast<int>(std::count(s.phases.begin(), s.phases.end(), true));
        // Every phase's part of a slot reaches the same height, the slot's total a(k) over the
        // largest over a period. A bar therefore stays within bars_half of the zero line.
        const double top = bars_zero - s.ampere_conductors / scales.ampere_conductors * bars_half;
        if (count > 0) {
            // Each phase in the slot colors its part of the bar, side by side.
            const double part = bar_width / count;
            // x starts at the middle of the leftmost part. A slot with U and W gets two lines,
            // each half the bar's width.
            double x = slot_x(slot, slots) - bar_width / 2 + part / 2;
            std::string phases;
            for (const Phase phase : {Phase::u, Phase::v, Phase::w}) {
                if (s.phases[index_of(phase)]) phases += letter_of(phase);
            }
            for (const Phase phase : {Phase::u, Phase::v, Phase::w}) {
                if (!s.phases[index_of(phase)]) continue;
                shapes.push_back(line(x, bars_zero, x, top, color_of_phase(phase), part, false,
                                      {"slot-current",
                                       {{"slot", plain_number(slot)},
                                        {"phases", phases},
                                        {"value", fixed_decimals(s.ampere_conductors, 6)}}}));
                x += part;
            }
        }
        // Labels stand 12 below the bars' lowest reach, at bars_zero + bars_half + 12 = 130.
        const int whole_slots = static_cast<int>(slots);
        if (labelled(static_cast<int>(slot), whole_slots)) {
            shapes.push_back(text_at(slot_x(slot, slots), bars_zero + bars_half + 12,
                                     plain_number(slot), text_color, 8, TextAnchor::middle));
        }
    }
    shapes.push_back(GroupEnd{});
}

// The phase axes are drawn even with no current, from the conductors as assigned. The staircase,
// the working wave and its peaks follow only for a field with current.
void add_staircase(std::vector<Shape>& shapes, const WindingModel& model, const Field& field,
                   const FieldScales& scales, int working_order) {
    const double slots = static_cast<double>(field.slots.size());
    shapes.push_back(text_at(12, staircase_heading_y,
                             "MMF F(k), its working wave and the phase axes", heading_color, 11,
                             TextAnchor::start, true));
    shapes.push_back(line(left, stairs_zero, right, stairs_zero, grid_color, grid_width));
    const auto y_of = [&](double mmf) { return stairs_zero - mmf / scales.mmf * stairs_half; };

    // The phase axes: where each phase's own wave peaks with a positive current.
    for (const Phase phase : {Phase::u, Phase::v, Phase::w}) {
        const auto axis = phase_axis_deg(model, phase, FieldSides::as_assigned);
        if (!axis) continue;
        for (const double at : places_over_turn(*axis, working_order)) {
            // Places are mechanical degrees from slot 1's middle, and 360° spans the whole width,
            // so a place beyond right wraps back by one width. Example with 12 slots: at 350°, x =
            // 72 + 560 = 632, which is drawn at 56.
            const double x = slot_x(1, slots) + at / 360 * width;
            const double shown = x > right ? x - width : x;
            shapes.push_back(line(shown, stairs_zero - stairs_half - axis_overhang, shown,
                                  stairs_zero + stairs_half + axis_overhang, color_of_phase(phase),
                                  grid_width, true,
                                  {"phase-axis", {{"phase", std::string(1, letter_of(phase))}}}));
            shapes.push_back(text_at(shown, stairs_zero - stairs_half - 7,
                                     std::string(1, letter_of(phase)), color_of_phase(phase),
                                     field_staircase_smallest_text, TextAnchor::middle, true));
        }
    }
    if (!field.any_sides) return;

    shapes.push_back(GroupStart{{"staircase", {}}});
    // The staircase starts at left on F(Z), the level that holds from slot Z round to slot 1. It
    // rises or falls to F(k) at each slot's middle and ends at right on F(Z) again.
    double level = field.slots.back().mmf;  // before slot 1, as after the last slot
    double x = left;
    for (std::size_t k = 0; k < field.slots.size(); ++k) {
        const double step_x = slot_x(static_cast<double>(k + 1), slots);
        shapes.push_back(line(x, y_of(level), step_x, y_of(level), heading_color, staircase_width));
        shapes.push_back(line(step_x, y_of(level), step_x, y_of(field.slots[k].mmf), heading_color,
                              staircase_width));
        level = field.slots[k].mmf;
        x = step_x;
    }
    shapes.push_back(line(x, y_of(level), right, y_of(level), heading_color, staircase_width));
    shapes.push_back(GroupEnd{});

    // The amplitude sets the height of the peak dots. Without a peak, the wave's amplitude is
    // below 1e-9 and neither the wave nor its dots are drawn.
    const double amplitude = harmonic_amplitude(field, working_order);
    const auto peak = wave_peak_deg(field, working_order);
    if (!peak) return;
    shapes.push_back(GroupStart{{"working-wave", {{"peak", fixed_decimals(*peak, 6)}}}});
    const std::vector<double> wave = wave_along_slots(field, working_order, wave_pieces);
    // The wave holds wave_pieces + 1 heights. Piece i joins heights i and i + 1 over equal steps
    // of the width, matching the sampling of wave_along_slots.
    for (int i = 0; i < wave_pieces; ++i) {
        const double x1 = left + width * i / wave_pieces;
        const double x2 = left + width * (i + 1) / wave_pieces;
        shapes.push_back(line(x1, y_of(wave[static_cast<std::size_t>(i)]), x2,
                              y_of(wave[static_cast<std::size_t>(i) + 1]), wave_color, wave_width));
    }
    shapes.push_back(GroupEnd{});
    // The dots use the same wrap as the axes, so a peak past right reappears one width to the
    // left.
    for (const double at : places_over_turn(*peak, working_order)) {
        double px = slot_x(1, slots) + at / 360 * width;
        if (px > right) px -= width;
        shapes.push_back(CircleShape{px, y_of(amplitude), 3.5, wave_color, true, {"peak", {}}});
    }
}

// The levels and the order labels are drawn even with no current. Bars, zeros, cut marks and
// factor marks follow only for a field with current.
void add_spectrum(std::vector<Shape>& shapes, const WindingModel& model, const Field& field) {
    const bool electrical = electrical_orders(model);
    shapes.push_back(text_at(12, 298,
                             electrical ? "Spectrum A_\u03BD / A_1, electrical orders \u03BD"
                                        : "Spectrum A_n / largest, mechanical orders n",
                             heading_color, 11, TextAnchor::start, true));
    for (const double value : spectrum_levels) {
        const double y = spectrum_base - value / spectrum_top * spectrum_height;
        shapes.push_back(line(left, y, right, y, grid_color, level_width, true));
        shapes.push_back(
            text_at(left - 4, y + 3, fixed_decimals(value, 2), text_color, 8, TextAnchor::end));
    }
    shapes.push_back(line(left, spectrum_base, right, spectrum_base, grid_color, grid_width));
    const double slot_width = width / field_picture_orders;
    const std::vector<SpectrumRow> rows = field_spectrum(model, field, field_picture_orders);
    shapes.push_back(GroupStart{{"spectrum", {}}});
    for (const SpectrumRow& row : rows) {
        const double x = left + (row.order - 0.5) * slot_width;
        shapes.push_back(text_at(x, spectrum_base + 12, std::to_string(row.order), text_color, 8,
                                 TextAnchor::middle));
        if (!field.any_sides) continue;
        // Bars are clipped at spectrum_cut, 0.27. A fundamental at 1 reaches 444 − 0.27 / 0.25 ·
        // 124 ≈ 310.1, just above the frame's top at 320.
        const double shown = std::min(row.relative, spectrum_cut);
        const double bar_top = spectrum_base - shown / spectrum_top * spectrum_height;
        const int color = row.order == 1 && electrical ? fundamental_color : harmonic_color;
        // A relative amplitude of at most 1e-6 gets no bar. A 0 is written in its place only where
        // cancelled_order holds.
        if (row.relative > 1e-6) {
            shapes.push_back(line(x, spectrum_base, x, bar_top, color,
                                  slot_width * spectrum_bar_share, false,
                                  {"spectrum-bar",
                                   {{"order", std::to_string(row.order)},
                                    {"relative", fixed_decimals(row.relative, 6)}}}));
        } else if (cancelled_order(model, row)) {
            shapes.push_back(text_at(x, spectrum_base - 3, "0", text_color, 8, TextAnchor::middle));
        }
        // A short slanted stroke in index 0 marks the cut. The true relative amplitude is written
        // above it with two decimals.
        if (row.relative > spectrum_cut) {
            // Cut above the frame: its height is written over it.
            shapes.push_back(
                line(x - slot_width * 0.35, bar_top + 4, x + slot_width * 0.35, bar_top, 0, 2.5));
            shapes.push_back(text_at(x, bar_top - 3, fixed_decimals(row.relative, 2), text_color, 8,
                                     TextAnchor::middle));
        }
        // The mark is drawn at the predicted relative height, and only where mark_shown puts it
        // inside the frame.
        if (const auto mark = factor_mark(model, row.order); mark && mark_shown(*mark)) {
            const double y = spectrum_base - *mark / spectrum_top * spectrum_height;
            const double half = slot_width * mark_share / 2;
            shapes.push_back(line(
                x - half, y, x + half, y, mark_color, mark_width, false,
                {"factor-mark",
                 {{"order", std::to_string(row.order)}, {"value", fixed_decimals(*mark, 6)}}}));
        }
    }
    shapes.push_back(GroupEnd{});
    shapes.push_back(text_at(left, 472,
                             electrical ? "bars: the staircase's A_\u03BD / A_1;  marks: "
                                          "|k_w,\u03BD| / (\u03BD |k_w,1|)"
                                        : "bars: the staircase's A_n over the largest",
                             text_color, 9));
}

// The size is set first, so a picture from a model that is not entered is empty apart from it. The
// balance problem is shown before any check on slots. The scales are taken for the same working
// order as the wave.
Picture picture_of(const WindingModel& model, double wt_deg, FieldSides sides) {
    Picture picture;
    picture.width = field_picture_width;
    picture.height = field_picture_height;
    if (!model.entered) return picture;
    picture.title = field_title(model);
    const Field field = field_at(model, wt_deg, sides);
    picture.description = field_words(model, field, field_picture_orders);
    add_title(picture.shapes, model, field);
    if (!model.balance_problem.empty()) {
        TextShape problem = text_at(12, 30, model.balance_problem, problem_color, 8);
        problem.role = {"problem", {}};
        picture.shapes.push_back(std::move(problem));
    }
    if (field.slots.empty()) return picture;
    const int working_order = working_order_of(model, field, field_picture_orders);
    const FieldScales scales = field_scales(model, working_order);
    add_slot_bars(picture.shapes, field, scales);
    // The message depends on which sides are counted, as_assigned or drawn_so_far.
    if (!field.any_sides) {
        TextShape why = text_at(320, bars_zero - 6,
                                sides == FieldSides::drawn_so_far
                                    ? "No coil side carries current yet: the field counts the "
                                      "coil sides the phase paths join."
                                    : "No conductor has a phase and a current direction yet.",
                                text_color, 10, TextAnchor::middle);
        why.role = {"field-empty", {}};
        picture.shapes.push_back(std::move(why));
    }
    add_staircase(picture.shapes, model, field, scales, working_order);
    add_spectrum(picture.shapes, model, field);
    return picture;
}

}  // namespace field_drawing
}  // namespace

Picture field_picture(const WindingModel& model, double wt_deg, FieldSides sides) {
    return field_drawing::picture_of(model, wt_deg, sides);
}

// From above the heading's capitals to below the ends of the phase axes.
PicturePart field_staircase_part() {
    using namespace field_drawing;
    // From 12 above the heading's baseline (140) to 8 below the staircase's lower half height
    // (286). That leaves room for the axes' overhang of 4.
    return {staircase_heading_y - 12, stairs_zero + stairs_half + 8};
}

}  // namespace lapscheme::views
