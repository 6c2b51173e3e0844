/*
 * Holds the entries of a one-column list and three row indexes: the selection (-1 for none), the
 * focus and the top visible row. Keys, typed characters and clicks are turned into a row and end
 * in select_by_user, which moves focus and selection, scrolls the row into view and reports
 * whether the selection changed. Scrolling goes through set_top, which keeps the top row between 0
 * and max_top. The scroll bar's geometry is worked out afresh from these numbers for drawing, hit
 * testing and dragging, so the three agree.
 */
#include "list_model.h"

#include "cp1252_case.h"

#include <algorithm>
#include <cctype>

namespace dialogs {

// A row is at least one pixel high because other methods divide by it.
ListModel::ListModel(int row_height, int view_height)
    : row_height_(std::max(1, row_height)), view_height_(std::max(0, view_height)) {}

int ListModel::add(std::string text) {
    entries_.push_back(std::move(text));
    return count() - 1;
}

void ListModel::clear() {
    entries_.clear();
    selection_ = -1;
    focus_ = 0;
    top_ = 0;
}

// A row cut off at the bottom does not count: 40 pixels with rows of 13 give 3. At least 1, so
// paging and scrolling still work in a view lower than one row.
int ListModel::whole_rows() const {
    return std::max(1, view_height_ / row_height_);
}

int ListModel::max_top() const {
    return std::max(0, count() - whole_rows());
}

void ListModel::set_top(int top) {
    top_ = std::clamp(top, 0, max_top());
}

void ListModel::set_view_height(int height) {
    view_height_ = std::max(0, height);
    set_top(top_);
}

void ListModel::scroll_into_view(int index) {
    if (index < 0 || index >= count()) {
        return;
    }
    if (index < top_) {
        set_top(index);
    } else if (index >= top_ + whole_rows()) {
        // Scrolls just far enough to make the row the last whole one: with 3 rows and top 2, index
        // 6 gives top 4.
        set_top(index - whole_rows() + 1);
    }
}

bool ListModel::set_selection(int index) {
    if (index < 0 || index >= count()) {
        // The focus stays where it was, so the next arrow key selects from there.
        selection_ = -1;
        return false;
    }
    selection_ = focus_ = index;
    scroll_into_view(index);
    return true;
}

ListNotice ListModel::select_by_user(int index) {
    if (count() == 0) {
        return ListNotice::none;
    }
    // Lets key pass rows beyond either end, such as from - page, and land on the first or last
    // entry.
    index = std::clamp(index, 0, count() - 1);
    focus_ = index;
    scroll_into_view(index);
    if (index == selection_) {
        return ListNotice::none;
    }
    selection_ = index;
    return ListNotice::selection_changed;
}

ListNotice ListModel::key(ListKey key) {
    if (count() == 0) {
        return ListNotice::none;
    }
    // Without a selection the first arrow press selects the entry with the focus.
    const int from = selection_ < 0 ? focus_ : selection_;
    // One row less than a full view, so a row from the old page stays in sight.
    const int page = std::max(1, whole_rows() - 1);
    switch (key) {
    case ListKey::up:
        return select_by_user(selection_ < 0 ? from : from - 1);
    case ListKey::down:
        return select_by_user(selection_ < 0 ? from : from + 1);
    case ListKey::home:
        return select_by_user(0);
    case ListKey::end:
        return select_by_user(count() - 1);
    case ListKey::page_up:
        return select_by_user(from - page);
    case ListKey::page_down:
        return select_by_user(from + page);
    }
    return ListNotice::none;
}

ListNotice ListModel::type_char(unsigned char c) {
    if (count() == 0 || c < 32) {
        return ListNotice::none;
    }
    const int start = selection_ < 0 ? focus_ : selection_;
    // Starts after the current entry and wraps round to it last, so repeating a letter steps
    // through its entries. In "Ann", "Bob", "Bill" with "Bob" selected, b goes to "Bill" and then
    // back to "Bob".
    for (int step = 1; step <= count(); ++step) {
        const int index = (start + step) % count();
        const std::string& text = entries_[static_cast<std::size_t>(index)];
        if (!text.empty() && cp1252_fold_case(static_cast<unsigned char>(text[0])) == cp1252_fold_case(c)) {
            return select_by_user(index);
        }
    }
    return ListNotice::none;
}

ListNotice ListModel::click(int y, bool double_click) {
    if (y < 0) {
        return ListNotice::none;
    }
    const int index = top_ + y / row_height_;
    if (index >= count()) {
        return ListNotice::none;
    }
    const ListNotice changed = select_by_user(index);
    // A double click is reported as such even when it also moved the selection.
    return double_click ? ListNotice::double_click : changed;
}

// Turning the wheel forward gives a positive delta and moves towards the start: 240 at 3 lines per
// notch goes up six rows.
void ListModel::wheel(int delta, int lines_per_notch) {
    // Whole notches only; a partial turn from a fine-grained wheel is dropped.
    set_top(top_ - delta / 120 * lines_per_notch);
}

ScrollBarGeometry ListModel::scroll_bar(int bar_height, int arrow) const {
    ScrollBarGeometry bar;
    bar.arrow = std::min(arrow, bar_height / 2);
    const int track = bar_height - 2 * bar.arrow;
    if (max_top() == 0 || track <= 0) {
        return bar;
    }
    // The thumb's share of the track is the share of entries in view, but at least 8 pixels if the
    // track has them. A bar of 100 with arrows of 16 has a track of 68; 5 of 20 rows give a thumb
    // of 17, and at the last top row, 15, it starts at 67 and ends at the lower arrow.
    bar.thumb_size = std::clamp(track * whole_rows() / count(), std::min(8, track), track);
    bar.thumb_top = bar.arrow + (track - bar.thumb_size) * top_ / max_top();
    return bar;
}

ScrollPart ListModel::scroll_part_at(int y, int bar_height, int arrow) const {
    const ScrollBarGeometry bar = scroll_bar(bar_height, arrow);
    if (y < 0 || y >= bar_height) {
        return ScrollPart::none;
    }
    // The arrows are tested before the thumb, so they are still found when there is no thumb.
    if (y < bar.arrow) {
        return ScrollPart::up_arrow;
    }
    if (y >= bar_height - bar.arrow) {
        return ScrollPart::down_arrow;
    }
    if (bar.thumb_size == 0) {
        return ScrollPart::none;
    }
    if (y < bar.thumb_top) {
        return ScrollPart::page_up;
    }
    if (y < bar.thumb_top + bar.thumb_size) {
        return ScrollPart::thumb;
    }
    return ScrollPart::page_down;
}

void ListModel::scroll_by_part(ScrollPart part) {
    const int page = std::max(1, whole_rows() - 1);
    switch (part) {
    case ScrollPart::up_arrow:
        set_top(top_ - 1);
        break;
    case ScrollPart::down_arrow:
        set_top(top_ + 1);
        break;
    case ScrollPart::page_up:
        set_top(top_ - page);
        break;
    case ScrollPart::page_down:
        set_top(top_ + page);
        break;
    case ScrollPart::thumb:
    case ScrollPart::none:
        break;
    }
}

int ListModel::top_for_thumb(int thumb_top, int bar_height, int arrow) const {
    const ScrollBarGeometry bar = scroll_bar(bar_height, arrow);
    const int room = bar_height - 2 * bar.arrow - bar.thumb_size;
    // With no thumb, or no room to move it, the present top row is returned and nothing scrolls.
    if (bar.thumb_size == 0 || room <= 0) {
        return top_;
    }
    // The reverse of the sum in scroll_bar. In a bar of 100 with arrows of 16, a thumb of 17 and a
    // last top row of 15, the room is 51; a thumb dragged to 40 has offset 24 and gives row 7.
    const int offset = std::clamp(thumb_top - bar.arrow, 0, room);
    // Nearest row, so that the thumb follows the pointer evenly.
    return (offset * max_top() + room / 2) / room;
}

} // namespace dialogs
