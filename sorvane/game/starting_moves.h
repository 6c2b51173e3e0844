#pragma once
// A new game that starts at a position of another game ("play on from here"):
// its first moves are dropped in turn from player 1 and logged as if played,
// with no answer run, on the board start_new_game has just cleared. Then
// between two players the player whose turn it is moves; against the
// computer, when the computer is to move, its answer is pending and comes
// with the next frame. Not for a game the look-ahead engine plays (its own
// board is not set up here).
#include <cstdint>
#include <vector>

// `columns`: grid columns, 1 .. board_size - 1, in the order they were played.
void drop_starting_moves(const std::vector<std::int32_t>& columns);
