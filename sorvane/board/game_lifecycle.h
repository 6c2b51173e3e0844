#pragma once
// The start of every game and the counting of the one that ended.
#include <cstdint>

// The values of game_result.
enum GameResult : std::int32_t {
    game_running = 0,
    player_1_won = 1, // in one-player mode the human
    player_2_won = 2, // in one-player mode the computer
    no_winner = 3,
};
// One of GameResult, kept as a plain 32-bit number.
extern std::int32_t game_result;
// 1 once a move has been played in the current game.
extern std::int32_t game_in_progress;
// 1 while an engine game is set up and must be ended before the next one.
extern std::int32_t engine_game_open;
// 1 while the game waits for a move, 2 while a follow-up is pending.
extern std::int32_t turn_phase;
// How many games start_new_game has set up since the start of the run: the
// number of the game under way.
extern std::int32_t games_started;

// Counts the finished game, clears the board and sets up the next game.
void start_new_game();

// Counts a finished game's winner (won or lost for player 1) in the slot of
// the live settings, once per game; a running game or a draw counts nothing.
// The window counts it before the settings change under a finished game.
void count_game_result();

// A finished game is reopened (undo after its end): its result is counted
// now, and stays its result in the statistics however the game ends again (a
// draw counts nothing, then or later; a reopened game left unfinished is not
// counted lost).
void keep_result_before_reopening();

// The statistics slot in which start_new_game counted the game under way as
// played, or -1 when its settings named none.
extern std::int32_t game_statistics_slot;
// True once count_game_result has counted the game under way, or once it has
// been reopened after its end.
extern bool game_result_counted;

// The settings of a game already counted as played have changed before its
// first move (the start-up dialogs): the game is counted as played in the
// slot of the settings it is played with instead. Nothing changes when
// either slot lies outside the table.
void count_played_game_in_current_slot();
