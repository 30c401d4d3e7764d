// Lines and circles with any arguments: infinities, NaN, values far off the surface and
// values a quarter pixel apart near it.
// - Every pixel set lies on the 640 by 480 surface, and draw_line/draw_circle write exactly
//   the pixels the raster gives, in the low four bits of the color.
// - A solid line whose two rounded end points lie on the surface sets both of them.
// - Within a million pixels of the surface, lines and circles set exactly the pixels, in
//   order, that a plain transcription of the line and circle walks gives (clipping with its
//   skipped pattern part, the single-precision minor coordinate, the thinned quarter walk).
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "screen/host/headless_host.h"
#include "screen/raster/raster.h"
#include "screen/services/screen_services.h"

namespace {

using Pixels = std::vector<std::pair<int, int>>;

// Aborting makes the fuzzer record the input as a failing case.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The fuzz input as numbers. A mode bit per number picks raw bits (any float or double) or
// a quarter-pixel value within 8192 of the origin, where the clipping decisions lie.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {
        // The first two bytes are the mode bits, one used by each call to number().
        modes_ = take<std::uint16_t>();
    }
    template <class T>
    T take() {
        T value{};
        // Takes what is left, so a short input leaves the value's trailing bytes zero. Once the
        // input runs out, every value is 0.
        const std::size_t n = std::min(sizeof(T), size_);
        std::memcpy(&value, data_, n);
        data_ += n;
        size_ -= n;
        return value;
    }
    template <class T>
    T number() {
        const bool near = (modes_ & 1u) != 0;
        modes_ >>= 1;
        // Near mode divides a signed 16-bit value by 4, giving -8192 to 8191.75 in quarter steps;
        // 10 gives 2.5.
        if (near) return static_cast<T>(take<std::int16_t>()) / 4;
        return take<T>();
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::uint16_t modes_ = 0;
};

// Inclusive bounds of the 640 by 480 surface.
bool on_surface(long long x, long long y) { return x >= 0 && x <= 639 && y >= 0 && y <= 479; }

// ---- The line walk, step by step -------------------------------------------------------

struct End {
    long long x;
    long long y;
};

