// Undo and the move log against every opponent, checked against what the
// game is rather than against themselves: a position taken back is the whole
// game as it was (the look-ahead engine's own state included), and the same
// move played again gives the game that never took it back; the logged moves
// and the recorded ones, replayed on an empty board, give the board shown.
#include "main_window_fixture.h"

#include "board.h"
#include "engine_state.h"
#include "game_interface.h"
#include "game_lifecycle.h"
#include "game_record.h"
#include "game_snapshot.h"
#include "move_log.h"
#include "random.h"
#include "settings.h"
#include "window_state.h"

#include <cstring>
#include <fstream>

namespace ui_test {
namespace {

struct Opponent {
    const char* name;
    std::int32_t ai;
    std::int32_t level;
    std::int32_t players = 1;
    // The columns of the two moves of the undo test.
    int first = 2;
    int second = 3;
};

const Opponent opponents[] = {
    {"standard reply, Facile", 0, 0},
    {"standard reply, Dur", 0, 2},
    {"first-line stop (2)", 2, 1},
    {"three in a row for the computer (3)", 3, 1},
    {"ceiling rule (6)", 6, 1},
    {"opening rules (7)", 7, 1},
    // The answer to the second move keeps a column for a later answer.
    {"opening rules (7), a column kept", 7, 1, 1, 5, 5},
    {"count rule (8)", 8, 1},
    {"look-ahead engine (10), Facile", 10, 0},
    {"look-ahead engine (10), Dur", 10, 2},
    {"five in a row (11)", 11, 1},
    {"hidden tokens (12)", 12, 1},
    {"upside-down board (13)", 13, 1},
    // No answer: a move is a step of undo, and whose turn it is changes.
    {"two players", 0, 1, 2},
};

// A game under way as the undo test compares it: every game variable
// (whichever copy carries it) and the engine's own game.
struct Game {
    GameVariablesNow variables;
    EngineSnapshot engine;
    int logged_moves = 0;
};

// The engine's real game as the engine holds it, read here rather than
// through the snapshot that undo takes, so that a part the snapshot leaves
// out shows as a difference.
EngineSnapshot engine_now() {
    EngineSnapshot e;
    if (engine_game_open == 0 || positions_allocated == 0 || stack_depth != 0) {
        return e;
    }
    const EnginePosition& p = position_stack[0];
    e.present = true;
    e.columns = engine_columns;
    e.rows = engine_rows;
    e.places = place_count;
    for (std::int32_t x = 0; x < engine_columns; ++x) {
        e.cells.insert(e.cells.end(), p.cells[x], p.cells[x] + engine_rows);
    }
    for (const std::int32_t* values : p.place_values) {
        e.place_values.insert(e.place_values.end(), values, values + place_count);
    }
    e.scores[0] = p.scores[0];
    e.scores[1] = p.scores[1];
    e.winner = p.winner;
    e.token_count = p.token_count;
    return e;
}

Game game_now() {
    return {game_variables_now(), engine_now(), move_log.count};
}

// The first part of a game that differs between two, or "" when none does.
std::string game_difference(const Game& a, const Game& b) {
    const std::string variable = first_different_variable(a.variables, b.variables);
    if (!variable.empty()) {
        return variable;
    }
    const EngineSnapshot& e = a.engine;
    const EngineSnapshot& f = b.engine;
    const std::pair<bool, const char*> parts[] = {
        {e.present == f.present && e.columns == f.columns && e.rows == f.rows && e.places == f.places,
         "engine's shape"},
        {e.cells == f.cells, "engine's cells"},
        {e.place_values == f.place_values, "engine's win places"},
        {e.scores[0] == f.scores[0] && e.scores[1] == f.scores[1], "engine's scores"},
        {e.winner == f.winner && e.token_count == f.token_count, "engine's winner and count"},
    };
    for (const auto& [same, part] : parts) {
        if (!same) {
            return part;
        }
    }
    return "";
}

// The board that the columns give, dropped in turn from player 1 on an
// empty grid of `columns` cells a side, laid out as the board view.
BoardView replayed(std::int32_t columns, const std::vector<std::pair<int, int>>& moves) {
    BoardView view{};
    view.columns = columns;
    for (const auto& [column, player] : moves) {
        for (std::int32_t row = columns; row >= 1; --row) {
            if (view.cells[column][row] == empty_cell) {
                view.cells[column][row] = static_cast<std::uint8_t>(player);
                break;
            }
        }
    }
    return view;
}

// The board shown, without a finished game's marks.
BoardView shown_board() {
    BoardView view = current_game().board_view();
    for (auto& column : view.cells) {
        for (auto& cell : column) {
            cell = static_cast<std::uint8_t>(cell & (marked_cell - 1));
        }
    }
    return view;
}

bool same_board(const BoardView& a, const BoardView& b) {
    return a.columns == b.columns && std::memcmp(a.cells, b.cells, sizeof a.cells) == 0;
}

int column_of(char c) {
    return c >= '1' && c <= '9' ? c - '0' : c - 'a' + 10;
}

class UndoAndMoveLogTest : public MainWindowTest {
  protected:
    void start_against(const Opponent& opponent) {
        TearDown();
        SetUp();
        write_save_file_with([&] {
            ai_number = opponent.ai;
            character = opponent.ai;
            level = opponent.level;
            player_count = opponent.players;
        });
        // The order in which the replies try the columns is drawn at the
        // start of each game.
        later([] { random_seed(1); });
        pass_start_up(opponent.players == 1);
    }
    // A move whose answer draws from the generator set to `seed` first.
    static void play_with_seed(int column, std::uint32_t seed) {
        later([seed] { random_seed(seed); });
        click_column(column);
    }
};

} // namespace

// Two games against each opponent: one plays two moves (2 then 3 unless the
// row says otherwise); the other plays them, takes the second back and plays
// it again. The generator is set alike before each answer that is compared.
TEST_F(UndoAndMoveLogTest, TheSameMoveAfterAnUndoGivesTheGameThatNeverUndid) {
    constexpr std::uint32_t first = 20261217;
    constexpr std::uint32_t second = 1234;
    for (const Opponent& opponent : opponents) {
        SCOPED_TRACE(opponent.name);
        Game never_undid;
        {
            start_against(opponent);
            play_with_seed(opponent.first, first);
            play_with_seed(opponent.second, second);
            later([&] { never_undid = game_now(); });
            EXPECT_EQ(run(), 0);
        }
        Game before, undone, again;
        {
            start_against(opponent);
            play_with_seed(opponent.first, first);
            later([&] { before = game_now(); });
            play_with_seed(opponent.second, 99);
            press_with(VK_CONTROL, 'Z');
            later([&] { undone = game_now(); });
            play_with_seed(opponent.second, second);
            later([&] { again = game_now(); });
            EXPECT_EQ(run(), 0);
        }
        EXPECT_EQ(never_undid.logged_moves, opponent.players == 1 ? 4 : 2);
        EXPECT_TRUE(never_undid.engine.present || opponent.ai != 10);
        EXPECT_EQ(game_difference(undone, before), "") << "the undo puts back the whole game";
        EXPECT_EQ(game_difference(again, never_undid), "")
            << "the same move is answered as in the game that never undid";
    }
}

// The columns logged and recorded are those of the tokens on the board,
// whoever dropped them.
TEST_F(UndoAndMoveLogTest, LoggedAndRecordedMovesReplayToTheBoardShown) {
    for (const Opponent& opponent : opponents) {
        SCOPED_TRACE(opponent.name);
        start_against(opponent);
        for (int column : {4, 2, 6}) {
            click_column(column);
        }
        BoardView shown{};
        std::vector<std::pair<int, int>> logged;
        later([&] {
            shown = shown_board();
            for (int i = 0; i < move_log.count; ++i) {
                logged.emplace_back(move_log.moves[i].column, i % 2 == 0 ? 1 : 2);
            }
        });
        close_window();
        EXPECT_EQ(run(), 0);
        ASSERT_EQ(logged.size(), opponent.players == 1 ? 6u : 3u);
        EXPECT_TRUE(same_board(replayed(shown.columns, logged), shown)) << "the move log";

        std::ifstream in(data_file(game_record_file_name));
        std::string line;
        ASSERT_TRUE(std::getline(in, line));
        const auto record = parse_record_line(line);
        ASSERT_TRUE(record.has_value()) << line;
        std::vector<std::pair<int, int>> recorded;
        for (std::size_t i = 0; i < record->moves.size(); ++i) {
            recorded.emplace_back(column_of(record->moves[i]), i % 2 == 0 ? 1 : 2);
        }
        EXPECT_TRUE(same_board(replayed(shown.columns, recorded), shown)) << "the record: " << line;
    }
}

} // namespace ui_test
