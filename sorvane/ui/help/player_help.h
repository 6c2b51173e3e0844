#pragma once
// The player's help: the hint, the analysis under the columns and the review
// of the last recorded game. A guest of the window: its state lives in
// player_help.cpp alone, its drawing is one step of the paint that does
// nothing while the help is off, and it never touches the game or its
// statistics. The solver works on a thread of its own (help_worker.h) and
// hands its answers back with help_answer_message.
#include <windows.h>

#include <cstdint>

// Posted to the main window by the solver's thread when answers are ready.
inline constexpr UINT help_answer_message = WM_APP + 1;

// The commands "&Conseil", "A&nalyse", "&Revoir la dernière partie" and
// "&Parties jouées..." (the review of any recorded game, on its own board
// size: the window takes that size for the review and goes back after) and
// "&Jouer à partir d'ici" (a new game at the review's step);
// false for any other command.
bool handle_help_command(std::uint32_t command_id);
// Whether one of these commands would act now: the hint while the player is
// to move on a board the solver takes, the analysis on such a board, the
// review unless the computer is to answer. (A review with nothing to show
// says so itself.)
bool help_command_can_act(std::uint32_t command_id);
// help_answer_message: the answers are taken and shown.
void handle_help_answers();
// A click, a move or a command: a hint's search stops at once.
void help_input_arrived();
// A key: Escape puts the hint away (and stops its search); other keys leave
// it, so that the keyboard's cursor can move to it.
void help_key_arrived(WPARAM virtual_key);
// While the review is open it takes the keyboard and mouse: ← and → step,
// Home and End go to the ends, Escape goes back to the game. Gives true when
// the review took the key.
bool help_review_open();
bool help_review_takes_key(WPARAM virtual_key);
// The mouse steps too: the left button (and the wheel turned towards the
// player) as →, the right button (and the wheel turned away) as ←. Gives
// true when the review took the message.
bool help_review_takes_mouse(UINT message, WPARAM w);
// A command other than the review's own ends the review first.
void close_help_review();

// The paint's steps. While the review is open it composes the frame of its
// own position (the game's state is put back before the paint goes on) and
// gives true; otherwise false.
bool compose_help_review_frame();
// Draws the hint, the analysis and the review's marks and text over the
// composed frame; nothing while the help is off.
void draw_player_help();
// After the paint: asks the solver about a position the game has newly
// reached, when the analysis is on.
void follow_position_for_help();

// The window's end: the solver's search stops and the help is put away at
// once, without waiting for its thread (reset_player_help then does).
void stop_player_help();
// Everything as at the start of a run (the solver's thread is stopped).
void reset_player_help();
// The drawing objects the help made belong to the run that made them.
void forget_help_drawing_objects();

// For tests: waits until the solver's thread has answered everything asked.
void wait_for_help_answers();
