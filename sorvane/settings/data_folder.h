#pragma once
// Where the game keeps its files. On Windows: the working directory, under
// the files' own names. Elsewhere: the per-user data folder,
// $XDG_DATA_HOME/sorvane/ (~/.local/share/sorvane/ when the variable is unset
// or not absolute), created when missing, so a game started from a desktop
// menu never leaves files in the folder it was started from.
#include <string>

// The path of the game's file `name`. The folder is created on the way; when
// it cannot be, the path is given all the same and opening the file fails.
std::string data_file_path(const std::string& name);
