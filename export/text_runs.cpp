// A stretch of cell shapes ends at the first other shape or at a change of clip: a line
// drawn between two prints must stay between their cells.
#include "export/text_runs.h"

#include <cstddef>
#include <variant>

#include "screen/surface/surface.h"

namespace lapscheme::render {

namespace {

// A text run, or a filled area of exactly one text cell.
bool is_cell_shape(const VectorShape& shape) {
    // A text run counts whatever its length; a filled area counts only at exactly one cell's size.
    if (std::holds_alternative<TextRun>(shape.figure)) return true;
    const auto* area = std::get_if<FilledArea>(&shape.figure);
    return area != nullptr && area->area.right - area->area.left == cell_width &&
           area->area.bottom - area->area.top == cell_height;
}

}  // namespace

std::vector<VectorShape> with_runs_joined(const std::vector<VectorShape>& shapes) {
    std::vector<VectorShape> joined;
    std::size_t i = 0;
    while (i < shapes.size()) {
        // Any other shape is copied in place and ends the stretch before it.
        if (!is_cell_shape(shapes[i])) {
            joined.push_back(shapes[i++]);
            continue;
        }
        std::size_t end = i;
        // The stretch goes on only while the clip equals its first shape's; two shapes with no
        // clip count as equal.
        while (end < shapes.size() && is_cell_shape(shapes[end]) &&
               shapes[end].clip == shapes[i].clip) {
            ++end;
        }
        std::vector<VectorShape> areas;
        std::vector<VectorShape> runs;
        for (std::size_t k = i; k < end; ++k) {
            if (const auto* area = std::get_if<FilledArea>(&shapes[k].figure)) {
                auto* last =
                    areas.empty() ? nullptr : std::get_if<FilledArea>(&areas.back().figure);
                // An area joins only the last rectangle kept: same color, same top and bottom, its
                // left edge on that rectangle's right edge. Cells at columns 1 and 2 of one row in
                // one color become one rectangle two cells wide.
                if (last != nullptr && last->color == area->color &&
                    last->area.top == area->area.top && last->area.bottom == area->area.bottom &&
                    last->area.right == area->area.left) {
                    last->area.right = area->area.right;
                } else {
                    // Any other area starts a new rectangle; earlier ones are never extended
                    // again.
                    areas.push_back(shapes[k]);
                }
            } else {
                const auto& run = std::get<TextRun>(shapes[k].figure);
                auto* last = runs.empty() ? nullptr : std::get_if<TextRun>(&runs.back().figure);
                // A run joins when it starts just after the last run's final cell: a run at column
                // 5 holding "ab" ends at column 6, so one at column 7 joins it.
                if (last != nullptr && last->color == run.color && last->row == run.row &&
                    last->column + static_cast<int>(last->text.size()) == run.column) {
                    last->text += run.text;
                } else {
                    runs.push_back(shapes[k]);
                }
            }
        }
        // The stretch's backgrounds go first, then its text, each in the order they came.
        joined.insert(joined.end(), areas.begin(), areas.end());
        joined.insert(joined.end(), runs.begin(), runs.end());
        i = end;
    }
    return joined;
}

}  // namespace lapscheme::render
