// The game menu through the window procedure: undo and redo with every kind
// of opponent and rule variant, the arrow keys' column cursor, and the record
// of every game in "Parties.txt".
#include "main_window_fixture.h"

#include "board.h"
#include "engine_bridge.h"
#include "game_interface.h"
#include "game_lifecycle.h"
#include "game_record.h"
#include "main_window.h"
#include "move_log.h"
#include "player_help.h"
#include "player_help_state.h"
#include "resource.h"
#include "settings.h"
#include "special_rules.h"
#include "window_state.h"
#include "win32_layer/headless.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <optional>

namespace ui_test {
namespace {

// What a position of the game is made of, as the player and the rules see it.
struct Position {
    BoardView view;
    std::int32_t side;
    std::int32_t moves;
    std::int32_t planned;
    std::int32_t result;

    bool operator==(const Position& o) const {
        return std::memcmp(view.cells, o.view.cells, sizeof view.cells) == 0 && side == o.side &&
               moves == o.moves && planned == o.planned && result == o.result;
    }
};

Position position_now() {
    return {current_game().board_view(), current_game().side_to_move(), move_log.count, planned_column,
            game_result};
}

void undo() {
    press_with(VK_CONTROL, 'Z');
}
void redo() {
    press_with(VK_CONTROL, 'Y');
}

std::vector<std::string> record_lines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The fields after the date and time.
std::string without_date(const std::string& line) {
    const std::size_t tab = line.find('\t');
    return tab == std::string::npos ? line : line.substr(tab + 1);
}

using GameMenuTest = MainWindowTest;

TEST_F(GameMenuTest, UndoAndRedoWalkThePositionsOfEveryOpponent) {
    struct Case {
        const char* name;
        std::int32_t players;
        std::int32_t ai;
        std::int32_t level;
        int moves_per_undo; // tokens one undo takes back
    };
    const Case cases[] = {
        {"two players", 2, 0, 0, 1},
        {"standard reply, Facile", 1, 0, 0, 2},
        {"standard reply, Dur", 1, 0, 2, 2},
        {"first-line stop (2)", 1, 2, 1, 2},
        {"three in a row for the computer (3)", 1, 3, 1, 2},
        {"ceiling rule (6)", 1, 6, 1, 2},
        {"opening rules (7)", 1, 7, 1, 2},
        {"count rule (8)", 1, 8, 1, 2},
        {"look-ahead engine (10)", 1, 10, 1, 2},
        {"five in a row (11)", 1, 11, 1, 2},
        {"hidden tokens (12)", 1, 12, 1, 2},
        {"upside-down board (13)", 1, 13, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        write_save_file_with([&] {
            player_count = c.players;
            ai_number = c.ai;
            character = c.ai;
            level = c.level;
        });
        pass_start_up(c.players == 1);
        std::vector<Position> seen;
        later([&] { seen.push_back(position_now()); });
        // Two moves: no computer can have made a line by then.
        for (int column : {4, 3}) {
            click_column(column);
            later([&] { seen.push_back(position_now()); });
        }
        // Back to the empty board, one step further does nothing, then all the
        // way forward again.
        std::vector<Position> undone, redone;
        for (int i = 0; i < 3; ++i) {
            undo();
            later([&] { undone.push_back(position_now()); });
        }
        for (int i = 0; i < 3; ++i) {
            redo();
            later([&] { redone.push_back(position_now()); });
        }
        // A move after an undo drops what could be redone.
        undo();
        click_column(1);
        Position after_new_move{};
        later([&] { after_new_move = position_now(); });
        redo();
        Position after_redo{};
        later([&] { after_redo = position_now(); });
        EXPECT_EQ(run(), 0);

        ASSERT_EQ(seen.size(), 3u);
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].moves, static_cast<std::int32_t>(i) * c.moves_per_undo) << "position " << i;
            EXPECT_EQ(seen[i].result, game_running) << "position " << i;
        }
        ASSERT_EQ(undone.size(), 3u);
        EXPECT_TRUE(undone[0] == seen[1]);
        EXPECT_TRUE(undone[1] == seen[0]);
        EXPECT_TRUE(undone[2] == seen[0]) << "nothing before the empty board";
        ASSERT_EQ(redone.size(), 3u);
        EXPECT_TRUE(redone[0] == seen[1]);
        EXPECT_TRUE(redone[1] == seen[2]);
        EXPECT_TRUE(redone[2] == seen[2]) << "nothing after the last position";
        EXPECT_EQ(after_new_move.moves, 2 * c.moves_per_undo);
        EXPECT_TRUE(after_redo == after_new_move) << "no redo after a new move";
    }
}

