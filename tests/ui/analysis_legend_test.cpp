// The legend of the analysis' values: the first switching on of the analysis
// in a run puts it on the status line, for the position on screen; a move
// takes it away, and it is not given again in the run.
#include "main_window_fixture.h"

#include "player_help.h"
#include "player_help_state.h"
#include "resource.h"
#include "settings.h"

#include <vector>

namespace ui_test {
namespace {

using AnalysisLegendTest = MainWindowTest;

TEST_F(AnalysisLegendTest, GivenAtTheFirstSwitchingOnUntilTheNextMove) {
    write_save_file_with([] {
        board_size = 6;
        player_count = 2;
    });
    pass_start_up(false);
    std::vector<bool> shown;
    auto look = [&] { later([&] { shown.push_back(player_help.legend_for.has_value()); }); };
    look();
    menu_command(IDM_ANALYSIS); // on: the legend
    look();
    type_text("3"); // a move takes it away
    look();
    menu_command(IDM_ANALYSIS); // off
    menu_command(IDM_ANALYSIS); // on again: given once a run
    look();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, false}));
}

TEST_F(AnalysisLegendTest, SwitchedOffWithTheAnalysis) {
    write_save_file_with([] {
        board_size = 6;
        player_count = 2;
    });
    pass_start_up(false);
    bool shown = true;
    menu_command(IDM_ANALYSIS);
    menu_command(IDM_ANALYSIS);
    later([&] { shown = player_help.legend_for.has_value(); });
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(shown);
}

} // namespace
} // namespace ui_test
