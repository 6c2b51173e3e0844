#pragma once
// The example program's dialog and message boxes.
#include <windows.h>

struct ExampleSettings {
    int colour_index = 0; // 0 red, 1 green, 2 blue
    int smooth = 0;       // halftone stretching when not 0
    bool band = false;
    char text[32] = ""; // drawn in the picture's corner, code page 1252
};

// The settings dialog; gives true and the new settings after OK, false after
// Cancel (the settings are then left as they were).
bool edit_settings(HINSTANCE instance, HWND owner, ExampleSettings& settings);

// Asks whether to start again, with Yes and No.
bool confirm_restart(HWND owner);

// The about box: a message box with the information icon.
void show_about(HWND owner);
