#pragma once
// One interface to the game under way, whichever model plays it: the
// standard board with its turn handler, or the look-ahead engine's own game
// (AI number 10). The window reads the board, plays columns and runs the
// answer to a move through it, and never asks which model it is.
#include "board.h"

#include <cstdint>

// The board as the player sees it, laid out as mat: cells[column][row], both
// from 1, row 1 at the top, with mat's cell codes (0 empty, 1 and 2 the
// players, marked_cell added to the cells of a finished game's marked line).
struct BoardView {
    std::int32_t columns; // cells a side in play: board_size - 1, within mat
    std::uint8_t cells[board_matrix_size][board_matrix_size];
};

class GameModel {
  public:
    virtual ~GameModel() = default;

    // The board of the frame the window shows now.
    virtual BoardView board_view() const = 0;
    // The player (1 or 2) whose token the next move places.
    virtual std::int32_t side_to_move() const = 0;
    // What a click or a typed column does: a move of the player to move in
    // grid column `column` (1 .. columns), or a new game when the game is
    // decided. Gives true when a token was placed.
    virtual bool play_column(std::int32_t column) = 0;
    // True while the answer to the last move has still to run: the turn
    // handler's follow-up, or the engine's move.
    virtual bool answer_pending() const = 0;
    // Runs that answer, once the frame with the move has been shown.
    // `follow_up_column` is the column under the pointer when it runs: the
    // turn handler hands it to the reply (the opening rules of AI number 7).
    virtual void run_answer(std::int32_t follow_up_column) = 0;
};

// The model of the game under way: the engine's for AI number 10, the
// standard one otherwise.
GameModel& current_game();
GameModel& standard_game();
GameModel& engine_game();

// 0 while the game runs, else one of GameResult (game_lifecycle.h).
std::int32_t current_result();
// True once a move has been played and while no result is set.
bool game_undecided_under_way();