// The change along one axis per unit step along the other. A zero denominator gives a signed
// infinity, negative when the numerator is 0 too.
double ratio(long long numerator, long long denominator) {
    if (denominator == 0) {
        return numerator > 0 ? std::numeric_limits<double>::infinity()
                             : -std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(numerator) / static_cast<double>(std::llabs(denominator));
}

// NaN fails the range test. The crossing goes through float before rounding to nearest, so it
// matches the single-precision rounding of the walk.
bool crossing_within(double crossing, long long last, long long& rounded) {
    if (!(crossing >= 0 && crossing <= static_cast<double>(last))) return false;
    rounded =
        static_cast<long long>(std::nearbyint(static_cast<double>(static_cast<float>(crossing))));
    return true;
}

// Moves p, off the surface, to where the line from p towards q crosses into it.
bool enter_surface(End& p, End q) {
    // hx is the x change per unit of y and hy the y change per unit of x. The right, left, top and
    // bottom edges are tried in that order, and the first crossing in range wins. From (700,100)
    // towards (600,200): hx = -1, hy = 1, crossing y = 100 + 61 = 161, so p becomes (639,161).
    const double hx = ratio(q.x - p.x, q.y - p.y);
    const double hy = ratio(q.y - p.y, q.x - p.x);
    const auto px = static_cast<double>(p.x);
    const auto py = static_cast<double>(p.y);
    long long c = 0;
    if (p.x > 639 && hx < 0 && crossing_within(py + (px - 639) * hy, 479, c)) {
        p = {639, c};
    } else if (p.x < 0 && hx > 0 && crossing_within(py + (0 - px) * hy, 479, c)) {
        p = {0, c};
    } else if (p.y < 0 && hy > 0 && crossing_within(px + (0 - py) * hx, 639, c)) {
        p = {c, 0};
    } else if (p.y > 479 && hy < 0 && crossing_within(px + (py - 479) * hx, 639, c)) {
        p = {c, 479};
    } else {
        return false;
    }
    return true;
}

Pixels reference_line(float x1, float y1, float x2, float y2, std::uint16_t style) {
    Pixels pixels;
    // The ends are rounded to the nearest integer with llrint, which breaks ties to even in the
    // default rounding mode.
    End a{std::llrint(x1), std::llrint(y1)};
    End b{std::llrint(x2), std::llrint(y2)};
    long long skip = 0;
    if (!on_surface(a.x, a.y)) {
        // An off-surface start draws nothing if both ends are the same point or lie beyond the
        // same edge.
        if ((a.x == b.x && a.y == b.y) || (a.x < 0 && b.x < 0) || (a.x > 639 && b.x > 639) ||
            (a.y < 0 && b.y < 0) || (a.y > 479 && b.y > 479)) {
            return pixels;
        }
        const End old = a;
        if (!enter_surface(a, b)) return pixels;
        // skip is the number of steps the walk would take to reach the entry point, the larger of
        // the two distances, so the style pattern continues as if those pixels had been walked.
        skip = std::max(std::llabs(a.x - old.x), std::llabs(a.y - old.y));
    }
    if (!on_surface(b.x, b.y) && !enter_surface(b, a)) return pixels;

    // Repeating the 16-bit style in both halves lets any rotation read it cyclically. Each step
    // rotates once before testing bit 0, so the first pixel uses the style's top bit: 0x8000 sets
    // the first of every 16 pixels.
    std::uint32_t pattern = std::rotl(std::uint32_t{style} * 65537u, static_cast<int>(skip % 16));
    const long long lx = std::llabs(b.x - a.x);
    const long long ly = std::llabs(b.y - a.y);
    // Rounds half away from zero, unlike the ends: 2.5 gives 3 and -2.5 gives -3.
    const auto half_away = [](float v) {
        return static_cast<long long>(v >= 0 ? static_cast<double>(v) + 0.5
                                             : static_cast<double>(v) - 0.5);
    };
    // Equal lengths walk along y.
    const bool x_major = ly < lx;
    const long long major_length = x_major ? lx : ly;
    const long long major_step = (x_major ? b.x < a.x : b.y < a.y) ? -1 : 1;
    const float slope = major_length == 0 ? 0.0f
                        : x_major         ? static_cast<float>(b.y - a.y) / static_cast<float>(lx)
                                          : static_cast<float>(b.x - a.x) / static_cast<float>(ly);
    long long major = x_major ? a.x : a.y;
    float minor = static_cast<float>(x_major ? a.y : a.x);
    for (long long i = 0; i <= major_length; ++i) {
        pattern = std::rotl(pattern, 1);
        const long long x = x_major ? major : half_away(minor);
        const long long y = x_major ? half_away(minor) : major;
        // A pixel that rounds off the surface is dropped but still uses its pattern bit.
        if ((pattern & 1u) != 0 && on_surface(x, y))
            pixels.emplace_back(static_cast<int>(x), static_cast<int>(y));
        major += major_step;
        // The minor coordinate grows by a float slope at each step, so rounding error builds up,
        // and the raster must build up the same error.
        minor = minor + slope;
    }
    return pixels;
}

// ---- The circle walk, step by step -----------------------------------------------------

Pixels reference_circle(double x, double y, double radius) {
    Pixels pixels;
    // The centre is rounded half away from zero.
    const double cx = x >= 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5);
    const double cy = y >= 0 ? std::trunc(y + 0.5) : std::trunc(y - 0.5);
    // The radius is taken as (x + radius) - x in double, so a radius that is small against x loses
    // precision; fabs makes a negative radius positive.
    const double r = std::fabs((x + radius) - x);
    // A circle whose box, widened by half a pixel, lies wholly off the surface draws nothing.
    if (0 > x + r + 0.5 || 0 > y + r + 0.5 || x - r - 0.5 > 639 || y - r - 0.5 > 479) return pixels;
    // n is a quarter of the circumference, rounded; the quarter arc is walked in n steps of angle
    // a.
    const auto n = static_cast<long long>(std::trunc(r * 2 * std::numbers::pi / 4 + 0.5));
    const double a = (std::numbers::pi / 2) / static_cast<double>(n);
    const double cos_a = std::cos(a);
    const double sin_a = std::sin(a);
    // Each offset is mirrored into the four quadrants, and every copy on the surface is kept, so
    // points on the axes can appear twice.
    const auto plot = [&](double dx, double dy) {
        for (const auto& [px, py] : {std::pair{cx + dx, cy + dy}, std::pair{cx - dx, cy + dy},
                                     std::pair{cx - dx, cy - dy}, std::pair{cx + dx, cy - dy}}) {
            if (px >= 0 && px <= 639 && py >= 0 && py <= 479) {
                pixels.emplace_back(static_cast<int>(px), static_cast<int>(py));
            }
        }
    };
    double c = 1;
    double s = 0;
    double last_dx = 0, last_dy = 0, held_dx = 0, held_dy = 0;
    // A new point only replaces the held one while it stays within one pixel of the last plotted
    // point. When it moves further, the held point is plotted and becomes the last one, which
    // thins the walk.
    for (long long i = 0; i <= n; ++i) {
        const double dx = std::trunc(c * r + 0.5);
        const double dy = std::trunc(s * r - 0.5);
        if (i == 0) {
            plot(dx, dy);
            last_dx = held_dx = dx;
            last_dy = held_dy = dy;
        } else if (std::fabs(dx - last_dx) <= 1 && std::fabs(dy - last_dy) <= 1) {
            held_dx = dx;
            held_dy = dy;
        } else {
            plot(held_dx, held_dy);
            last_dx = held_dx;
            last_dy = held_dy;
            held_dx = dx;
            held_dy = dy;
        }
        // Rotates (c, s) by the angle a with a double-precision recurrence, whose rounding builds
        // up over the steps.
        const double next_c = c * cos_a + s * sin_a;
        s = s * cos_a - c * sin_a;
        c = next_c;
    }
    // The last held point is always plotted.
    plot(held_dx, held_dy);
    return pixels;
}

