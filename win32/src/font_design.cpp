// The design arithmetic Windows sizes and measures fonts with: the em a
// CreateFontA height asks for, the ascent and descent rounded at an em, the
// fixed size that fits a height.
#include "win32_layer/text.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace win32_layer {

namespace {

int scaled(int units, int em, int units_per_em) {
    return static_cast<int>(std::lround(static_cast<double>(units) * em / units_per_em));
}

} // namespace

CellMetrics cell_metrics(const FontDesign& design, int em) {
    if (design.units_per_em <= 0) {
        return {};
    }
    return {scaled(design.ascent, em, design.units_per_em), scaled(design.descent, em, design.units_per_em)};
}

int em_for_height(const FontDesign& design, int height) {
    constexpr int largest_em = 500;
    if (height < 0) {
        // A character height; INT_MIN has no positive counterpart.
        return height < -largest_em ? largest_em : -height;
    }
    const int cell = height == 0 ? 16 : std::min(height, 2 * largest_em);
    const int design_cell = design.ascent + design.descent;
    if (design.units_per_em <= 0 || design_cell <= 0) {
        return std::clamp(cell, 1, largest_em);
    }
    int em = std::clamp(scaled(cell, design.units_per_em, design_cell), 1, largest_em);
    while (em > 1) {
        const CellMetrics m = cell_metrics(design, em);
        if (m.ascent + m.descent <= cell) {
            break;
        }
        --em;
    }
    return em;
}

int strike_for_height(const FontDesign& design, int height) {
    // A negative height is compared with the sizes' em, a positive one with
    // their cell.
    const int wanted = height < 0 ? (height == INT_MIN ? INT_MAX : -height) : (height == 0 ? 16 : height);
    int best = -1;
    int smallest = -1;
    for (std::size_t i = 0; i < design.strikes.size(); ++i) {
        const int em = design.strikes[i];
        const CellMetrics m = cell_metrics(design, em);
        const int extent = height < 0 || design.units_per_em <= 0 ? em : m.ascent + m.descent;
        const int index = static_cast<int>(i);
        if (extent <= wanted && (best < 0 || em > design.strikes[static_cast<std::size_t>(best)])) {
            best = index;
        }
        if (smallest < 0 || em < design.strikes[static_cast<std::size_t>(smallest)]) {
            smallest = index;
        }
    }
    return best >= 0 ? best : std::max(smallest, 0);
}

} // namespace win32_layer
