// The statistics dialog driven through its real procedure: the texts of the
// current slot, the colours, and the keys that close it.
#include "game_dialog_fixture.h"
#include "resource.h"
#include "settings.h"
#include "statistics_dialog.h"

#include <cstdint>
#include <cstring>

using namespace dialog_test;

class StatisticsDialog : public GameDialogTest {
  protected:
    INT_PTR open_statistics() { return open(IDD_STATISTICS, statistics_dialog_proc); }
};

TEST_F(StatisticsDialog, ShowsTheSlotOfTheCurrentSettings) {
    player_count = 1;
    ai_number = 2;
    level = 1;
    statistics[9] = {7, 2, 4, {1, 2, 3}};
    statistics[10] = {50, 50, 0, {}}; // the neighbour slot is not read
    std::vector<std::string> texts;
    later([&] {
        for (int id : {IDC_STATS_PLAYED, IDC_STATS_WON, IDC_STATS_LOST, IDC_STATS_SHARE, IDC_STATS_COMMENT,
                       IDC_STATS_MODE}) {
            texts.push_back(item_text(id));
        }
    });
    press_enter();
    EXPECT_EQ(open_statistics(), 1);
    const std::vector<std::string> expected = {
        "Parties jou\xE9"
        "es:\t 7",
        "Parties gagn\xE9"
        "es:\t 2",
        "Parties perdues:\t 4",
        "Moyennant:\t\t 33.33%",
        "A la limite. Ca va mieux!", // 2 won of 6: 33
        "1 joueurs (section 10)",
    };
    EXPECT_EQ(texts, expected);
    // It only reads.
    EXPECT_EQ(statistics[9].played, 7);
    EXPECT_EQ(statistics[9].reserved[2], 3);
}

TEST_F(StatisticsDialog, SettingsNamingNoSlotShowAnEmptyOne) {
    ai_number = 40; // only a damaged state could hold it
    std::string played, comment;
    later([&] {
        played = item_text(IDC_STATS_PLAYED);
        comment = item_text(IDC_STATS_COMMENT);
    });
    press_enter();
    EXPECT_EQ(open_statistics(), 1);
    EXPECT_EQ(played, "Parties jou\xE9"
                      "es:\t 0");
    EXPECT_EQ(comment, "Vraiment nul!");
}

TEST_F(StatisticsDialog, EscapeIsIgnoredEnterAndOkeClose) {
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    const std::vector<Case> cases = {
        {"Enter", [] { press_enter(); }},
        {"Ok\xE9!", [] { click_item(IDOK); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        bool open_after_escape = false;
        press_escape();
        later([&] { open_after_escape = GetDlgItem(focused_dialog(), IDC_STATS_MODE) != nullptr; });
        c.close();
        EXPECT_EQ(open_statistics(), 1);
        EXPECT_TRUE(open_after_escape);
        EXPECT_FALSE(quit_posted());
    }
}

TEST_F(StatisticsDialog, BackgroundAndTextsOnTheSameColour) {
    COLORREF background = 0, heading_end = 0;
    later([&] {
        background = win32_layer::headless::client_pixel(focused_dialog(), 1, 1);
        RECT r;
        GetClientRect(GetDlgItem(focused_dialog(), IDC_STATS_COMMENT), &r);
        heading_end = item_pixel(IDC_STATS_COMMENT, r.right - 1, r.bottom - 1);
    });
    press_enter();
    EXPECT_EQ(open_statistics(), 1);
    EXPECT_EQ(background, RGB(255, 192, 0));
    EXPECT_EQ(heading_end, RGB(255, 192, 0));
}

// The share is drawn whole on the first line of its text, right of the label,
// whatever its width: it is neither wrapped out of sight nor cut.
TEST_F(StatisticsDialog, ShareIsShownWhole) {
    struct Case {
        std::uint16_t won, lost;
        const char* share;
    };
    const Case cases[] = {{0, 0, "0.00%"}, {1, 2, "33.33%"}, {3, 0, "100.00%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        restart();
        player_count = 1;
        ai_number = 0;
        level = 0;
        statistics[0] = {static_cast<std::uint16_t>(c.won + c.lost), c.won, c.lost, {}};
        int ink_right = -1;
        int width = 0;
        int share_width = 0;
        later([&] {
            HWND share = GetDlgItem(focused_dialog(), IDC_STATS_SHARE);
            RECT r;
            GetClientRect(share, &r);
            width = r.right;
            HDC dc = GetDC(share);
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(share, WM_GETFONT, 0, 0)));
            SIZE extent{};
            GetTextExtentPoint32A(dc, c.share, static_cast<int>(std::strlen(c.share)), &extent);
            share_width = extent.cx;
            ReleaseDC(share, dc);
            for (int x = 0; x < r.right; ++x) {
                for (int y = 0; y < r.bottom; ++y) {
                    if (item_pixel(IDC_STATS_SHARE, x, y) != RGB(255, 192, 0)) {
                        ink_right = x;
                    }
                }
            }
        });
        press_enter();
        EXPECT_EQ(open_statistics(), 1);
        // The ink ends before the text's right edge, far enough right to be
        // the share's last character (the label alone ends far to its left).
        EXPECT_LT(ink_right, width - 1);
        EXPECT_GT(ink_right, width / 2 + share_width / 2);
    }
}

TEST_F(StatisticsDialog, FirstFocusIsOnTheOkButton) {
    int focused = 0;
    later([&] { focused = GetDlgCtrlID(GetFocus()); });
    press_enter();
    EXPECT_EQ(open_statistics(), 1);
    EXPECT_EQ(focused, IDOK);
}
