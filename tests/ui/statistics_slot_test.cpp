// A game is counted, played and won or lost, in the statistics slot of the
// settings it was played with, whatever the dialogs change before the next
// game starts.
#include "main_window_fixture.h"

#include "main_window.h"
#include "resource.h"
#include "settings.h"
#include "window_state.h"

namespace ui_test {
namespace {

using StatisticsSlotTest = MainWindowTest;

int total_played() {
    int total = 0;
    for (const StatisticsEntry& entry : statistics) {
        total += entry.played;
    }
    return total;
}

TEST_F(StatisticsSlotTest, AFinishedGameKeepsItsSlotWhenHomeChangesTheSettings) {
    // Two players at "Normal" (slot 57); player 1 wins; "&Acceuil" with "Dur"
    // (slot 58), then the run ends without a move.
    write_save_file_with([] {
        player_count = 2;
        level = 1;
    });
    pass_start_up(false);
    for (int column : {1, 2, 1, 2, 1, 2, 1}) {
        click_column(column);
    }
    press('A', 'a');
    later([] { CheckRadioButton(GetActiveWindow(), IDC_HOME_EASY, IDC_HOME_HARD, IDC_HOME_HARD); });
    press_enter();
    press('Q', 'q');
    EXPECT_EQ(run(), 0);
    read_save_file();
    EXPECT_EQ(level, 2);
    EXPECT_EQ(statistics[57].played, 1);
    EXPECT_EQ(statistics[57].won, 1);
    EXPECT_EQ(statistics[58].played, 1);
    EXPECT_EQ(statistics[58].won, 0) << "no win without a game played";
    EXPECT_EQ(total_played(), 2);
}

TEST_F(StatisticsSlotTest, TheStartUpGameCountsWithTheSettingsOfTheCharacterDialog) {
    struct Case {
        const char* name;
        const char* ai_text;
        bool lose_by_quitting;
        int slot;
    };
    const Case cases[] = {
        {"the saved settings kept", "0", true, 0},
        {"another AI number, a loss", "5", true, 20},
        {"another AI number, no move", "5", false, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        write_save_file_with([] {});
        press_enter(); // the home dialog
        later([&] { SetDlgItemTextA(GetActiveWindow(), IDC_CHARACTER_AI_NUMBER, c.ai_text); });
        press_enter(); // the character dialog
        if (c.lose_by_quitting) {
            click_column(4);
            press('Q', 'q');
            press_enter(); // Yes: give the game up
        } else {
            press('Q', 'q');
        }
        EXPECT_EQ(run(), 0);
        read_save_file();
        EXPECT_EQ(statistics[c.slot].played, 1);
        EXPECT_EQ(statistics[c.slot].lost, c.lose_by_quitting ? 1 : 0);
        EXPECT_EQ(total_played(), 1);
    }
}

} // namespace
} // namespace ui_test