// ---- The checks ------------------------------------------------------------------------

template <class Draw>
Pixels collect(Draw&& draw) {
    Pixels pixels;
    // The raster calls this for every pixel, in order; any call off the surface fails at once.
    draw([&](auto x, auto y) {
        if (!on_surface(x, y)) fail("a pixel off the surface");
        pixels.emplace_back(static_cast<int>(x), static_cast<int>(y));
    });
    return pixels;
}

// The surface after one drawing holds the drawn pixels in color & 15 and nothing else.
void check_surface(const lapscheme::ScreenServices& screen, const Pixels& pixels, int color) {
    // Starts all zero and sets each drawn pixel, row-major at y × 640 + x, so the comparison also
    // requires every other pixel to stay zero.
    lapscheme::Pixels expected{};
    for (const auto& [x, y] : pixels) {
        expected[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)] =
            static_cast<std::uint8_t>(color & 15);
    }
    if (screen.surface().copy() != expected) fail("the surface differs from the drawn pixels");
}

bool near_surface(double v) { return std::fabs(v) <= 1e6; }

void check_line(float x1, float y1, float x2, float y2, std::uint16_t style, int color) {
    using lapscheme::raster_line;
    const Pixels pixels = collect([&](auto plot) { raster_line(x1, y1, x2, y2, style, plot); });

    const auto rounded_on = [](float v, double last) {
        const double r = std::nearbyint(static_cast<double>(v));
        return r >= 0 && r <= last;
    };
    if (rounded_on(x1, 639) && rounded_on(y1, 479) && rounded_on(x2, 639) && rounded_on(y2, 479)) {
        // Style 0xFFFF sets every step, so when all four coordinates round onto the surface both
        // ends must appear.
        const Pixels solid = collect([&](auto plot) { raster_line(x1, y1, x2, y2, 0xFFFF, plot); });
        const std::pair<int, int> start{std::lrint(x1), std::lrint(y1)};
        const std::pair<int, int> end{std::lrint(x2), std::lrint(y2)};
        if (std::find(solid.begin(), solid.end(), start) == solid.end())
            fail("solid line misses its start");
        if (std::find(solid.begin(), solid.end(), end) == solid.end())
            fail("solid line misses its end");
    }
    if (near_surface(x1) && near_surface(y1) && near_surface(x2) && near_surface(y2) &&
        pixels != reference_line(x1, y1, x2, y2, style)) {
        fail("the line differs from its step-by-step walk");
    }

    // A fresh host and screen for each check, so the surface holds only this drawing.
    lapscheme::HeadlessHost host;
    const auto screen = std::make_unique<lapscheme::ScreenServices>(host);
    screen->draw_line(x1, y1, x2, y2, color, style);
    check_surface(*screen, pixels, color);
}

void check_circle(double x, double y, double radius, std::optional<int> color) {
    using lapscheme::raster_circle;
    const Pixels pixels = collect([&](auto plot) { raster_circle(x, y, radius, plot); });
    // The reference walk is compared only for a finite radius whose effective value is at most
    // 30000.
    if (near_surface(x) && near_surface(y) && std::isfinite(radius) &&
        std::fabs((x + radius) - x) <= 30000 && pixels != reference_circle(x, y, radius)) {
        fail("the circle differs from its step-by-step walk");
    }

    lapscheme::HeadlessHost host;
    const auto screen = std::make_unique<lapscheme::ScreenServices>(host);
    screen->draw_circle(x, y, radius, color);
    // With no color given, the surface must hold the pixels in 15.
    check_surface(*screen, pixels, color.value_or(15));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    // The order of these calls fixes the input layout: mode bits, seven numbers, then style and
    // color taken raw.
    const auto x1 = input.number<float>();
    const auto y1 = input.number<float>();
    const auto x2 = input.number<float>();
    const auto y2 = input.number<float>();
    const auto cx = input.number<double>();
    const auto cy = input.number<double>();
    const auto radius = input.number<double>();
    const auto style = input.take<std::uint16_t>();
    const auto color = input.take<std::int32_t>();

    check_line(x1, y1, x2, y2, style, color);
    // The style's low bit also chooses whether the circle gets an explicit color.
    check_circle(cx, cy, radius, (style & 1u) != 0 ? std::optional<int>(color) : std::nullopt);
    return 0;
}
