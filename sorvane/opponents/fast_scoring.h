#pragma once
// The column-scoring look-ahead computed without visiting its last two plies:
// gives for every candidate column exactly the score of the move-by-move walk
// (score_column), from line masks kept up to date move by move.
#include "board.h"

#include <cstdint>

struct ScoringProblem {
    // The position, cells [column][row] as in mat; tokens stacked from the bottom row.
    const std::uint8_t (*board)[board_matrix_size] = nullptr;
    std::int32_t board_size = 8;
    // Line length of player 1 and player 2 (run_threshold + 1): 3, 4 or 5.
    std::int32_t line_length[3] = {0, 4, 4};
    // Weights of lines made at depths 1 to 6.
    std::int32_t weights[6] = {};
    // Number of plies looked at, 1 to 6.
    std::int32_t depth = 2;
    // Stop following a path at its first counted line (depths 2 to 5).
    bool stop_at_first_line = false;
};

// The problem of the live game: board_copy[0], board_size, run_threshold,
// ai_number, level and challenge.
ScoringProblem live_scoring_problem();

// Number of threads the scorer uses for a large walk; 0 picks the number of
// cores. The scores never depend on it.
extern int scoring_threads;

// Owner (1 or 2) of the run that the line check reports first on the problem's
// board, found from the line masks; 0 when there is none. Any board is
// accepted, stacked or not.
std::uint8_t first_run_owner(const ScoringProblem& problem);

// Fills scores[c] for every column c from 1 to board_size - 1 with the score
// that the move-by-move walk gives candidate c. Other entries are set to 0.
void fast_score_columns(const ScoringProblem& problem, std::int32_t scores[board_matrix_size]);
