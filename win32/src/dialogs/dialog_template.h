#pragma once
// A dialog template as the dialog code uses it, whether it comes from the
// program's resources or is built in memory (message boxes).
#include <windows.h>

#include <string>
#include <vector>

namespace dialogs {

struct DialogItemTemplate {
    std::string class_name; // "Button", "Edit", "Static", "ListBox", or a registered class
    std::string text;       // caption; "#107" names an icon resource by number
    int id = 0;
    DWORD style = 0;
    DWORD ex_style = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD ex_style = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string caption;
    std::string font_face; // empty for the system font
    int point_size = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    // Positions and sizes are pixels, not dialog units (templates built in memory).
    bool in_pixels = false;
    std::vector<DialogItemTemplate> items;
};

// Finds a dialog template among the resources of `instance`.
bool load_dialog_template(HINSTANCE instance, LPCSTR name, DialogTemplate& out);

// Creates the dialog, runs it modal over `owner` and gives the value passed to
// EndDialog (0 when the loop met the quit request, -1 when it could not start).
INT_PTR run_modal_dialog(const DialogTemplate& dialog_template, HINSTANCE instance, HWND owner,
                         DLGPROC procedure, LPARAM param);

} // namespace dialogs
