#include "display_area.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// numerator / denominator as the floating-point unit gives it, without ever
// dividing by zero: a zero denominator gives an infinity of the numerator's
// sign, or NaN for 0 / 0, which no comparison satisfies.
double quotient(double numerator, double denominator) {
    if (denominator != 0.0) {
        return numerator / denominator;
    }
    if (numerator == 0.0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return numerator > 0.0 ? std::numeric_limits<double>::infinity()
                           : -std::numeric_limits<double>::infinity();
}

std::int32_t truncated(double value) {
    // Values come from client and reference extents, far inside the range.
    return static_cast<std::int32_t>(std::trunc(value));
}

} // namespace

std::int32_t reference_extent(std::int32_t client_extent, std::int32_t surface_extent) {
    return std::min(client_extent, surface_extent);
}

DisplayArea fit_display_area(std::int32_t client_width, std::int32_t client_height,
                             std::int32_t reference_width, std::int32_t reference_height, bool keep_square) {
    DisplayArea area{client_width, client_height, 0, 0};
    if (keep_square && (client_width != reference_width || client_height != reference_height)) {
        // a in single precision, as the picture's proportion is kept in a float.
        const float a = static_cast<float>(quotient(reference_width, reference_height));
        const double b = quotient(reference_height, reference_width);
        if (quotient(client_width, client_height) > static_cast<double>(a)) {
            area.width = truncated(client_height * static_cast<double>(a) + 1.0);
        }
        if (quotient(client_height, area.width) > b) {
            area.height = truncated(area.width * b);
        }
    }
    area.x = (client_width - area.width) / 2;
    area.y = (client_height - area.height) / 2;
    return area;
}
