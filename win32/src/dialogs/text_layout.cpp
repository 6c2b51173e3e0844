/*
 * Breaks a text into lines of positioned runs, ready for drawing. layout_text first builds a copy
 * without carriage returns and prefix marks; every index after that refers to this copy, not to
 * the text passed in. Each paragraph between line feeds then becomes one line, or several when a
 * width limit is set. Widths come from the `width` callback, and measure_line applies the tab
 * stops both when testing whether words fit and when making the final line.
 */
#include "text_layout.h"

#include <algorithm>

namespace dialogs {

namespace {

// Width of a line with its tabs expanded, and the runs to draw.
TextLine measure_line(std::string_view line, int tab_width, const TextWidth& width) {
    TextLine out;
    int x = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        // The text between two tabs becomes one run at its own x; the tabs themselves leave no
        // run, just a gap.
        const std::string_view part =
            line.substr(start, tab == std::string_view::npos ? line.npos : tab - start);
        if (!part.empty()) {
            out.runs.push_back({x, std::string(part)});
            x += width(part);
        }
        if (tab == std::string_view::npos) {
            break;
        }
        // A tab moves to the next stop even from exactly on one: with stops every 40, x = 13 goes
        // to 40 and x = 40 goes to 80. A width of zero makes tabs vanish and avoids dividing by
        // zero.
        if (tab_width > 0) {
            x = (x / tab_width + 1) * tab_width;
        }
        start = tab + 1;
    }
    out.width = x;
    return out;
}

int measured_width(std::string_view line, int tab_width, const TextWidth& width) {
    return measure_line(line, tab_width, width).width;
}

std::string_view trim_trailing_spaces(std::string_view text) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::vector<TextLine> layout_text(std::string_view text, const TextLayoutOptions& options,
                                  const TextWidth& width) {
    // Remove the prefix marks first, remembering which character is underlined.
    std::string shown;
    std::size_t underline = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            continue;
        }
        // "&Oui" becomes "Oui" with the O underlined, and "&&" becomes a plain "&". The first mark
        // wins when there are several, and a lone "&" at the very end is kept as text.
        if (options.prefix && text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&' && underline == std::string::npos && text[i] != '\n') {
                underline = shown.size();
            }
        }
        shown.push_back(text[i]);
    }

    std::vector<TextLine> lines;
    auto emit = [&](std::size_t from, std::size_t to) {
        TextLine line =
            measure_line(std::string_view(shown).substr(from, to - from), options.tab_width, width);
        // The underlined character lies in one line at most; its x is measured from the start of
        // that line, with tabs expanded.
        if (underline != std::string::npos && underline >= from && underline < to) {
            const std::string_view before = std::string_view(shown).substr(from, underline - from);
            line.underline_x = measured_width(before, options.tab_width, width);
            line.underline_width = width(std::string_view(shown).substr(underline, 1));
        }
        lines.push_back(std::move(line));
    };

    std::size_t paragraph = 0;
    // The comparison includes the end, so an empty text gives one empty line and "a" followed by a
    // line feed gives two lines.
    while (paragraph <= shown.size()) {
        std::size_t paragraph_end = shown.find('\n', paragraph);
        if (paragraph_end == std::string::npos) {
            paragraph_end = shown.size();
        }
        std::size_t start = paragraph;
        if (options.max_width <= 0 || start == paragraph_end) {
            emit(start, paragraph_end);
        }
        while (options.max_width > 0 && start < paragraph_end) {
            // `end` is one past the last character that fits. Spaces are accepted without
            // measuring, so they may hang over the edge and do not force a break.
            std::size_t end = start;
            std::size_t last_space = std::string::npos;
            for (std::size_t i = start; i < paragraph_end; ++i) {
                if (shown[i] == ' ') {
                    last_space = i;
                    end = i + 1;
                    continue;
                }
                const std::string_view candidate =
                    trim_trailing_spaces(std::string_view(shown).substr(start, i + 1 - start));
                if (measured_width(candidate, options.tab_width, width) > options.max_width) {
                    break;
                }
                end = i + 1;
            }
            if (end == paragraph_end) {
                emit(start, end);
                break;
            }
            std::size_t next;
            // With characters 1 wide and a limit of 5, "aa bb cc" stops at the first "c"; the last
            // space is at 5, so "aa bb" is emitted and the next line starts at 6.
            if (last_space != std::string::npos && last_space > start) {
                // Break after the last whole word; the spaces at the break are not shown.
                std::size_t cut = last_space;
                while (cut > start && shown[cut - 1] == ' ') {
                    --cut;
                }
                emit(start, cut);
                next = last_space + 1;
            } else {
                // A word wider than the line is broken where it reaches the edge.
                const std::size_t cut = std::max(end, start + 1);
                emit(start, cut);
                next = cut;
            }
            // Further spaces are skipped so that a continued line begins with a word.
            while (next < paragraph_end && shown[next] == ' ') {
                ++next;
            }
            start = next;
        }
        paragraph = paragraph_end + 1;
    }
    return lines;
}

// Gives 0 for an empty list.
int layout_width(const std::vector<TextLine>& lines) {
    int widest = 0;
    for (const TextLine& line : lines) {
        widest = std::max(widest, line.width);
    }
    return widest;
}

} // namespace dialogs
