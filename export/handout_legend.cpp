#include "export/handout_legend.h"

#include <array>
#include <numbers>
#include <string>
#include <vector>

#include "export/views_drawing.h"

namespace lapscheme::render {

namespace {

// The screen's colors of the marks: phase U's (white on the screen, black on paper), and
// the belts of V and W.
constexpr int legend_u_color = 15;
constexpr int legend_v_color = 12;
constexpr int legend_w_color = 9;
constexpr double legend_mark_width = 40;  // points left of each entry's words

// The marks in screen pixels around (0, 0), the context scaled to the scheme's size.
void mark_circle(cairo_t* cr, double x, double y, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * std::numbers::pi);
    cairo_stroke(cr);
}
void mark_line(cairo_t* cr, double x1, double y1, double x2, double y2, bool dashed = false) {
    // The phase paths' dashes, about four pixels on and four off.
    const double dashes[] = {4, 4};
    cairo_set_dash(cr, dashes, dashed ? 2 : 0, 0);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}
void arrow_head(cairo_t* cr, double x, double y, double dx, double dy) {
    // The barbs of a coil group's arrow, three pixels back from its tip on each side.
    mark_line(cr, x - 3 * dx + 3 * dy, y - 3 * dy - 3 * dx, x, y);
    mark_line(cr, x - 3 * dx - 3 * dy, y - 3 * dy + 3 * dx, x, y);
}
// Text on the screen's cells: the baseline 4 pixels below the mark's middle.
void cells(cairo_t* cr, double x, const char* text) {
    choose_cell_font(cr);
    cairo_move_to(cr, x, 4);
    cairo_show_text(cr, text);
    cairo_new_path(cr);
}

struct Entry {
    void (*mark)(cairo_t*);
    int color;
    const char* words;
};

// As many as the layout makes room for.
const std::array<Entry, handout_legend_entries>& entries() {
    static const std::array<Entry, handout_legend_entries> table = {{
        // The conductor pattern's symbols: a circle of radius 5 with a cross or a dot.
        {[](cairo_t* cr) {
             mark_circle(cr, 0, 0, 5);
             mark_line(cr, -2, -2, 2, 2);
             mark_line(cr, -2, 2, 2, -2);
         },
         legend_u_color, "\u2297 current into the page"},
        {[](cairo_t* cr) {
             mark_circle(cr, 0, 0, 5);
             mark_circle(cr, 0, 0, 1);
         },
         legend_u_color, "\u2299 current out of the page"},
        // A bottom-layer number with the prime stroke the slot tables draw after it.
        {[](cairo_t* cr) {
             cells(cr, -16, "10");
             mark_line(cr, 2, -2, 4, -5);
         },
         legend_u_color, "10\u2032 bottom layer, 10 top layer"},
        {[](cairo_t* cr) { cells(cr, -16, "U1"); }, legend_u_color,
         "terminals: a phase's start, end"},
        // U's first coil group, coil by coil, dashed, its last coil with an arrow tip.
        {[](cairo_t* cr) {
             mark_line(cr, -18, -4, -6, -4, true);
             mark_line(cr, -6, -4, 6, 4, true);
             mark_line(cr, 6, 4, 18, 4, true);
             arrow_head(cr, 18, 4, 1, 0);
         },
         legend_u_color, "first coil group, coil by coil"},
        {[](cairo_t* cr) {
             mark_line(cr, -16, -6, 14, 6);
             arrow_head(cr, 14, 6, 0.93, 0.37);
         },
         legend_u_color, "arrow: a coil group, first to last"},
        {[](cairo_t* cr) {
             cells(cr, -4, "1");
             mark_circle(cr, 0, 0, 15 * 0.6);
         },
         legend_u_color, "circle: a slot the path reaches"},
        // An end connection: dashed to its bend, a small circle there, solid on.
        {[](cairo_t* cr) {
             mark_line(cr, -18, -5, 0, 3, true);
             mark_circle(cr, 0, 3, 2);
             mark_line(cr, 0, 3, 18, -5);
         },
         legend_u_color, "end connection and its bend"},
        {nullptr, legend_u_color, "phase U: black"},
        {nullptr, legend_v_color, "phase V: red"},
        {nullptr, legend_w_color, "phase W: blue"},
        {nullptr, 0, "row 3: y1 = y, z = \u03C4, m = q"},
    }};
    return table;
}

}  // namespace

void choose_cell_font(cairo_t* cr) {
    cairo_select_font_face(cr, views_font_family, CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    // DejaVu Sans Mono advances 0.602 of its size: one 8-pixel text cell a character.
    cairo_set_font_size(cr, 8 / 0.602);
}

void choose_prose_font(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, handout_font_family, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

void show_text_at(cairo_t* cr, double x, double y, const std::string& text) {
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
    cairo_new_path(cr);
}

void draw_legend(cairo_t* cr, const LegendLayout& legend, double mark_scale, const Inks& inks) {
    const PageBox& box = legend.box;
    cairo_save(cr);
    cairo_select_font_face(cr, handout_font_family, CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, handout_heading_pt);
    set_ink_of(cr, inks, legend_u_color);
    cairo_move_to(cr, box.left, box.top + handout_heading_pt);
    cairo_show_text(cr, "Legend");
    const double column_width = box.width / legend.columns;
    const double row_height = legend_row_height;
    int index = 0;
    for (const Entry& entry : entries()) {
        const int column = index / legend.rows;
        const int row = index % legend.rows;
        ++index;
        const double left = box.left + column_width * column;
        const double middle = box.top + legend_heading_height + row_height * (row + 0.5);
        cairo_save(cr);
        cairo_translate(cr, left + legend_mark_width / 2, middle);
        if (entry.mark != nullptr) {
            cairo_scale(cr, mark_scale, mark_scale);
            cairo_set_line_width(cr, 1);
            set_ink_of(cr, inks, entry.color);
            entry.mark(cr);
        } else if (entry.color != 0) {
            // A phase belt: a bar of its color, its letter beside it in words.
            set_ink_of(cr, inks, entry.color);
            cairo_rectangle(cr, -legend_mark_width / 2 + 4, -3, legend_mark_width - 12, 6);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        cairo_select_font_face(cr, handout_font_family, CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, handout_text_pt);
        set_ink_of(cr, inks,
                   entry.color != 0 && entry.mark == nullptr ? entry.color : legend_u_color);
        const double words_left = entry.color == 0 ? left + 4 : left + legend_mark_width;
        cairo_move_to(cr, words_left, middle + handout_text_pt * 0.35);
        cairo_show_text(cr, entry.words);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

}  // namespace lapscheme::render
