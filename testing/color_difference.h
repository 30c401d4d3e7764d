// How far apart two inks look, for checking the palettes of the exported pictures: the
// CIEDE2000 color difference of their CIELAB colors (sRGB, D65 white), the gap in lightness
// L* that remains when the page is printed in grey (a grey print keeps each ink's luminance,
// and L* depends on nothing else), and the contrast ratio of an ink on its paper.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace lapscheme::testing {

struct Lab {
    double l;
    double a;
    double b;
};

namespace color_detail {

inline double linear_channel(std::uint32_t rgb, int shift) {
    const double c = static_cast<double>((rgb >> shift) & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double lab_f(double t) {
    constexpr double delta = 6.0 / 29.0;
    return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
}

inline double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
inline double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace color_detail

// The relative luminance Y (0 black .. 1 white) of an 0xRRGGBB sRGB color.
inline double relative_luminance(std::uint32_t rgb) {
    using namespace color_detail;
    return 0.2126729 * linear_channel(rgb, 16) + 0.7151522 * linear_channel(rgb, 8) +
           0.0721750 * linear_channel(rgb, 0);
}

inline Lab lab_of(std::uint32_t rgb) {
    using namespace color_detail;
    const double r = linear_channel(rgb, 16);
    const double g = linear_channel(rgb, 8);
    const double b = linear_channel(rgb, 0);
    // sRGB to XYZ, relative to the D65 white.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = relative_luminance(rgb);
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = lab_f(x);
    const double fy = lab_f(y);
    const double fz = lab_f(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// CIEDE2000 with the parametric factors kL = kC = kH = 1 (Sharma, Wu and Dalal, 2005).
inline double ciede2000(const Lab& first, const Lab& second) {
    using namespace color_detail;
    const double c1 = std::hypot(first.a, first.b);
    const double c2 = std::hypot(second.a, second.b);
    const double c_mean7 = std::pow((c1 + c2) / 2, 7);
    const double g = 0.5 * (1 - std::sqrt(c_mean7 / (c_mean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * first.a;
    const double a2 = (1 + g) * second.a;
    const double c1p = std::hypot(a1, first.b);
    const double c2p = std::hypot(a2, second.b);
    const auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(first.b, a1);
    const double h2 = hue(second.b, a2);

    const double delta_l = second.l - first.l;
    const double delta_c = c2p - c1p;
    double delta_h_angle = 0;
    if (c1p * c2p != 0) {
        delta_h_angle = h2 - h1;
        if (delta_h_angle > 180) delta_h_angle -= 360;
        if (delta_h_angle < -180) delta_h_angle += 360;
    }
    const double delta_h = 2 * std::sqrt(c1p * c2p) * std::sin(radians(delta_h_angle / 2));

    const double l_mean = (first.l + second.l) / 2;
    const double c_mean = (c1p + c2p) / 2;
    double h_mean = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::fabs(h1 - h2) <= 180) {
            h_mean = (h1 + h2) / 2;
        } else if (h1 + h2 < 360) {
            h_mean = (h1 + h2 + 360) / 2;
        } else {
            h_mean = (h1 + h2 - 360) / 2;
        }
    }
    const double t =
        1 - 0.17 * std::cos(radians(h_mean - 30)) + 0.24 * std::cos(radians(2 * h_mean)) +
        0.32 * std::cos(radians(3 * h_mean + 6)) - 0.20 * std::cos(radians(4 * h_mean - 63));
    const double delta_theta = 30 * std::exp(-std::pow((h_mean - 275) / 25, 2));
    const double c_mean_7 = std::pow(c_mean, 7);
    const double r_c = 2 * std::sqrt(c_mean_7 / (c_mean_7 + std::pow(25.0, 7)));
    const double l_offset = (l_mean - 50) * (l_mean - 50);
    const double s_l = 1 + 0.015 * l_offset / std::sqrt(20 + l_offset);
    const double s_c = 1 + 0.045 * c_mean;
    const double s_h = 1 + 0.015 * c_mean * t;
    const double r_t = -std::sin(radians(2 * delta_theta)) * r_c;
    const double lightness = delta_l / s_l;
    const double chroma = delta_c / s_c;
    const double hue_term = delta_h / s_h;
    return std::sqrt(lightness * lightness + chroma * chroma + hue_term * hue_term +
                     r_t * chroma * hue_term);
}

inline double ciede2000(std::uint32_t first_rgb, std::uint32_t second_rgb) {
    return ciede2000(lab_of(first_rgb), lab_of(second_rgb));
}

// The difference in L* of the greys that a greyscale print makes of the two inks.
inline double grey_lightness_gap(std::uint32_t first_rgb, std::uint32_t second_rgb) {
    return std::fabs(lab_of(first_rgb).l - lab_of(second_rgb).l);
}

// The contrast ratio of two colors as accessibility guidelines define it (1 to 21).
inline double contrast_ratio(std::uint32_t first_rgb, std::uint32_t second_rgb) {
    const double y1 = relative_luminance(first_rgb);
    const double y2 = relative_luminance(second_rgb);
    return (std::fmax(y1, y2) + 0.05) / (std::fmin(y1, y2) + 0.05);
}

}  // namespace lapscheme::testing
