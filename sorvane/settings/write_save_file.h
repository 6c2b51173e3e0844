#pragma once
// Writing the save file at the end of a run, with the message the user sees
// when it cannot be written. Kept apart from the save file itself, which needs
// no window.
#include <windows.h>

// Writes the save file of the data folder; when that fails, shows the
// reason in a message box owned by `owner` (the main window).
void write_save_file(HWND owner);
