#pragma once
// Lays out the text of static controls, buttons and message boxes: line breaks,
// word wrapping, tab stops and "&" mnemonic prefixes.
#include "edit_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace dialogs {

struct TextRun {
    int x = 0; // from the line's start
    std::string text;
};

struct TextLine {
    std::vector<TextRun> runs;
    int width = 0;
    int underline_x = -1; // the mnemonic character, -1 for none
    int underline_width = 0;
};

struct TextLayoutOptions {
    int max_width = 0;   // wrap at spaces to this width; 0 for no wrapping
    int tab_width = 0;   // distance between tab stops; 0 shows a tab as nothing
    bool prefix = false; // "&x" underlines x, "&&" shows "&"
};

std::vector<TextLine> layout_text(std::string_view text, const TextLayoutOptions& options,
                                  const TextWidth& width);

// The widest line of a layout.
int layout_width(const std::vector<TextLine>& lines);

} // namespace dialogs
