#include "list_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using dialogs::ListKey;
using dialogs::ListModel;
using dialogs::ListNotice;
using dialogs::ScrollPart;

namespace {

// Fourteen entries of 10 pixels in a view of 55 pixels: five whole rows and a
// part of a sixth, as a list without integral height shows them.
ListModel fourteen() {
    ListModel list(10, 55);
    const char* names[] = {"L'ordinateur", "Vifflo", "Tirlou", "Alpha", "Beta", "Gamma",    "Delta",
                           "Epsilon",      "Zeta",   "Eta",    "Theta", "Iota", "\xC9mile", "Omega"};
    for (const char* name : names) {
        list.add(name);
    }
    return list;
}

} // namespace

TEST(ListBox, AddAppendsInOrder) {
    ListModel list = fourteen();
    EXPECT_EQ(list.count(), 14);
    EXPECT_EQ(list.entry(0), "L'ordinateur");
    EXPECT_EQ(list.entry(13), "Omega");
    EXPECT_EQ(list.add("Extra"), 14);
    EXPECT_EQ(list.selection(), -1);
}

TEST(ListBox, ProgramSelectionScrollsIntoViewWithoutNotice) {
    ListModel list = fourteen();
    EXPECT_EQ(list.whole_rows(), 5);
    EXPECT_EQ(list.max_top(), 9);
    EXPECT_TRUE(list.set_selection(12));
    EXPECT_EQ(list.selection(), 12);
    EXPECT_EQ(list.top(), 8); // the entry is the last whole row
    EXPECT_TRUE(list.set_selection(2));
    EXPECT_EQ(list.top(), 2);
    EXPECT_FALSE(list.set_selection(14));
    EXPECT_EQ(list.selection(), -1);
    EXPECT_FALSE(list.set_selection(-1));
}

TEST(ListBox, KeysMoveTheSelectionAndNotifyOnlyOnChange) {
    struct Step {
        ListKey key;
        int selection;
        int top;
        ListNotice notice;
    };
    ListModel list = fourteen();
    const std::vector<Step> steps = {
        {ListKey::down, 0, 0, ListNotice::selection_changed}, // no selection yet: the first entry
        {ListKey::up, 0, 0, ListNotice::none},                // already at the top
        {ListKey::down, 1, 0, ListNotice::selection_changed},
        {ListKey::page_down, 5, 1, ListNotice::selection_changed},
        {ListKey::end, 13, 9, ListNotice::selection_changed},
        {ListKey::down, 13, 9, ListNotice::none},
        {ListKey::page_up, 9, 9, ListNotice::selection_changed},
        {ListKey::up, 8, 8, ListNotice::selection_changed},
        {ListKey::home, 0, 0, ListNotice::selection_changed},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(list.key(step.key), step.notice);
        EXPECT_EQ(list.selection(), step.selection);
        EXPECT_EQ(list.top(), step.top);
    }
}

TEST(ListBox, ClicksSelectTheRowUnderThePointer) {
    ListModel list = fourteen();
    list.set_top(3);
    EXPECT_EQ(list.click(25, false), ListNotice::selection_changed);
    EXPECT_EQ(list.selection(), 5);
    EXPECT_EQ(list.click(29, false), ListNotice::none); // same row again
    EXPECT_EQ(list.click(21, true), ListNotice::double_click);
    // The partly shown sixth row can be clicked and is scrolled into view.
    EXPECT_EQ(list.click(52, false), ListNotice::selection_changed);
    EXPECT_EQ(list.selection(), 8);
    EXPECT_EQ(list.top(), 4);
    // Below the last entry nothing happens.
    ListModel short_list(10, 55);
    short_list.add("one");
    EXPECT_EQ(short_list.click(15, false), ListNotice::none);
    EXPECT_EQ(short_list.selection(), -1);
}

TEST(ListBox, WheelScrollsThreeRowsPerNotchWithinBounds) {
    ListModel list = fourteen();
    list.wheel(-120);
    EXPECT_EQ(list.top(), 3);
    list.wheel(-240);
    EXPECT_EQ(list.top(), 9);
    list.wheel(120);
    EXPECT_EQ(list.top(), 6);
    list.wheel(60); // half a notch does nothing
    EXPECT_EQ(list.top(), 6);
    list.wheel(1200);
    EXPECT_EQ(list.top(), 0);
    EXPECT_EQ(list.selection(), -1); // the wheel never selects
}

TEST(ListBox, TypedLetterFindsTheNextEntryStartingWithIt) {
    ListModel list = fourteen();
    EXPECT_EQ(list.type_char('e'), ListNotice::selection_changed);
    EXPECT_EQ(list.selection(), 7); // Epsilon
    EXPECT_EQ(list.type_char('E'), ListNotice::selection_changed);
    EXPECT_EQ(list.selection(), 9); // Eta
    EXPECT_EQ(list.type_char('\xE9'), ListNotice::selection_changed);
    EXPECT_EQ(list.selection(), 12); // Émile
    EXPECT_EQ(list.type_char('q'), ListNotice::none);
}

TEST(ListBox, ScrollBarFollowsTheTopRow) {
    ListModel list = fourteen();
    ASSERT_TRUE(list.needs_scroll_bar());
    const int bar = 100;
    const int arrow = 16;
    dialogs::ScrollBarGeometry geometry = list.scroll_bar(bar, arrow);
    EXPECT_EQ(geometry.thumb_top, 16);
    EXPECT_EQ(geometry.thumb_size, 68 * 5 / 14);
    EXPECT_EQ(list.scroll_part_at(5, bar, arrow), ScrollPart::up_arrow);
    EXPECT_EQ(list.scroll_part_at(20, bar, arrow), ScrollPart::thumb);
    EXPECT_EQ(list.scroll_part_at(60, bar, arrow), ScrollPart::page_down);
    EXPECT_EQ(list.scroll_part_at(95, bar, arrow), ScrollPart::down_arrow);

    list.scroll_by_part(ScrollPart::down_arrow);
    EXPECT_EQ(list.top(), 1);
    list.scroll_by_part(ScrollPart::page_down);
    EXPECT_EQ(list.top(), 5);
    list.scroll_by_part(ScrollPart::page_down);
    EXPECT_EQ(list.top(), 9);
    geometry = list.scroll_bar(bar, arrow);
    EXPECT_EQ(geometry.thumb_top + geometry.thumb_size, bar - arrow);
    list.scroll_by_part(ScrollPart::up_arrow);
    EXPECT_EQ(list.top(), 8);

    // Dragging the thumb to either end reaches the first and last top rows.
    EXPECT_EQ(list.top_for_thumb(0, bar, arrow), 0);
    EXPECT_EQ(list.top_for_thumb(bar, bar, arrow), 9);
    for (int top = 0; top <= list.max_top(); ++top) {
        list.set_top(top);
        EXPECT_EQ(list.top_for_thumb(list.scroll_bar(bar, arrow).thumb_top, bar, arrow), top);
    }

    // A long list still has a thumb that can be grabbed: 8 pixels, or the whole track when shorter.
    ListModel long_list(10, 55);
    for (int i = 0; i < 300; ++i) {
        long_list.add("x");
    }
    EXPECT_EQ(long_list.scroll_bar(bar, arrow).thumb_size, 8);
    EXPECT_EQ(long_list.scroll_bar(38, arrow).thumb_size, 6);

    ListModel few(10, 55);
    few.add("a");
    EXPECT_FALSE(few.needs_scroll_bar());
    EXPECT_EQ(few.scroll_bar(bar, arrow).thumb_size, 0);
}