TEST_F(GameMenuTest, UndoPutsTheEngineAndTheOpeningRulesBackAsTheyWere) {
    struct Case {
        const char* name;
        std::int32_t ai;
    };
    for (const Case& c : {Case{"engine", 10}, Case{"opening rules", 7}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        write_save_file_with([&] {
            ai_number = c.ai;
            level = 1;
        });
        pass_start_up();
        Position before{};
        std::int32_t engine_turn = -1;
        click_column(2);
        later([&] { before = position_now(); });
        click_column(3);
        undo();
        // The same move again is answered from the same position.
        Position again{};
        later([&] {
            again = position_now();
            engine_turn = engine_human_turn;
        });
        EXPECT_EQ(run(), 0);
        EXPECT_TRUE(again == before);
        EXPECT_EQ(engine_turn, 1);
    }
}

// A decided game has nothing to redo: Ctrl+Y leaves it as it is; Ctrl+Z
// reopens it (undo_after_the_end_test.cpp).
TEST_F(GameMenuTest, DecidedGameStaysDecidedForRedo) {
    write_save_file_with([] { player_count = 2; });
    pass_start_up(false);
    for (int column : {1, 2, 1, 2, 1, 2, 1}) {
        click_column(column);
    }
    Position won{};
    later([&] { won = position_now(); });
    redo();
    Position after{};
    later([&] { after = position_now(); });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(won.result, player_1_won);
    EXPECT_TRUE(after == won);
}

// The items of "&Partie" that cannot act are grey as the menu opens (an
// accelerator opens it too), and their accelerators then say nothing.
TEST_F(GameMenuTest, ItemsThatCannotActAreGreyAndTheirKeysSilent) {
    write_save_file_with([] {
        player_count = 2;
        board_size = 6;
    });
    pass_start_up(false);
    const int items[] = {IDM_UNDO, IDM_REDO, IDM_HINT, IDM_ANALYSIS, IDM_REVIEW};
    std::vector<std::string> seen;
    // One letter an item: "g" grey, "-" can act.
    auto look = [&] {
        later([&] {
            const HMENU menu = GetMenu(main_window);
            SendMessageA(main_window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
            std::string states;
            for (int item : items) {
                states +=
                    (GetMenuState(menu, static_cast<UINT>(item), MF_BYCOMMAND) & MF_GRAYED) != 0 ? 'g' : '-';
            }
            seen.push_back(states);
        });
    };
    look(); // the empty board
    type_text("1");
    look();
    undo();
    look();
    redo();
    look();
    type_text("212121"); // player 1 wins in column 1
    look();
    menu_command(IDM_REVIEW); // this game's record
    look();
    press(VK_ESCAPE);
    type_text("1"); // a key on the decided game starts the next one
    look();
    EXPECT_EQ(run(), 0);
    const std::vector<std::string> expected = {
        "gg---", // nothing to undo or redo
        "-g---", // a move to undo
        "g----", // a move to redo
        "-g---", //
        "-gg--", // decided: undo reopens it; no hint; the analysis is switched on all the same
        "ggg--", // the review open: no undo, no hint; Ctrl+R closes it
        "gg---", // the next game: nothing of the last one to undo
    };
    EXPECT_EQ(seen, expected);
}

// A grey item's key gives no command: the review, which any other command
// closes, stays open.
TEST_F(GameMenuTest, AGreyItemsKeyGivesNoCommand) {
    write_save_file_with([] { player_count = 2; });
    {
        std::ofstream record(data_file("Parties.txt"));
        record << "2026-12-16T11:00:00\t2\t0\t0\t0\t0\t7\t1\t1212121\n";
    }
    pass_start_up(false);
    press_with(VK_CONTROL, 'R');
    undo(); // nothing to undo
    bool still_open = false;
    later([&] { still_open = help_review_open(); });
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(still_open);
}

TEST_F(GameMenuTest, UndoChangesNoStatistics) {
    // Every move taken back, then the window closed: the game is still the
    // one under way that the close box counts as lost.
    pass_start_up();
    click_column(4);
    undo();
    std::int32_t tokens = -1;
    later([&] { tokens = tokens_on_board(1) + tokens_on_board(2); });
    close_window();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(tokens, 0);
    read_save_file();
    EXPECT_EQ(statistics[0].played, 1);
    EXPECT_EQ(statistics[0].lost, 1);
}

TEST_F(GameMenuTest, ArrowKeysMoveAColumnCursorAndDropThere) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        int column; // 0: nothing placed
    };
    const Case cases[] = {
        {"Down before any arrow does nothing", {VK_DOWN}, 0},
        {"Space before any arrow does nothing", {VK_SPACE}, 0},
        {"the first arrow shows the middle column", {VK_RIGHT, VK_DOWN}, 4},
        {"right then Space", {VK_RIGHT, VK_RIGHT, VK_SPACE}, 5},
        {"left past the edge then Return", {VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_RETURN}, 1},
        {"right past the edge", {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN}, 7},
    };
    constexpr COLORREF cursor_colour = RGB(128, 255, 128);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        write_save_file_with([] { player_count = 2; });
        pass_start_up(false);
        bool cursor_before = true;
        later([&] {
            cursor_before =
                win32_layer::headless::client_pixel(main_window, 30 * 4 + 15, 25) == cursor_colour;
        });
        for (int key : c.keys) {
            press(key, key == VK_SPACE ? ' ' : key == VK_RETURN ? '\r' : 0);
        }
        int tokens = -1;
        std::uint8_t bottom = 0;
        bool cursor_shown = false;
        later([&] {
            tokens = tokens_on_board(1);
            bottom = c.column != 0 ? mat[c.column][board_size - 1] : 0;
            cursor_shown = c.column != 0 && win32_layer::headless::client_pixel(
                                                main_window, 30 * c.column + 15, 25) == cursor_colour;
        });
        EXPECT_EQ(run(), 0);
        EXPECT_FALSE(cursor_before) << "no cursor before the arrows";
        EXPECT_EQ(tokens, c.column != 0 ? 1 : 0);
        EXPECT_EQ(bottom, c.column != 0 ? 1 : 0);
        EXPECT_EQ(cursor_shown, c.column != 0);
    }
}

