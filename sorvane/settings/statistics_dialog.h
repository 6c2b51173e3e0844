#pragma once
// The statistics dialog (resource 156): the counts of the current statistics
// slot, the share of wins and a comment on it.
#include <windows.h>

INT_PTR CALLBACK statistics_dialog_proc(HWND dialog, UINT message, WPARAM w, LPARAM l);
