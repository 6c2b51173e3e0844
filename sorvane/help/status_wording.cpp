/*
 * Builds the one-line and two-line forms of a text, then measures the wordings in order and stops
 * at the first form that fits.
 */
#include "status_wording.h"

#include <algorithm>

StatusWording in_parentheses(const std::string& first, const std::string& second) {
    return StatusWording{second.empty() ? first : first + " (" + second + ")", first, second};
}

StatusLayout choose_status_layout(const std::vector<StatusWording>& wordings, int width,
                                  const TextWidth& one_line_width, const TextWidth& two_line_width) {
    for (std::size_t i = 0; i < wordings.size(); ++i) {
        const StatusWording& w = wordings[i];
        if (one_line_width(w.one_line) <= width) {
            return {i, false};
        }
        // The wider line decides: at width 80, lines of 60 and 90 do not fit.
        if (std::max(two_line_width(w.first_line), two_line_width(w.second_line)) <= width) {
            return {i, true};
        }
    }
    // Nothing fits: the shortest wording in the smaller font says the most.
    const std::size_t last = wordings.empty() ? 0 : wordings.size() - 1;
    // For an empty list the index is 0, which names no wording.
    return {last, true};
}
