// The pixels a line or a circle outline sets on the 640 by 480 surface, as pure functions of
// their arguments, so that every figure of the winding scheme (slot primes, conductor symbols,
// phase paths, arrows) can be checked and measured without a surface.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numbers>

namespace lapscheme {

namespace raster_detail {

inline constexpr std::int64_t last_x = 639;
inline constexpr std::int64_t last_y = 479;

// Rounded end points are held within this range so that every later difference stays exact
// in both integer and double form; only end points further out than that, and infinities, bend
// their line.
inline constexpr double coordinate_limit = 0x1p52;

struct Point {
    std::int64_t x;
    std::int64_t y;
    bool operator==(const Point&) const = default;
};

inline bool off_surface(Point p) { return p.x < 0 || p.x > last_x || p.y < 0 || p.y > last_y; }

inline bool beyond_same_edge(Point a, Point b) {
    return (a.x < 0 && b.x < 0) || (a.x > last_x && b.x > last_x) || (a.y < 0 && b.y < 0) ||
           (a.y > last_y && b.y > last_y);
}

// Nearest integer, ties to even (the rounding mode the program never changes).
inline std::int64_t round_end(float value) {
    const double rounded = std::nearbyint(static_cast<double>(value));
    return static_cast<std::int64_t>(std::clamp(rounded, -coordinate_limit, coordinate_limit));
}

// numerator / |denominator|, an infinity of the numerator's sign when the line does not move
// along the other axis.
inline double step_ratio(std::int64_t numerator, std::int64_t denominator) {
    if (denominator == 0) {
        if (numerator == 0) return std::numeric_limits<double>::quiet_NaN();
        return numerator > 0 ? std::numeric_limits<double>::infinity()
                             : -std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(numerator) / static_cast<double>(std::abs(denominator));
}

// The crossing coordinate through single precision, ties to even; false when the unrounded
// crossing misses the edge's range 0..last (a line passing less than half a pixel beyond a
// corner enters through the other edge).
inline bool round_crossing(double crossing, std::int64_t last, std::int64_t& rounded) {
    if (!(crossing >= 0 && crossing <= static_cast<double>(last))) return false;
    rounded = static_cast<std::int64_t>(
        std::nearbyint(static_cast<double>(static_cast<float>(crossing))));
    return true;
}

// Moves an off-surface point `from` to where the line towards `to` enters the surface, trying
// the right, left, top and bottom edges in turn; false when the line never enters it.
inline bool move_onto_surface(Point& from, Point to) {
    const double hx = step_ratio(to.x - from.x, to.y - from.y);
    const double hy = step_ratio(to.y - from.y, to.x - from.x);
    const auto fx = static_cast<double>(from.x);
    const auto fy = static_cast<double>(from.y);
    std::int64_t rounded = 0;
    if (from.x > last_x && hx < 0 &&
        round_crossing(fy + (fx - static_cast<double>(last_x)) * hy, last_y, rounded)) {
        from = {last_x, rounded};
        return true;
    }
    if (from.x < 0 && hx > 0 && round_crossing(fy + (0 - fx) * hy, last_y, rounded)) {
        from = {0, rounded};
        return true;
    }
    if (from.y < 0 && hy > 0 && round_crossing(fx + (0 - fy) * hx, last_x, rounded)) {
        from = {rounded, 0};
        return true;
    }
    if (from.y > last_y && hy < 0 &&
        round_crossing(fx + (fy - static_cast<double>(last_y)) * hx, last_x, rounded)) {
        from = {rounded, last_y};
        return true;
    }
    return false;
}

// Halves away from zero, for the minor coordinate of a line (always near the surface here).
inline int round_half_away(float value) {
    const auto wide = static_cast<double>(value);
    return static_cast<int>(wide >= 0 ? wide + 0.5 : wide - 0.5);
}

// trunc without a library call; from 2^52 on every double is a whole number already.
inline double whole_part(double value) {
    return std::fabs(value) < 0x1p52 ? static_cast<double>(static_cast<std::int64_t>(value))
                                     : value;
}

// Every outline point lies within this many pixels of its exact place on the circle: half a
// pixel from rounding the centre, half a pixel in each axis from the offsets, plus the drift of
// the repeated rotation (about 2e-10 of the radius after max_quarter_steps steps; 1e-8 allowed).
inline double outline_tolerance(double radius) { return 2.0 + radius * 1e-8; }

// True when every surface pixel lies inside the circle by more than the tolerance (the disc is
// convex, so it is enough that the four corners do): then no outline point can be on the
// surface, however large the radius.
inline bool surface_inside_circle(double x, double y, double radius) {
    const double inner = radius - outline_tolerance(radius);
    if (inner <= 0) return false;
    const double inner_squared = inner * inner;
    const auto inside = [&](double corner_x, double corner_y) {
        const double dx = corner_x - x;
        const double dy = corner_y - y;
        return dx * dx + dy * dy < inner_squared;  // an overflow to infinity says "not inside"
    };
    const auto right = static_cast<double>(last_x);
    const auto bottom = static_cast<double>(last_y);
    return inside(0, 0) && inside(right, 0) && inside(0, bottom) && inside(right, bottom);
}

// A quarter turn takes about 1.57 steps per pixel of radius, so a typed radius of 1e12 would
// walk for hours. The cap bounds every walk (a few tens of milliseconds) and is reached only by
// radii beyond 2.6 million pixels, far beyond the few pixels of a conductor circle; such an
// outline is then drawn in wider steps. Its arithmetic stays in double, so it is never undefined.
inline constexpr std::int64_t max_quarter_steps = std::int64_t{1} << 22;

}  // namespace raster_detail

// Calls plot(x, y) for every pixel the line from (x1, y1) to (x2, y2) sets, both end points
// included, x in 0..639 and y in 0..479, in drawing order from the start point. Bit 15 of style
// decides the first pixel, then bit 14 and so on, wrapping after bit 0; the part of the line
// clipped away at the start uses up its share of the pattern. A NaN coordinate draws nothing.
template <class Plot>
void raster_line(float x1, float y1, float x2, float y2, std::uint16_t style, Plot&& plot) {
    using namespace raster_detail;
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
    Point start{round_end(x1), round_end(y1)};
    Point end{round_end(x2), round_end(y2)};

    std::int64_t skip = 0;
    if (off_surface(start)) {
        if (start == end || beyond_same_edge(start, end)) return;
        const Point old_start = start;
        if (!move_onto_surface(start, end)) return;
        skip = std::max(std::abs(start.x - old_start.x), std::abs(start.y - old_start.y));
    }
    if (off_surface(end) && !move_onto_surface(end, start)) return;

    std::uint32_t pattern =
        std::rotl(static_cast<std::uint32_t>(style) * 65537u, static_cast<int>(skip % 16));
    const auto on_surface = [](int x, int y) {
        return x >= 0 && x <= last_x && y >= 0 && y <= last_y;
    };

    // Both points are on the surface now, so the walks are at most 640 pixels long.
    const auto lx = static_cast<int>(std::abs(end.x - start.x));
    const auto ly = static_cast<int>(std::abs(end.y - start.y));
    if (ly < lx) {
        const float m = static_cast<float>(end.y - start.y) / static_cast<float>(lx);
        const int sx = end.x < start.x ? -1 : 1;
        float yf = static_cast<float>(start.y);
        auto x = static_cast<int>(start.x);
        for (int i = 0; i <= lx; ++i) {
            const int y = round_half_away(yf);
            pattern = std::rotl(pattern, 1);
            if ((pattern & 1u) != 0 && on_surface(x, y)) plot(x, y);
            x += sx;
            yf = yf + m;
        }
    } else {
        const float m =
            ly > 0 ? static_cast<float>(end.x - start.x) / static_cast<float>(ly) : 0.0f;
        const int sy = end.y < start.y ? -1 : 1;
        float xf = static_cast<float>(start.x);
        auto y = static_cast<int>(start.y);
        for (int i = 0; i <= ly; ++i) {
            const int x = round_half_away(xf);
            pattern = std::rotl(pattern, 1);
            if ((pattern & 1u) != 0 && on_surface(x, y)) plot(x, y);
            y += sy;
            xf = xf + m;
        }
    }
}

// Calls plot(x, y) for every pixel of the outline of the circle of the given radius around
// (x, y) that lies on the surface, in drawing order: each point of one quarter, mirrored into
// the four quarters (a pixel may come more than once). Radius 0 sets the centre alone; a
// non-finite centre or radius draws nothing.
template <class Plot>
void raster_circle(double x, double y, double radius, Plot&& plot) {
    using namespace raster_detail;
    const double r = std::fabs((x + radius) - x);
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r)) return;
    if (0 > x + r + 0.5 || 0 > y + r + 0.5 || x - r - 0.5 > 639 || y - r - 0.5 > 479) return;
    if (surface_inside_circle(x, y, r)) return;

