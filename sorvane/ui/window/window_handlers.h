#pragma once
// The handlers of the main window's messages, one per concern, called by the
// dispatcher in main_window_proc.cpp.
#include <windows.h>

#include "game_record.h"

#include <cstdint>
#include <vector>

void handle_paint(HWND window);
void handle_mouse_move(LPARAM position_word);
void handle_click();
void handle_typed_character(WPARAM character_code);
// The arrow keys move the keyboard's column cursor; Down, Space and Return
// drop a token under it once it is shown. Gives false for a key left to the
// default processing.
bool handle_key_down(WPARAM virtual_key);
// The column under the keyboard's cursor, 0 until an arrow key has been used.
extern std::int32_t keyboard_column;
// Undo and redo of the game menu, while the board on screen is the game's:
// redo while the game is undecided, undo on a finished game too, which
// reopens it (its result stays counted).
void undo_move();
void redo_move();
// Whether "&Annuler" (IDM_UNDO) or "&Rétablir" (IDM_REDO) would act now.
bool history_command_can_act(std::uint32_t command_id);
// Gives false for a command the window leaves to the default processing.
bool handle_command(std::uint32_t command_id);
void handle_destroy();
void handle_end_of_session();

// Marks the whole client area for repainting, without erasing.
void invalidate_main_window();
// Changes the window's size, keeping its position; where the menu bar wraps
// onto more rows at that width, the window is taller by them, so that the
// client area is the one the size was meant for.
void resize_main_window(std::int32_t width, std::int32_t height);
// The height that gives a window of that size the client area meant, its
// menu bar wrapped or not.
std::int32_t height_below_menu_bar(std::int32_t width, std::int32_t height);
// Destroys the main window unless it is gone or already being destroyed.
void destroy_main_window();
// Opens the home dialog, then the character dialog in one-player mode (or
// sets the computer play to 0 with two players).
void open_home_and_character_dialogs();
// "Play on from here": the game under way may be left (a game undecided
// after a move asks, and is counted lost and recorded as abandoned on Yes).
bool may_leave_game_under_way();
// A new game with the settings of a recorded game (mode, character, level,
// challenge, board size), counted as played, that starts with its first
// moves (starting_moves.h).
void start_game_from(const GameRecord& record, const std::vector<std::int32_t>& columns);
// Adds one loss to the statistics slot of the settings in force, unless the
// game under way was reopened after its end.
void count_loss();
