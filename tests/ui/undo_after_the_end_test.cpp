// Undo on a finished game: the last move is taken back and the game goes on;
// the statistics and "Parties.txt" keep the result the game ended with first,
// whatever the reopened game comes to, and count it once.
#include "main_window_fixture.h"

#include "board.h"
#include "game_interface.h"
#include "game_lifecycle.h"
#include "game_record.h"
#include "main_window.h"
#include "move_log.h"
#include "resource.h"
#include "settings.h"
#include "window_state.h"

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace ui_test {
namespace {

void undo() {
    press_with(VK_CONTROL, 'Z');
}

std::vector<std::string> record_lines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

struct BoardAndTurn {
    BoardView view;
    std::int32_t side;
    std::int32_t moves;
    std::int32_t result;

    bool operator==(const BoardAndTurn& o) const {
        return std::memcmp(view.cells, o.view.cells, sizeof view.cells) == 0 && side == o.side &&
               moves == o.moves && result == o.result;
    }
};

BoardAndTurn board_and_turn() {
    return {current_game().board_view(), current_game().side_to_move(), move_log.count, game_result};
}

// Two players: the moves typed, one digit a column, that end the game; the
// moves typed after the undo; the result the reopened game comes to
// (game_running for one left unfinished as the window closes).
struct Reopened {
    const char* name;
    std::int32_t cells;
    const char* to_the_end;
    std::int32_t first_result;
    const char* after_undo;
    std::int32_t second_result;
    // The statistics as the window closes, and the record's result.
    std::int32_t won;
    std::int32_t lost;
    char recorded;
};

const Reopened reopened_games[] = {
    {"won, reopened, won again", 7, "1212121", player_1_won, "1", player_1_won, 1, 0, '1'},
    {"won, reopened, lost", 7, "1212121", player_1_won, "32", player_2_won, 1, 0, '1'},
    {"won, reopened, left unfinished", 7, "1212121", player_1_won, "", game_running, 1, 0, '1'},
    {"lost, reopened, won", 7, "31212121", player_2_won, "32", player_1_won, 0, 1, '2'},
    // Three cells a side: no line of four, the full board is a draw.
    {"drawn, reopened, left unfinished", 3, "123123123", no_winner, "", game_running, 0, 0, '0'},
};

using UndoAfterTheEndTest = MainWindowRows<Reopened>;

TEST_P(UndoAfterTheEndTest, TheGameGoesOnAndKeepsTheResultItWasCountedWith) {
    const Reopened& c = GetParam();
    SCOPED_TRACE(c.name);
    write_save_file_with([&] {
        player_count = 2;
        board_size = c.cells + 1;
    });
    if (c.cells <= 3) {
        press_enter(); // the home dialog's OK asks whether so few cells are wanted
        press_enter(); // Yes
    } else {
        pass_start_up(false);
    }
    const std::string moves = c.to_the_end;
    type_text(moves.substr(0, moves.size() - 1));
    BoardAndTurn before_last{}, ended{}, undone{}, after{};
    later([&] { before_last = board_and_turn(); });
    type_text(moves.substr(moves.size() - 1));
    later([&] { ended = board_and_turn(); });
    undo();
    later([&] { undone = board_and_turn(); });
    type_text(c.after_undo);
    later([&] { after = board_and_turn(); });
    close_window();
    EXPECT_EQ(run(), 0);

    EXPECT_EQ(ended.result, c.first_result);
    EXPECT_TRUE(undone == before_last) << "the last move taken back, the game under way again";
    EXPECT_EQ(after.result, c.second_result);
    EXPECT_EQ(after.moves, static_cast<int>(moves.size() - 1 + std::strlen(c.after_undo)))
        << "the moves after the undo continue the game";
    read_save_file();
    EXPECT_EQ(current_slot().played, 1);
    EXPECT_EQ(current_slot().won, c.won);
    EXPECT_EQ(current_slot().lost, c.lost);
    const std::vector<std::string> lines = record_lines(data_file(game_record_file_name));
    ASSERT_EQ(lines.size(), 1u) << "one line for the game";
    const auto record = parse_record_line(lines[0]);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->result, c.recorded);
    EXPECT_EQ(record->moves, moves);
}

INSTANTIATE_TEST_SUITE_P(FinishedGames, UndoAfterTheEndTest, ::testing::ValuesIn(reopened_games));

// Against the computer, the ceiling rule ends the game when a token reaches
// the top row: on one cell, the player's first token. Ctrl+Z takes it back
// and the game goes on; the loss already counted is the game's only count.
TEST_F(MainWindowTest, AGameEndedByTheCeilingRuleIsReopenedAndCountedOnce) {
    write_save_file_with([] {
        ai_number = 6;
        character = 6;
        player_count = 1;
        board_size = 2;
    });
    press_enter(); // the home dialog's OK asks whether so few cells are wanted
    press_enter(); // Yes
    press_enter(); // the character dialog
    click_column(1);
    for (int i = 0; i < 3; ++i) {
        later([] { InvalidateRect(main_window, nullptr, FALSE); });
    }
    BoardAndTurn ended{}, undone{};
    bool undo_grey_at_the_end = true;
    later([&] {
        ended = board_and_turn();
        const HMENU menu = GetMenu(main_window);
        SendMessageA(main_window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
        undo_grey_at_the_end = (GetMenuState(menu, IDM_UNDO, MF_BYCOMMAND) & MF_GRAYED) != 0;
    });
    undo();
    later([&] { undone = board_and_turn(); });
    close_window();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(ended.result, player_2_won);
    EXPECT_EQ(ended.moves, 1);
    EXPECT_FALSE(undo_grey_at_the_end);
    EXPECT_EQ(undone.result, game_running);
    EXPECT_EQ(undone.moves, 0) << "the player's move taken back";
    read_save_file();
    EXPECT_EQ(current_slot().played, 1);
    EXPECT_EQ(current_slot().won, 0);
    EXPECT_EQ(current_slot().lost, 1) << "the loss of the end, not a second one as the window closes";
}

} // namespace
} // namespace ui_test
