#include "game_interface.h"

#include "character_rules.h"
#include "engine_bridge.h"
#include "engine_moves.h"
#include "engine_search.h"
#include "engine_state.h"
#include "game_lifecycle.h"
#include "move_log.h"
#include "settings.h"
#include "turn_handler.h"

#include <algorithm>
#include <cstring>

namespace {

// The engine's side for a player: side 1 is player 1 (the human), side 0 the
// computer.
constexpr std::int32_t engine_computer_side = 0;

std::int32_t other_player(std::int32_t player) {
    return player == 1 ? 2 : 1;
}

BoardView view_of_mat() {
    BoardView view{};
    view.columns = std::max(board_size_in_matrix() - 1, 0);
    std::memcpy(view.cells, mat, sizeof mat);
    return view;
}

// The standard board: the turn handler places the move, and its follow-up,
// run after the frame, checks for a line and passes the turn or lets the
// computer reply.
class StandardGame final : public GameModel {
  public:
    BoardView board_view() const override { return view_of_mat(); }

    std::int32_t side_to_move() const override {
        const std::int32_t mover = player_count == 1 ? 1 : current_player;
        return turn_phase == 2 ? other_player(mover) : mover;
    }

    bool play_column(std::int32_t column) override {
        const std::int32_t logged = move_log.count;
        play_turn_in_column(column);
        return move_log.count > logged && turn_phase == 2;
    }

    bool answer_pending() const override { return turn_phase == 2; }

    void run_answer(std::int32_t follow_up_column) override {
        // The frame just shown may have ended the game (the ceiling rule):
        // the finished board then stays on screen until the next move.
        if (game_result == game_running) {
            play_turn_in_column(follow_up_column);
        }
        turn_phase = 1;
    }
};

// The look-ahead engine's own game: the human's token goes straight onto the
// engine's board, and the engine answers after the frame. Its board reaches
// mat only when the game is decided.
class EngineGame final : public GameModel {
  public:
    BoardView board_view() const override {
        if (game_result != game_running || board_size != engine_board_size || engine_game_open == 0) {
            return view_of_mat();
        }
        BoardView view{};
        view.columns = board_size - 1;
        const std::uint8_t* const* cells = engine_cells();
        for (std::int32_t column = 1; column <= view.columns; ++column) {
            for (std::int32_t row = 1; row <= view.columns; ++row) {
                const std::int32_t engine_column = column - 1;
                const std::int32_t height = view.columns - row;
                if (engine_column >= engine_columns || height < 0 || height >= engine_rows) {
                    continue;
                }
                const std::uint8_t value = cells[engine_column][height];
                view.cells[column][row] = value == 1 ? 1 : value == 0 ? 2 : empty_cell;
            }
        }
        return view;
    }

    std::int32_t side_to_move() const override { return engine_human_turn == 1 ? 1 : 2; }

    bool play_column(std::int32_t column) override {
        if (game_result != game_running) {
            start_new_game();
            return false;
        }
        // Grid column 1 is the engine's column 0.
        if (!engine_play_column(engine_human_turn, column - 1)) {
            return false;
        }
        engine_human_turn = engine_human_turn == 0 ? 1 : 0;
        return true;
    }

    bool answer_pending() const override { return engine_human_turn == 0; }

    // A decided game gets no move: the turn goes back, and the next frame
    // ends the game.
    void run_answer(std::int32_t /*follow_up_column*/) override {
        if (!decided()) {
            engine_choose_move(engine_computer_side, engine_search_depth());
        }
        engine_human_turn = 1 - engine_human_turn;
    }

  private:
    static bool decided() { return engine_has_won(0) || engine_has_won(1) || engine_board_full(); }
};

StandardGame standard_model;
EngineGame engine_model;

} // namespace

GameModel& standard_game() {
    return standard_model;
}

GameModel& engine_game() {
    return engine_model;
}

GameModel& current_game() {
    if (rules_for_ai(ai_number).plays_by_engine) {
        return engine_model;
    }
    return standard_model;
}

std::int32_t current_result() {
    return game_result;
}

bool game_undecided_under_way() {
    return game_in_progress != 0 && game_result == game_running;
}
