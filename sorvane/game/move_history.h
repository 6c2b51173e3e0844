#pragma once
// Undo and redo: the positions of the game under way at which the player was
// to move, each a whole snapshot. Against the computer one step is the
// player's move with the computer's answer; between two players, one move.
// Redo puts back exactly the positions taken back, until another move is
// played.
#include <cstdint>

// Before a move of the player: on an empty board the history starts afresh
// from the position as it is.
void history_before_move();
// A move was placed: the positions that could be redone are dropped.
void history_move_placed();
// The answer to the move has run: the position reached is the next one.
void history_answer_done();

bool history_can_undo();
bool history_can_redo();
// Put back the position before (after) the current one; give false when
// there is none.
bool history_undo();
bool history_redo();

// Forgets every position (a new run).
void clear_history();
