// A record of every operation that changes the screen's pixels, in the order the run makes
// them: lines and circles as the program asked for them, text cells with their character
// and color, clears, scrolls, and the number entry's cursor and restore. The surface keeps
// only the pixels that result; an exported vector picture is drawn from this record instead.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

namespace lapscheme {

// draw_line's arguments, with the color and the 16-bit dash mask it used.
struct LineDrawn {
    float x1;
    float y1;
    float x2;
    float y2;
    int color;
    std::uint16_t style;
    bool operator==(const LineDrawn&) const = default;
};

// draw_circle's arguments, with the color it used.
struct CircleDrawn {
    double x;
    double y;
    double radius;
    int color;
    bool operator==(const CircleDrawn&) const = default;
};

// A character printed into a text cell (row 1..30, column 1..80): its glyph in color, every
// other pixel of the cell in the background color, so whatever lay there is gone.
struct CellPrinted {
    int row;
    int column;
    unsigned char character;
    int color;
    bool operator==(const CellPrinted&) const = default;
};

// A rectangle of pixels filled with one color (open_screen clears the whole screen).
struct AreaCleared {
    int left;
    int top;
    int width;
    int height;
    int color;
    bool operator==(const AreaCleared&) const = default;
};

// A line feed past the bottom of the scroll area: text rows top_row + 1 .. bottom_row move up
// one row (row top_row is lost) and row bottom_row becomes the background color.
struct RowsScrolled {
    int top_row;
    int bottom_row;
    bool operator==(const RowsScrolled&) const = default;
};

// The number entry's cursor: every pixel of the cell exclusive-or color. The entry shows it
// and hides it again by the same operation before it draws anything else.
struct CellInverted {
    int row;
    int column;
    int color;
    bool operator==(const CellInverted&) const = default;
};

// The number entry keeps a copy of the whole screen right after its prompt ...
struct ScreenSaved {
    bool operator==(const ScreenSaved&) const = default;
};

// ... and puts it back to take a refused character or a Backspace away.
struct ScreenRestored {
    bool operator==(const ScreenRestored&) const = default;
};

using DrawingOperation = std::variant<LineDrawn, CircleDrawn, CellPrinted, AreaCleared,
                                      RowsScrolled, CellInverted, ScreenSaved, ScreenRestored>;

// Told of each operation as the screen makes it, after its pixels are written.
class DrawingObserver {
  public:
    virtual ~DrawingObserver() = default;
    virtual void drawn(const DrawingOperation& operation) = 0;
};

// The observer that keeps everything, in order.
class DrawingRecord : public DrawingObserver {
  public:
    void drawn(const DrawingOperation& operation) override { operations_.push_back(operation); }
    const std::vector<DrawingOperation>& operations() const { return operations_; }

  private:
    std::vector<DrawingOperation> operations_;
};

}  // namespace lapscheme
