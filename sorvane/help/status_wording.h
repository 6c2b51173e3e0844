#pragma once
// The help's texts where the status line is too short for them. Each text
// comes in wordings, the fullest first; each wording reads on one line, or on
// two lines in a smaller font. The line chosen is the first that fits: a
// wording on one line, else the same wording on two lines, else the next
// wording; the last one's two lines are drawn whatever their width.
#include <functional>
#include <string>
#include <vector>

struct StatusWording {
    std::string one_line;
    std::string first_line;
    std::string second_line; // empty: the first line alone
};

// The wording that reads "first (second)" on one line, and first and second
// on two; "first" alone when second is empty.
StatusWording in_parentheses(const std::string& first, const std::string& second);

struct StatusLayout {
    std::size_t wording = 0;
    bool two_lines = false;
};

// `width` in the units of the measures; `one_line_width` measures a text in
// the status line's font, `two_line_width` in the smaller one.
using TextWidth = std::function<int(const std::string&)>;
StatusLayout choose_status_layout(const std::vector<StatusWording>& wordings, int width,
                                  const TextWidth& one_line_width, const TextWidth& two_line_width);
