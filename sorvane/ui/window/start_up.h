#pragma once
// The start of the window program: the marker file, the class of the main
// window, the drawing objects kept for the whole run, the main window and its
// first paint's set-up, and the message loop.
#include <windows.h>

#include <cstdio>
#include <string>

inline constexpr int window_text_size = 100;
// String 109, the class name of the main window.
extern char window_class_name[window_text_size];
// String 103 in the normal look, string 110 in the discreet look.
extern char window_title[window_text_size];
// The marker file, held open for appending during the run; null when it could
// not be opened or once closed.
extern std::FILE* marker_file;

// Where the marker file lives: "C:\_.exe" on Windows, the game's data folder
// elsewhere.
std::string marker_file_path();

void register_main_class(HINSTANCE instance);
void create_drawing_objects();
// Creates and shows the main window; the first paint, with the start-up
// dialogs, runs before it returns. Gives 1, or 0 when there is no window.
int create_main_window(HINSTANCE instance, int show_command);
// Sets up the first game and the two surfaces; run by the first paint.
void first_paint_setup(HDC paint_context);
// True once first_paint_setup has run in this run.
extern bool first_paint_setup_done;
// Sets the menu's check marks from the settings.
void set_menu_check_marks();

// The whole run, from the marker file to the end of the message loop; gives
// the exit code.
int run_program(HINSTANCE instance, int show_command);
