#pragma once
// The entries, selection and scrolling of a single-selection list box, kept
// apart from any window so that the rules can be tested on their own.
#include <string>
#include <vector>

namespace dialogs {

enum class ListKey { up, down, home, end, page_up, page_down };

// What the list box tells its owner after a user action (sent only when the
// list was created with the notify style).
enum class ListNotice { none, selection_changed, double_click };

// Parts of the vertical scroll bar, top to bottom.
enum class ScrollPart { none, up_arrow, page_up, thumb, page_down, down_arrow };

struct ScrollBarGeometry {
    int arrow = 0;      // height of each arrow button
    int thumb_top = 0;  // from the top of the bar
    int thumb_size = 0; // 0 when there is nothing to scroll
};

class ListModel {
  public:
    // `row_height` and `view_height` in pixels; entries are one row each.
    ListModel(int row_height, int view_height);

    int add(std::string text); // appended (the list is not sorted); gives its index
    void clear();
    int count() const { return static_cast<int>(entries_.size()); }
    const std::string& entry(int index) const { return entries_[static_cast<std::size_t>(index)]; }

    int selection() const { return selection_; }
    // The program selects an entry (or none with -1) without any notification;
    // the entry is scrolled into view. Gives false for an index out of range,
    // which clears the selection.
    bool set_selection(int index);
    int focus() const { return focus_; }

    int top() const { return top_; }
    int row_height() const { return row_height_; }
    int view_height() const { return view_height_; }
    void set_view_height(int height);
    // Rows entirely visible (at least one).
    int whole_rows() const;
    int max_top() const;
    void set_top(int top);
    bool needs_scroll_bar() const { return count() > whole_rows(); }

    // User actions.
    ListNotice key(ListKey key);
    // A typed character selects the next entry starting with it.
    ListNotice type_char(unsigned char c);
    ListNotice click(int y, bool double_click);
    // A wheel turn: `delta` in 120ths of a notch, positive away from the user.
    void wheel(int delta, int lines_per_notch = 3);

    // The scroll bar of `bar_height` pixels with arrow buttons of `arrow` pixels.
    ScrollBarGeometry scroll_bar(int bar_height, int arrow) const;
    ScrollPart scroll_part_at(int y, int bar_height, int arrow) const;
    // Scrolls for a click on a part of the bar (the thumb is dragged instead).
    void scroll_by_part(ScrollPart part);
    // The top row for the thumb dragged so that its top is at `thumb_top`.
    int top_for_thumb(int thumb_top, int bar_height, int arrow) const;

  private:
    ListNotice select_by_user(int index);
    void scroll_into_view(int index);

    std::vector<std::string> entries_;
    int selection_ = -1;
    int focus_ = 0;
    int top_ = 0;
    int row_height_;
    int view_height_;
};

} // namespace dialogs
