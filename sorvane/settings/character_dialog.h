#pragma once
// The character dialog ("Personnages", resource 161): the computer character,
// the player's name and the computer play number.
#include <windows.h>

INT_PTR CALLBACK character_dialog_proc(HWND dialog, UINT message, WPARAM w, LPARAM l);