    // Centre and offsets stay in double: they are whole numbers, exact far beyond the surface,
    // and only pixels found on the surface are converted to int.
    const double cx = x >= 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5);
    const double cy = y >= 0 ? std::trunc(y + 0.5) : std::trunc(y - 0.5);
    const auto plot_on_surface = [&](double px, double py) {
        if (px >= 0 && px <= 639 && py >= 0 && py <= 479) {
            plot(static_cast<int>(px), static_cast<int>(py));
        }
    };
    const auto plot_four = [&](double dx, double dy) {
        plot_on_surface(cx + dx, cy + dy);
        plot_on_surface(cx - dx, cy + dy);
        plot_on_surface(cx - dx, cy - dy);
        plot_on_surface(cx + dx, cy - dy);
    };

    const double quarter_steps = std::trunc(r * 2 * std::numbers::pi / 4 + 0.5);
    const std::int64_t n = quarter_steps < static_cast<double>(max_quarter_steps)
                               ? static_cast<std::int64_t>(quarter_steps)
                               : max_quarter_steps;
    // With n = 0 the walk has the one point of i = 0 and never turns.
    const double a = n > 0 ? (std::numbers::pi / 2) / static_cast<double>(n) : 0.0;
    const double cos_a = std::cos(a);
    const double sin_a = std::sin(a);

    double c = 1.0;
    double s = 0.0;
    double last_dx = whole_part(c * r + 0.5);
    double last_dy = whole_part(s * r - 0.5);
    double held_dx = last_dx;
    double held_dy = last_dy;
    plot_four(last_dx, last_dy);
    for (std::int64_t i = 1; i <= n; ++i) {
        const double next_c = c * cos_a + s * sin_a;
        s = s * cos_a - c * sin_a;
        c = next_c;
        const double dx = whole_part(c * r + 0.5);
        const double dy = whole_part(s * r - 0.5);
        // A candidate next to the last plotted point only replaces the held one: this keeps
        // the outline one pixel thin.
        if (std::fabs(dx - last_dx) > 1 || std::fabs(dy - last_dy) > 1) {
            plot_four(held_dx, held_dy);
            last_dx = held_dx;
            last_dy = held_dy;
        }
        held_dx = dx;
        held_dy = dy;
    }
    plot_four(held_dx, held_dy);
}

}  // namespace lapscheme
