#pragma once
// The dialog of played games: the records of "Parties.txt", newest first, one
// line each (game_list_text.h). The list takes the keyboard: the arrows
// choose, Enter (or "Revoir", or a double click) reviews the game chosen,
// Escape closes.
#include "game_record.h"

#include <windows.h>

#include <vector>

// The index in `records` of the game chosen, or -1 when the dialog was
// closed without one.
int choose_recorded_game(HWND owner, const std::vector<GameRecord>& records);
