// Text output calls: TextOutA, DrawTextA and the measurements.
#include "win32_layer/text.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace win32_layer;

namespace {

// Text becomes Line values that are measured and drawn through font_metrics, text_width and
// draw_text_run. DrawTextA cuts its input at newlines, strips the prefixes, wraps if asked, and
// then either writes the measured size into the caller's rectangle or draws line by line. The tab
// rule is applied both in line_width and in draw_line_text, and the two must stay in step or
// alignment and wrapping would disagree with the drawing. TextOutA and GetTextExtentPoint32A skip
// the Line stage and pass the raw characters on.
struct Line {
    std::string text;
    // Byte offsets into `text` after the prefixes are gone; code that cuts a line must rebase them
    // to the piece.
    std::vector<int> underline;
};

// Removes the "&" prefixes: "&x" underlines x, "&&" is one "&".
Line strip_prefixes(std::string_view text, bool process) {
    Line line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The offset is taken before the character is appended, so it points at that character:
        // "a&&b&c" becomes "a&bc" with underline {3}.
        if (process && text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&') {
                line.underline.push_back(static_cast<int>(line.text.size()));
            }
        } else if (process && text[i] == '&') {
            // A lone "&" at the very end has nothing to mark and is dropped.
            continue;
        }
        line.text += text[i];
    }
    return line;
}

// At least 8, even for a font with zero average width, because the callers divide by it.
int tab_width(HFONT font) {
    return 8 * std::max(1, font_metrics(font).average_width);
}

// Width of a line, with tabs expanded to the next tab stop when asked.
int line_width(HFONT font, const std::string& text, bool expand_tabs) {
    if (!expand_tabs) {
        return text_width(font, text);
    }
    int x = 0;
    std::size_t start = 0;
    int stop = tab_width(font);
    while (true) {
        std::size_t tab = text.find('\t', start);
        x += text_width(font, std::string_view(text).substr(
                                  start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) {
            return x;
        }
        // Moves strictly forward: with stops every 56 pixels, 50 goes to 56, but 56 itself goes to
        // 112.
        x = (x / stop + 1) * stop;
        start = tab + 1;
    }
}

void draw_line_text(HDC dc, int x, int y, const Line& line, bool expand_tabs, const RECT* clip, HFONT font) {
    if (!expand_tabs) {
        draw_text_run(dc, x, y, line.text, line.underline, clip);
        return;
    }
    int stop = tab_width(font);
    // Tab stops count from the start of the line, not from the window's edge, so `cx` stays
    // relative to `x`.
    int cx = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.text.find('\t', start);
        std::size_t end = tab == std::string::npos ? line.text.size() : tab;
        std::vector<int> marks;
        for (int u : line.underline) {
            // Keeps the marks inside this piece, relative to its start; a mark on the tab itself
            // falls outside and is lost.
            if (u >= static_cast<int>(start) && u < static_cast<int>(end)) {
                marks.push_back(u - static_cast<int>(start));
            }
        }
        cx +=
            draw_text_run(dc, x + cx, y, std::string_view(line.text).substr(start, end - start), marks, clip);
        if (tab == std::string::npos) {
            return;
        }
        cx = (cx / stop + 1) * stop;
        start = tab + 1;
    }
}

// Splits a line into the lines that fit in `width`, breaking between words.
std::vector<Line> wrap(const Line& line, HFONT font, int width, bool expand_tabs) {
    std::vector<Line> out;
    std::size_t start = 0;
    const std::string& s = line.text;
    // The second condition gives an empty line one empty part, so blank lines keep their height.
    while (start < s.size() || out.empty()) {
        std::size_t end = s.size();
        // The rest is measured as if it began at x = 0, so tabs after a break count from the new
        // line's start.
        if (line_width(font, s.substr(start), expand_tabs) > width) {
            // Longest run of whole words that fits; at least one word.
            std::size_t best = std::string::npos;
            std::size_t pos = start;
            while (pos < s.size()) {
                std::size_t space = s.find(' ', pos);
                std::size_t candidate = space == std::string::npos ? s.size() : space;
                // The candidate ends before the space, so the space at a break does not count
                // towards the width.
                if (line_width(font, s.substr(start, candidate - start), expand_tabs) > width) {
                    break;
                }
                best = candidate;
                if (space == std::string::npos) {
                    break;
                }
                pos = space + 1;
            }
            // Not even the first word fits: it is taken whole and may be wider than `width`.
            if (best == std::string::npos) {
                std::size_t space = s.find(' ', start);
                best = space == std::string::npos ? s.size() : space;
            }
            end = best;
        }
        Line part;
        part.text = s.substr(start, end - start);
        for (int u : line.underline) {
            if (u >= static_cast<int>(start) && u < static_cast<int>(end)) {
                part.underline.push_back(u - static_cast<int>(start));
            }
        }
        out.push_back(part);
        start = end;
        // Spaces at a break belong to neither line. Skipping them also guarantees progress when
        // the part was empty because the text began with a space.
        while (start < s.size() && s[start] == ' ') {
            ++start;
        }
        if (start >= s.size()) {
            break;
        }
    }
    return out;
}

} // namespace