TEST_F(GameMenuTest, EveryEndOfAGameIsRecorded) {
    struct Case {
        const char* name;
        std::function<void()> end;
        std::string expected; // the line without its date, or "" for none
    };
    const Case cases[] = {
        {"a win",
         [] {
             for (int column : {1, 2, 1, 2, 1, 2, 1}) {
                 click_column(column);
             }
         },
         "2\t0\t0\t0\t0\t7\t1\t1212121"},
        {"a restart",
         [] {
             click_column(3);
             click_column(5);
             press('R', 'r');
             press_enter(); // Yes
         },
         "2\t0\t0\t0\t0\t7\tA\t35"},
        {"the close box",
         [] {
             click_column(7);
             close_window();
         },
         "2\t0\t0\t0\t0\t7\tA\t7"},
        {"no move, no record", [] { close_window(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        write_save_file_with([] { player_count = 2; });
        pass_start_up(false);
        c.end();
        EXPECT_EQ(run(), 0);
        const std::vector<std::string> lines = record_lines(data_file(game_record_file_name));
        if (c.expected.empty()) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(without_date(lines[0]), c.expected);
        ASSERT_TRUE(parse_record_line(lines[0]).has_value());
    }
}

// The recorded moves, played again on an empty grid, give the board the
// window showed: the record names the columns played, in their order, with
// every opponent's own way of playing.
TEST_F(GameMenuTest, OnePlayerGamesAreRecordedWithTheirOpponent) {
    struct Case {
        const char* name;
        std::int32_t ai;
        std::int32_t level;
    };
    const Case cases[] = {
        {"standard reply", 0, 2}, {"look-ahead engine", 10, 1}, {"upside-down board", 13, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        write_save_file_with([&] {
            ai_number = c.ai;
            character = c.ai;
            level = c.level;
        });
        pass_start_up();
        for (int column : {4, 5, 3}) {
            click_column(column);
        }
        BoardView shown{};
        later([&] { shown = current_game().board_view(); });
        close_window();
        EXPECT_EQ(run(), 0);
        const std::vector<std::string> lines = record_lines(data_file(game_record_file_name));
        ASSERT_EQ(lines.size(), 1u);
        const std::optional<GameRecord> record = parse_record_line(lines[0]);
        ASSERT_TRUE(record.has_value());
        const std::string fields = "1\t" + std::to_string(c.ai) + "\t" + std::to_string(c.ai) + "\t" +
                                   std::to_string(c.level) + "\t0\t7\tA\t";
        EXPECT_EQ(without_date(lines[0]).substr(0, fields.size()), fields);
        EXPECT_EQ(record->moves.size(), 6u);
        EXPECT_EQ(record->moves[0], '4');
        // Each token falls to the lowest free cell of its column, player 1
        // first.
        std::uint8_t replayed[board_matrix_size][board_matrix_size] = {};
        for (std::size_t i = 0; i < record->moves.size(); ++i) {
            const int column = record->moves[i] - '0';
            ASSERT_TRUE(column >= 1 && column <= 7) << record->moves;
            int row = 7;
            while (row >= 1 && replayed[column][row] != 0) {
                --row;
            }
            ASSERT_GE(row, 1) << "a full column in " << record->moves;
            replayed[column][row] = static_cast<std::uint8_t>(i % 2 + 1);
        }
        for (int column = 1; column <= 7; ++column) {
            for (int row = 1; row <= 7; ++row) {
                EXPECT_EQ(replayed[column][row], shown.cells[column][row] & (marked_cell - 1))
                    << "column " << column << ", row " << row << " of " << record->moves;
            }
        }
    }
}

// A game taken back to its empty grid and then given up is counted lost: the
// record has it too, as abandoned with no move.
TEST_F(GameMenuTest, AGameTakenBackToNothingIsRecordedAsTheStatisticsCountIt) {
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"a restart",
         [] {
             press('R', 'r');
             press_enter(); // Yes
             close_window();
         }},
        {"the close box", [] { close_window(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        pass_start_up();
        click_column(4);
        undo();
        c.end();
        EXPECT_EQ(run(), 0);
        read_save_file();
        EXPECT_EQ(statistics[0].lost, 1);
        const std::vector<std::string> lines = record_lines(data_file(game_record_file_name));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(without_date(lines[0]), "1\t0\t0\t0\t0\t7\tA\t");
        EXPECT_TRUE(parse_record_line(lines[0]).has_value());
    }
}

TEST_F(GameMenuTest, AGameEndedByTheCeilingRuleIsRecordedOnce) {
    // One cell: the human's token reaches the top row at once, and the frame
    // that shows it ends the game.
    write_save_file_with([] {
        board_size = 2;
        ai_number = 6;
        character = 6;
    });
    press_enter(); // the home dialog's OK asks whether so few cells are wanted
    press_enter(); // Yes
    press_enter(); // the character dialog
    click_column(1);
    for (int i = 0; i < 3; ++i) {
        later([] { InvalidateRect(main_window, nullptr, FALSE); });
    }
    close_window();
    EXPECT_EQ(run(), 0);
    const std::vector<std::string> lines = record_lines(data_file(game_record_file_name));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(without_date(lines[0]), "1\t6\t6\t0\t0\t1\t2\t1");
}

TEST_F(GameMenuTest, ARecordThatCannotBeWrittenStopsNothing) {
    write_save_file_with([] { player_count = 2; });
    std::filesystem::create_directories(data_file(game_record_file_name));
    pass_start_up(false);
    for (int column : {1, 2, 1, 2, 1, 2, 1}) {
        click_column(column);
    }
    std::int32_t result = -1;
    later([&] { result = game_result; });
    close_window();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(result, player_1_won);
    read_save_file();
    EXPECT_EQ(statistics[56].won, 1);
}

} // namespace
} // namespace ui_test
