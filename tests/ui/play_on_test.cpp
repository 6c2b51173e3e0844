// "&Jouer à partir d'ici" (Ctrl+J) at a step of a review: a new game with the
// reviewed game's settings starts at that position, counted as a new game
// played; its record gives the moves it started with; the game under way is
// left as "&Recommencer" leaves it.
#include "main_window_fixture.h"

#include "board.h"
#include "game_interface.h"
#include "game_lifecycle.h"
#include "game_record.h"
#include "move_log.h"
#include "player_help.h"
#include "player_help_state.h"
#include "resource.h"
#include "settings.h"
#include "window_state.h"

#include <fstream>
#include <string>
#include <vector>

namespace ui_test {
namespace {

std::vector<std::string> record_lines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string logged_moves() {
    return move_string(move_log);
}

using PlayOnTest = MainWindowTest;

// Between two players on 4 cells, three moves back from the end of
// "1212121": four moves on the board, player 1 to move; the game goes on
// from there and is won again, counted in the slot of two players.
TEST_F(PlayOnTest, ANewGameStartsAtTheStepAndIsCountedAndRecordedAsOne) {
    write_save_file_with([] {
        board_size = 5;
        player_count = 2;
    });
    {
        std::ofstream record(data_file(game_record_file_name));
        record << "2026-12-16T11:00:00\t2\t0\t0\t0\t0\t4\t1\t1212121\n";
    }
    pass_start_up(false);
    menu_command(IDM_REVIEW);
    press(VK_LEFT);
    press(VK_LEFT);
    press(VK_LEFT);
    std::int32_t played_before = -1;
    later([&] { played_before = current_slot().played; });
    press_with(VK_CONTROL, 'J');
    bool reviewing = true;
    std::string moves_after_play_on;
    std::int32_t side = 0;
    std::int32_t played_after = -1;
    later([&] {
        reviewing = help_review_open();
        moves_after_play_on = logged_moves();
        side = current_game().side_to_move();
        played_after = current_slot().played;
    });
    type_text("121"); // player 1 completes column 1
    std::int32_t result = -1;
    later([&] { result = game_result; });
    close_window();
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(reviewing);
    EXPECT_EQ(moves_after_play_on, "1212");
    EXPECT_EQ(side, 1);
    EXPECT_EQ(played_after, played_before + 1) << "a new game played";
    EXPECT_EQ(result, player_1_won);
    const std::vector<std::string> lines = record_lines(data_file(game_record_file_name));
    ASSERT_EQ(lines.size(), 2u);
    const auto record = parse_record_line(lines[1]);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->moves, "1212121") << "the starting moves, then the game's";
    EXPECT_EQ(record->result, '1');
    read_save_file();
    EXPECT_EQ(current_slot().won, 1);
}

// Against the computer, at a step where the computer is to move, its answer
// comes first; the character and level of the record are the new game's.
TEST_F(PlayOnTest, AgainstTheSameCharacterWhoseAnswerComesFirst) {
    write_save_file_with([] {
        board_size = 7;
        player_count = 2;
    });
    {
        std::ofstream record(data_file(game_record_file_name));
        record << "2026-12-16T11:00:00\t1\t3\t3\t2\t0\t6\t2\t3434\n";
    }
    pass_start_up(false);
    menu_command(IDM_REVIEW);
    press(VK_LEFT); // three moves: the computer to move
    press_with(VK_CONTROL, 'J');
    std::int32_t players = 0, ai = -1, game_level = -1, tokens = 0, board = 0;
    later([&] {
        players = player_count;
        ai = ai_number;
        game_level = level;
        tokens = tokens_on_board(1) + tokens_on_board(2);
        board = board_size;
    });
    close_window();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(players, 1);
    EXPECT_EQ(ai, 3);
    EXPECT_EQ(game_level, 2);
    EXPECT_EQ(board, 7);
    EXPECT_EQ(tokens, 4) << "three moves and the computer's answer";
}

// At the end of a decided game there is nothing to play on: the command
// is grey and does nothing.
TEST_F(PlayOnTest, NothingToPlayOnAtTheEndOfADecidedGame) {
    write_save_file_with([] {
        board_size = 5;
        player_count = 2;
    });
    {
        std::ofstream record(data_file(game_record_file_name));
        record << "2026-12-16T11:00:00\t2\t0\t0\t0\t0\t4\t1\t1212121\n";
    }
    pass_start_up(false);
    menu_command(IDM_REVIEW);
    bool grey = false;
    later([&] {
        const HMENU menu = GetMenu(main_window);
        SendMessageA(main_window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
        grey = (GetMenuState(menu, IDM_PLAY_ON, MF_BYCOMMAND) & MF_GRAYED) != 0;
    });
    menu_command(IDM_PLAY_ON);
    bool reviewing = false;
    later([&] { reviewing = help_review_open(); });
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(grey);
    EXPECT_TRUE(reviewing);
}

// A game under way is left only on Yes, counted lost and recorded as
// abandoned, as "&Recommencer" leaves it; on No the review stays open.
TEST_F(PlayOnTest, TheGameUnderWayIsLeftOnlyOnYes) {
    write_save_file_with([] {
        board_size = 5;
        player_count = 2;
    });
    {
        std::ofstream record(data_file(game_record_file_name));
        record << "2026-12-16T11:00:00\t2\t0\t0\t0\t0\t4\t1\t1212121\n";
    }
    pass_start_up(false);
    type_text("3");
    menu_command(IDM_REVIEW);
    press(VK_HOME);
    press_with(VK_CONTROL, 'J');
    answer_no();
    bool reviewing_after_no = false;
    std::string moves_after_no;
    later([&] {
        reviewing_after_no = help_review_open();
        moves_after_no = logged_moves();
    });
    press_with(VK_CONTROL, 'J');
    press_enter(); // Yes
    bool reviewing_after_yes = true;
    std::int32_t lost = -1;
    std::int32_t played = -1;
    later([&] {
        reviewing_after_yes = help_review_open();
        lost = current_slot().lost;
        played = current_slot().played;
    });
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(reviewing_after_no);
    EXPECT_EQ(moves_after_no, "3");
    EXPECT_FALSE(reviewing_after_yes);
    EXPECT_EQ(lost, 1) << "the game left";
    EXPECT_EQ(played, 2) << "the game left and the new one";
    const std::vector<std::string> lines = record_lines(data_file(game_record_file_name));
    ASSERT_EQ(lines.size(), 2u);
    const auto record = parse_record_line(lines[1]);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->result, 'A');
    EXPECT_EQ(record->moves, "3");
}

} // namespace
} // namespace ui_test
