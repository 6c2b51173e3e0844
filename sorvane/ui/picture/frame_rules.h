#pragma once
// The two rules that change the game while its frame is composed. Each runs
// first, before anything is drawn, so the rest of the frame only reads the
// state.

// AI number 6: a token in the top row of a running game gives the game to
// the computer, with the whole grid marked.
void apply_ceiling_rule();

// A running engine game that the engine reports won or full ends: the result
// is set, one more repaint is asked for and the engine's board is copied onto
// mat with its line marked. Nothing happens while the computer is to move.
void end_decided_engine_game();
