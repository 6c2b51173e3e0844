/*
 * Turns dialog units and point sizes into pixels through one rounding multiply-and-divide.
 */
#include "dialog_units.h"

#include <cstdint>

namespace dialogs {

int mul_div(int a, int b, int c) {
    if (c == 0) {
        return 0;
    }
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = (c < 0 ? -static_cast<std::int64_t>(c) : c) / 2;
    const bool negative = (product < 0) != (c < 0);
    // Half the divisor is added to the magnitude and the sign put back afterwards: 5 * 6 / 4
    // becomes (30 + 2) / 4 = 8, and -5 gives -8.
    const std::int64_t magnitude = (product < 0 ? -product : product) + half;
    const std::int64_t quotient = magnitude / (c < 0 ? -static_cast<std::int64_t>(c) : c);
    return static_cast<int>(negative ? -quotient : quotient);
}

BaseUnits base_units_from_metrics(int alphabet_width, int char_height) {
    // Dividing 52 letters' width by 26 gives twice the average, which is then halved with
    // rounding: 338 gives 13, then 14 / 2 = 7.
    return {(alphabet_width / 26 + 1) / 2, char_height};
}

int dialog_x_to_pixels(int units, BaseUnits base) {
    return mul_div(units, base.x, 4);
}

int dialog_y_to_pixels(int units, BaseUnits base) {
    return mul_div(units, base.y, 8);
}

int font_height_for_points(int points) {
    return -mul_div(points, 96, 72);
}

PixelRect dialog_rect_to_pixels(int x, int y, int width, int height, BaseUnits base) {
    PixelRect rect;
    rect.left = dialog_x_to_pixels(x, base);
    rect.top = dialog_y_to_pixels(y, base);
    // The width is converted on its own, so a control's size does not depend on its position.
    rect.right = rect.left + dialog_x_to_pixels(width, base);
    rect.bottom = rect.top + dialog_y_to_pixels(height, base);
    return rect;
}

} // namespace dialogs
