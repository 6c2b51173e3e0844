#pragma once
// The window classes of dialogs and controls, registered with the layer's
// built-in classes.
#include <windows.h>

namespace dialogs {

void register_button_class();
void register_static_class();
void register_edit_class();
void register_list_class();
void register_dialog_class();

bool is_push_button_style(DWORD style);

// The class name of the dialog windows.
inline constexpr const char* dialog_class_name = "#32770";

} // namespace dialogs
