// "&Parties jouées..." (Ctrl+P): the dialog lists the recorded games newest
// first and takes the keyboard; the game chosen is reviewed on its own board
// size, the window taking that board's size for the review and going back to
// its own after, with the game under way and the saved board size untouched.
#include "main_window_fixture.h"

#include "board.h"
#include "game_record.h"
#include "move_log.h"
#include "player_help.h"
#include "player_help_state.h"
#include "resource.h"
#include "settings.h"
#include "window_rules.h"
#include "window_state.h"

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace ui_test {
namespace {

void write_records(const std::filesystem::path& file) {
    std::ofstream record(file);
    record << "2026-12-16T10:00:00\t1\t3\t3\t1\t0\t19\t2\t1\n"
           << "2026-12-16T11:00:00\t2\t0\t0\t0\t0\t4\t1\t1212121\n"
           << "2026-12-16T12:00:00\t1\t3\t3\t1\t0\t1\t0\t1\n";
}

struct WindowAndBoard {
    std::int32_t board = 0;
    int width = 0;
    int height = 0;
    bool reviewing = false;
    std::string moves;
};

WindowAndBoard window_and_board() {
    RECT r{};
    GetWindowRect(main_window, &r);
    return {board_size, r.right - r.left, r.bottom - r.top, player_help.review.has_value(),
            player_help.review ? player_help.review->record.moves : std::string()};
}

std::vector<std::string> list_lines() {
    std::vector<std::string> lines;
    const HWND list = GetDlgItem(GetActiveWindow(), IDC_GAMES_LIST);
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[256] = {};
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        lines.emplace_back(text);
    }
    return lines;
}

using GamesDialogTest = MainWindowTest;

TEST_F(GamesDialogTest, TheGameChosenIsReviewedOnItsOwnBoardAndTheWindowGoesBack) {
    write_save_file_with([] {
        board_size = 8;
        player_count = 2;
    });
    write_records(data_file(game_record_file_name));
    pass_start_up(false);
    type_text("3");
    WindowAndBoard before{}, reviewing{}, after{};
    std::vector<std::string> lines;
    std::uint8_t game_cells[board_matrix_size][board_matrix_size]{};
    later([&] {
        before = window_and_board();
        std::memcpy(game_cells, mat, sizeof mat);
    });
    press_with(VK_CONTROL, 'P');
    later([&] { lines = list_lines(); });
    press(VK_DOWN); // the second newest: 4 cells between two players
    press(VK_RETURN);
    later([&] { reviewing = window_and_board(); });
    press(VK_LEFT);
    press(VK_ESCAPE);
    later([&] { after = window_and_board(); });
    bool same_game = false;
    int logged = -1;
    later([&] {
        same_game = std::memcmp(game_cells, mat, sizeof mat) == 0;
        logged = move_log.count;
    });
    close_window();
    EXPECT_EQ(run(), 0);

    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "16/12/2026 12:00  1 joueur  <Votre nom> contre Dr Ferragor  1 case  nulle  1 coup");
    EXPECT_EQ(lines[1],
              "16/12/2026 11:00  2 joueurs  Joueur 1 contre Joueur 2  4 cases  Joueur 1 gagne  7 coups");
    EXPECT_EQ(lines[2].substr(0, 16), "16/12/2026 10:00");

    EXPECT_TRUE(reviewing.reviewing);
    EXPECT_EQ(reviewing.moves, "1212121");
    EXPECT_EQ(reviewing.board, 5);
    const WindowSize four_cells = default_window_size(5);
    EXPECT_EQ(reviewing.width, four_cells.width);
    EXPECT_EQ(reviewing.height, four_cells.height);

    EXPECT_FALSE(after.reviewing);
    EXPECT_EQ(after.board, before.board);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    EXPECT_TRUE(same_game);
    EXPECT_EQ(logged, 1);
    read_save_file();
    EXPECT_EQ(board_size, 8) << "the saved board size is the game's";
}

// Closed while a game of another size is reviewed, the window saves its own
// board size; Escape in the dialog reviews nothing.
TEST_F(GamesDialogTest, TheRunEndedInTheReviewSavesTheGamesBoardSize) {
    write_save_file_with([] {
        board_size = 8;
        player_count = 2;
    });
    write_records(data_file(game_record_file_name));
    pass_start_up(false);
    bool reviewing_after_escape = true;
    press_with(VK_CONTROL, 'P');
    press(VK_ESCAPE);
    later([&] { reviewing_after_escape = player_help.review.has_value(); });
    press_with(VK_CONTROL, 'P');
    press(VK_RETURN); // the newest: one cell
    std::int32_t reviewed_board = 0;
    later([&] { reviewed_board = board_size; });
    close_window();
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(reviewing_after_escape);
    EXPECT_EQ(reviewed_board, 2);
    read_save_file();
    EXPECT_EQ(board_size, 8);
}

} // namespace
} // namespace ui_test
