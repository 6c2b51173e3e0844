/*
 * Computes the icons from geometry instead of loading bitmaps. A shape function gives the colour
 * of a point in a unit square, so the same shape serves whatever pixel size is asked for.
 * message_icon_pixels picks the shape, samples it on a fine grid inside each pixel, and turns the
 * share of covered samples into alpha and their mean into the colour.
 */
#include "message_box_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace dialogs {

namespace {

// Colour of a point in a 0..1 square, or 0 for transparent.
using Shader = std::function<std::uint32_t(double x, double y)>;

// Full alpha marks a point as covered. Without it the black of the exclamation mark would be 0,
// the value for transparent.
constexpr std::uint32_t opaque(std::uint32_t rgb) {
    return 0xFF000000u | rgb;
}

double distance(double x0, double y0, double x1, double y1) {
    return std::hypot(x1 - x0, y1 - y0);
}

// Distance from (x, y) to the segment (x0, y0)-(x1, y1).
double segment_distance(double x, double y, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    // Projects the point onto the line and clamps it to the ends, which gives strokes round caps.
    // The two ends must differ, since the squared length is the divisor.
    const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return distance(x, y, x0 + t * dx, y0 + t * dy);
}

std::uint32_t exclamation(double x, double y) {
    // Triangle with its apex at the top centre, a dark rim and a black mark.
    const double top = 0.06;
    const double bottom = 0.94;
    // Half the triangle's width at this height, from 0 at the top to 0.47 at the bottom: y = 0.5
    // gives 0.235, so the row spans 0.265 to 0.735.
    const double half = (y - top) / (bottom - top) * 0.47;
    if (y < top || y > bottom || std::abs(x - 0.5) > half) {
        return 0;
    }
    // The factor turns the horizontal gap to the slanted side into roughly the perpendicular
    // distance, so the rim looks equally thick on the three sides.
    const double edge = std::min({(half - std::abs(x - 0.5)) * 0.89, bottom - y});
    if (edge < 0.05) {
        return opaque(0x403000);
    }
    if (segment_distance(x, y, 0.5, 0.32, 0.5, 0.64) < 0.06 || distance(x, y, 0.5, 0.79) < 0.065) {
        return opaque(0x000000);
    }
    return opaque(0xFFD800);
}

std::uint32_t information(double x, double y) {
    const double r = distance(x, y, 0.5, 0.5);
    if (r > 0.46) {
        return 0;
    }
    if (r > 0.42) {
        return opaque(0x103080);
    }
    // The letter "i" is a union of four shapes: dot, stem, foot, and a short bar at the top of the
    // stem that reaches further left than right.
    if (distance(x, y, 0.5, 0.27) < 0.075 || (std::abs(x - 0.5) < 0.065 && y > 0.42 && y < 0.76) ||
        (std::abs(y - 0.74) < 0.035 && std::abs(x - 0.5) < 0.15) ||
        (std::abs(y - 0.44) < 0.03 && x > 0.39 && x < 0.56)) {
        return opaque(0xFFFFFF);
    }
    return opaque(0x2060D0);
}

std::uint32_t stop(double x, double y) {
    const double r = distance(x, y, 0.5, 0.5);
    if (r > 0.46) {
        return 0;
    }
    if (r > 0.42) {
        return opaque(0x700000);
    }
    // The cross is two diagonal strokes, tested after the rim so that the disc's edge stays whole.
    if (segment_distance(x, y, 0.32, 0.32, 0.68, 0.68) < 0.07 ||
        segment_distance(x, y, 0.68, 0.32, 0.32, 0.68) < 0.07) {
        return opaque(0xFFFFFF);
    }
    return opaque(0xE01010);
}

} // namespace

std::vector<std::uint32_t> message_icon_pixels(MessageIcon icon, int size) {
    // A negative size counts as zero and gives an empty result; the loops below then do not run.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(std::max(0, size) * std::max(0, size)), 0);
    Shader shader;
    switch (icon) {
    case MessageIcon::exclamation:
        shader = exclamation;
        break;
    case MessageIcon::information:
        shader = information;
        break;
    case MessageIcon::stop:
        shader = stop;
        break;
    // Leaves before sampling, because calling an empty std::function throws.
    case MessageIcon::none:
        return pixels;
    }
    // Four by four samples per pixel smooth the edges.
    constexpr int samples = 4;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double a = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    // Samples sit at the centres of the sub-cells: 1/8, 3/8, 5/8 and 7/8 of the
                    // pixel.
                    const double x = (px + (sx + 0.5) / samples) / size;
                    const double y = (py + (sy + 0.5) / samples) / size;
                    const std::uint32_t c = shader(x, y);
                    if ((c >> 24) != 0) {
                        a += 1;
                        r += (c >> 16) & 0xFF;
                        g += (c >> 8) & 0xFF;
                        b += c & 0xFF;
                    }
                }
            }
            // A pixel without covered samples stays 0, and the division by `a` is avoided.
            if (a == 0) {
                continue;
            }
            // The mean is over covered samples, not all 16, so edges keep the full colour and fade
            // through alpha alone: 4 covered samples give alpha 64 with an undimmed colour.
            const auto channel = [&](double sum) { return static_cast<std::uint32_t>(std::lround(sum / a)); };
            const auto alpha = static_cast<std::uint32_t>(std::lround(a * 255.0 / (samples * samples)));
            pixels[static_cast<std::size_t>(py * size + px)] =
                alpha << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
        }
    }
    return pixels;
}

} // namespace dialogs
