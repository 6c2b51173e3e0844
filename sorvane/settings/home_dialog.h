#pragma once
// The home dialog ("Acceuil", resource 132): game mode, level, grid size and
// challenge.
#include <windows.h>

#include <cstdint>

// 1 while the home dialog is open; left at 1 after "Pas Ok".
extern std::int32_t home_dialog_open;
// 1 once "Pas Ok" of the home dialog or the cancel of the character dialog
// has asked for the end of the run.
extern std::int32_t quit_requested;

INT_PTR CALLBACK home_dialog_proc(HWND dialog, UINT message, WPARAM w, LPARAM l);