extern "C" {

BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
    // Null text is accepted only with a length of zero.
    if (lookup<DeviceContext>(dc) == nullptr || (text == nullptr && length > 0) || length < 0) {
        return FALSE;
    }
    draw_text_run(dc, x, y, std::string_view(text == nullptr ? "" : text, static_cast<std::size_t>(length)),
                  {}, nullptr);
    return TRUE;
}

int WINAPI DrawTextA(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format) {
    DeviceContext* context = lookup<DeviceContext>(dc);
    if (context == nullptr || rect == nullptr || text == nullptr) {
        return 0;
    }
    // A negative length means the text is null-terminated.
    std::size_t n = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
    std::string_view all(text, n);
    HFONT font = context->font;
    TextMetrics m = font_metrics(font);
    bool expand = (format & DT_EXPANDTABS) != 0;
    bool prefixes = (format & DT_NOPREFIX) == 0;
    int width = rect->right - rect->left;

    std::vector<Line> lines;
    // Line breaks are deleted without a replacement, so "a\r\nb" becomes "ab", and DT_WORDBREAK
    // has no effect here.
    if (format & DT_SINGLELINE) {
        std::string joined;
        for (char c : all) {
            if (c != '\r' && c != '\n') {
                joined += c;
            }
        }
        lines.push_back(strip_prefixes(joined, prefixes));
    } else {
        std::size_t start = 0;
        while (true) {
            std::size_t nl = all.find('\n', start);
            std::string_view piece =
                all.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
            // Removes the "\r" of a "\r\n" pair, or one that ends the text.
            if (!piece.empty() && piece.back() == '\r') {
                piece.remove_suffix(1);
            }
            // Prefixes go before wrapping, so that an "&" that is not shown takes up no width.
            Line line = strip_prefixes(piece, prefixes);
            if (format & DT_WORDBREAK) {
                for (Line& part : wrap(line, font, width, expand)) {
                    lines.push_back(std::move(part));
                }
            } else {
                lines.push_back(std::move(line));
            }
            // Tested after the piece is stored, so empty text gives one line and "a\n" gives two.
            if (nl == std::string_view::npos) {
                break;
            }
            start = nl + 1;
        }
    }
    int total_height = m.height * static_cast<int>(lines.size());
    // Measures without drawing. The incoming width has already served as the wrap limit; `right`
    // then becomes the widest line, which may lie beyond it for a long word.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines) {
            widest = std::max(widest, line_width(font, line.text, expand));
        }
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total_height;
        return total_height;
    }
    int y = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) {
            // With top 10, bottom 50 and a height of 16, y is 10 + (40 - 16) / 2 = 22.
            y = rect->top + (rect->bottom - rect->top - m.height) / 2;
        } else if (format & DT_BOTTOM) {
            y = rect->bottom - m.height;
        }
    }
    const RECT* clip = (format & DT_NOCLIP) ? nullptr : rect;
    for (const Line& line : lines) {
        int w = line_width(font, line.text, expand);
        int x = rect->left;
        if (format & DT_CENTER) {
            // A line wider than the rectangle starts left of it: width 50 and w 70 give left - 10.
            x = rect->left + (width - w) / 2;
        } else if (format & DT_RIGHT) {
            x = rect->right - w;
        }
        draw_line_text(dc, x, y, line, expand, clip, font);
        y += m.height;
    }
    // By now `y` is below the last line, so an aligned single line returns the distance from the
    // rectangle's top to the text's bottom: 38 - 10 = 28 in the centring example.
    return (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)) ? y - rect->top : total_height;
}

BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, LPSIZE size) {
    DeviceContext* context = lookup<DeviceContext>(dc);
    if (context == nullptr || size == nullptr || length < 0 || (text == nullptr && length > 0)) {
        return FALSE;
    }
    // Counts the characters as given: "&" is measured like any other and tabs are not expanded.
    size->cx = text_width(context->font,
                          std::string_view(text == nullptr ? "" : text, static_cast<std::size_t>(length)));
    size->cy = font_metrics(context->font).height;
    return TRUE;
}

BOOL WINAPI GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics) {
    DeviceContext* context = lookup<DeviceContext>(dc);
    if (context == nullptr || metrics == nullptr) {
        return FALSE;
    }
    TextMetrics m = font_metrics(context->font);
    // The lookup may find no font; weight, style and pitch then fall back to defaults, while the
    // sizes come from font_metrics either way.
    const Font* font = lookup<Font>(context->font);
    *metrics = TEXTMETRICA{};
    metrics->tmHeight = m.height;
    metrics->tmAscent = m.ascent;
    metrics->tmDescent = m.descent;
    metrics->tmInternalLeading = m.internal_leading;
    metrics->tmAveCharWidth = m.average_width;
    metrics->tmMaxCharWidth = m.max_width;
    metrics->tmWeight = font != nullptr ? font->weight : FW_NORMAL;
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFF;
    metrics->tmDefaultChar = '?';
    metrics->tmBreakChar = ' ';
    metrics->tmItalic = font != nullptr && font->italic;
    metrics->tmUnderlined = font != nullptr && font->underline;
    metrics->tmPitchAndFamily = static_cast<BYTE>(font != nullptr ? font->pitch_and_family : VARIABLE_PITCH);
    metrics->tmCharSet = ANSI_CHARSET;
    return TRUE;
}

} // extern "C"
