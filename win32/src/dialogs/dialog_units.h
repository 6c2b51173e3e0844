#pragma once
// Dialog units: a template gives positions and sizes in quarters of the dialog
// font's average character width and eighths of its height.

namespace dialogs {

struct BaseUnits {
    int x = 0; // pixels per 4 horizontal dialog units
    int y = 0; // pixels per 8 vertical dialog units
};

// a * b / c rounded to the nearest integer, halves away from zero; 0 for c == 0.
int mul_div(int a, int b, int c);

// Base units from the font's metrics: `alphabet_width` is the width of the 52
// letters "A".."Z" "a".."z" together, `char_height` the font's cell height.
BaseUnits base_units_from_metrics(int alphabet_width, int char_height);

int dialog_x_to_pixels(int units, BaseUnits base);
int dialog_y_to_pixels(int units, BaseUnits base);

// The font height (negative: character height without internal leading) for a
// size in points on a 96 dots-per-inch screen.
int font_height_for_points(int points);

struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A template rectangle given as left, top, width, height in dialog units.
PixelRect dialog_rect_to_pixels(int x, int y, int width, int height, BaseUnits base);

} // namespace dialogs
