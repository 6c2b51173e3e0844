// Text for builds without a font rasteriser (the browser build until the
// portable one is in): measures as a plain 7-pixel cell font and draws
// nothing, so that the layer's windows, dialogs and controls still work.
#include "win32_layer/text.h"

#include "win32_layer/objects.h"

namespace win32_layer {

std::string family_for_face(const std::string& face) {
    return face;
}

CellMetrics cell_metrics(const FontDesign& design, int em) {
    if (design.units_per_em <= 0) {
        return {};
    }
    return {design.ascent * em / design.units_per_em, design.descent * em / design.units_per_em};
}

int em_for_height(const FontDesign&, int height) {
    return height < 0 ? -height : (height == 0 ? 13 : height * 13 / 16);
}

int strike_for_height(const FontDesign&, int) {
    return 0;
}

TextMetrics font_metrics(HFONT) {
    return TextMetrics{};
}

int text_width(HFONT, std::string_view text) {
    return static_cast<int>(text.size()) * TextMetrics{}.average_width;
}

int draw_text_run(HDC, int, int, std::string_view text, const std::vector<int>&, const RECT*) {
    return text_width(nullptr, text);
}

void reset_text() {}

} // namespace win32_layer
