/*
 * Keeps one line of text as bytes, with the selection held as two byte indexes, anchor and caret,
 * that are equal when nothing is selected. Typing, deleting, cutting and pasting end in
 * replace_selection, which builds the new text aside, tests it with fits, and then stores it, puts
 * both indexes after the inserted bytes and rescrolls. Plain caret moves change the indexes alone
 * and rescroll too. Drawing positions and mouse hits come from the widths of text prefixes,
 * measured by the callback given at construction and shifted by text_origin.
 */
#include "edit_model.h"

#include <algorithm>
#include <utility>

namespace dialogs {

EditModel::EditModel(EditRules rules, TextWidth width, int visible_width)
    : rules_(rules), width_(std::move(width)), visible_width_(std::max(0, visible_width)) {}

std::string EditModel::selected_text() const {
    return text_.substr(selection_start(), selection_end() - selection_start());
}

void EditModel::set_text(std::string_view text) {
    text_.assign(text);
    caret_ = anchor_ = 0;
    scroll_ = 0;
}

void EditModel::set_visible_width(int width) {
    visible_width_ = std::max(0, width);
    keep_caret_visible();
}

// The limit counts bytes, not pixels. With auto_scroll the width does not matter, and the text is
// not even measured.
bool EditModel::fits(const std::string& text) const {
    if (text.size() > rules_.limit) {
        return false;
    }
    return rules_.auto_scroll || width_(text) <= visible_width_;
}

EditOutcome EditModel::replace_selection(std::string_view insert, bool typed) {
    const std::size_t start = selection_start();
    const std::size_t end = selection_end();
    std::string candidate = text_.substr(0, start);
    candidate.append(insert);
    candidate.append(text_, end);
    EditOutcome outcome;
    if (!fits(candidate)) {
        if (typed) {
            outcome.refused = true;
            return outcome;
        }
        // A paste keeps as much of its text as the box can take. A longer
        // text is never narrower, so the longest part that fits is found by
        // halving (each try measures the whole text once).
        auto with = [&](std::size_t keep) {
            std::string c = text_.substr(0, start);
            c.append(insert.substr(0, keep));
            c.append(text_, end);
            return c;
        };
        std::size_t low = 0;                  // fits, or nothing fits
        std::size_t high = insert.size() - 1; // the longest worth trying
        while (low < high) {
            // Rounding up keeps the middle above low. With low 3 and high 4 it gives 4; rounding
            // down would give 3 again, and a fit there would leave the range unchanged for ever.
            const std::size_t middle = low + (high - low + 1) / 2;
            if (fits(with(middle))) {
                low = middle;
            } else {
                high = middle - 1;
            }
        }
        const std::size_t keep = low;
        candidate = with(keep);
        insert = insert.substr(0, keep);
        outcome.refused = true;
        // With nothing kept and nothing selected, the caret and scroll stay as they are. With a
        // selection the work goes on: the selected text is removed even though none of the paste
        // went in.
        if (keep == 0 && start == end) {
            return outcome;
        }
    }
    // Compared before the move below empties the candidate. Pasting "ab" over a selected "ab"
    // reports no change, though the caret moves and the selection ends.
    outcome.changed = candidate != text_;
    text_ = std::move(candidate);
    // The insert was cut down to the part that was kept, so the caret lands right after the bytes
    // that really went in.
    caret_ = anchor_ = start + insert.size();
    keep_caret_visible();
    return outcome;
}

EditOutcome EditModel::type_char(unsigned char c) {
    // Control characters are ignored without being refused, so a key that also produces one does
    // not make the box beep.
    if (c < 32 || c == 127) {
        return {};
    }
    if (rules_.digits_only && (c < '0' || c > '9')) {
        return {false, true};
    }
    const char ch = static_cast<char>(c);
    // The view points at a local byte, which is enough because replace_selection copies it into
    // the new text before returning.
    return replace_selection(std::string_view(&ch, 1), true);
}

EditOutcome EditModel::backspace() {
    if (!has_selection()) {
        if (caret_ == 0) {
            return {};
        }
        // Selects the character to the left, so that one path does all deleting. In "abc" with the
        // caret at 2, the anchor becomes 1, "b" goes and the caret ends at 1.
        anchor_ = caret_ - 1;
    }
    return replace_selection({}, false);
}

EditOutcome EditModel::key(EditKey key, bool extend) {
    std::size_t target = caret_;
    switch (key) {
    case EditKey::del:
        if (!has_selection()) {
            if (caret_ == text_.size()) {
                return {};
            }
            anchor_ = caret_ + 1;
        }
        return replace_selection({}, false);
    case EditKey::left:
        // Without extend, an arrow key only collapses a selection to its edge. With anchor 2 and
        // caret 5, left goes to 2 and right to 5, neither one character further.
        if (has_selection() && !extend) {
            target = selection_start();
        } else if (target > 0) {
            --target;
        }
        break;
    case EditKey::right:
        if (has_selection() && !extend) {
            target = selection_end();
        } else if (target < text_.size()) {
            ++target;
        }
        break;
    case EditKey::home:
        target = 0;
        break;
    case EditKey::end:
        target = text_.size();
        break;
    }
    caret_ = target;
    // Leaving the anchor behind is what makes the selection grow or shrink with the caret.
    if (!extend) {
        anchor_ = target;
    }
    keep_caret_visible();
    return {};
}

EditOutcome EditModel::paste(std::string_view clip) {
    const std::size_t line_end = clip.find_first_of("\r\n");
    if (line_end != std::string_view::npos) {
        clip = clip.substr(0, line_end);
    }
    // A clip that starts with a line break is empty by now. With a selection it still goes on, and
    // replaces the selected text with nothing.
    if (clip.empty() && !has_selection()) {
        return {};
    }
    return replace_selection(clip, false);
}

EditOutcome EditModel::cut(std::string* clip) {
    if (!has_selection()) {
        return {};
    }
    // Copied before the replacement, which ends the selection. A null clip just deletes.
    if (clip != nullptr) {
        *clip = selected_text();
    }
    return replace_selection({}, false);
}

void EditModel::select(std::size_t anchor, std::size_t caret) {
    // Indexes past the end are pulled back to it. The anchor may lie after the caret: the order
    // only tells which end later moves.
    anchor_ = std::min(anchor, text_.size());
    caret_ = std::min(caret, text_.size());
    keep_caret_visible();
}

int EditModel::text_origin() const {
    if (rules_.centred) {
        const int full = width_(text_);
        // Text of 40 pixels in a box of 100 starts at 30. Text too wide to centre falls through to
        // the scrolled position.
        if (full <= visible_width_) {
            return (visible_width_ - full) / 2;
        }
    }
    return -scroll_;
}

int EditModel::x_of(std::size_t index) const {
    index = std::min(index, text_.size());
    return text_origin() + width_(std::string_view(text_).substr(0, index));
}

int EditModel::prefix_width(std::size_t index) const {
    return width_(std::string_view(text_).substr(0, std::min(index, text_.size())));
}

std::size_t EditModel::first_index_from(int x) const {
    // Prefix widths never decrease: halving finds the first at or past x.
    std::size_t low = 0;
    std::size_t high = text_.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        // With characters 10 pixels wide and an origin of 0, x = 15 gives index 2, whose prefix is
        // 20 wide.
        if (text_origin() + prefix_width(middle) >= x) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

std::size_t EditModel::index_at(int x) const {
    // The caret goes before character i - 1 when x lies left of the middle
    // between its edges; those middles never decrease along the text.
    const int origin = text_origin();
    std::size_t low = 1;
    std::size_t high = text_.size() + 1;
    while (low < high) {
        const std::size_t i = low + (high - low) / 2;
        const int left = origin + prefix_width(i - 1);
        const int right = origin + prefix_width(i);
        // With characters 10 pixels wide and an origin of 0, the middle of the second character is
        // 15: x = 14 gives caret index 1 and x = 15 gives 2. When x is right of all the middles,
        // low ends at size + 1 and the result is the text size.
        if (x < (left + right + 1) / 2) {
            high = i;
        } else {
            low = i + 1;
        }
    }
    return low - 1;
}

// Runs after each change of text, caret or width, since each can make the old scroll wrong. Moving
// the caret to 60 with scroll 80 and 100 visible pixels gives 60 - 25 = 35. If deleting leaves 120
// pixels of text at scroll 50, the scroll falls back to 20.
void EditModel::keep_caret_visible() {
    if (!rules_.auto_scroll) {
        scroll_ = 0;
        return;
    }
    const int caret_x = width_(std::string_view(text_).substr(0, caret_));
    const int full = width_(text_);
    if (caret_x < scroll_) {
        // Moving left past the edge shows a little of what lies before.
        scroll_ = std::max(0, caret_x - visible_width_ / 4);
    } else if (caret_x > scroll_ + visible_width_) {
        scroll_ = caret_x - visible_width_;
    }
    // Never leave empty space at the right while text is hidden at the left.
    scroll_ = std::max(0, std::min(scroll_, full - visible_width_));
    if (caret_x > scroll_ + visible_width_) {
        scroll_ = caret_x - visible_width_;
    }
}

} // namespace dialogs
