#include "control_classes.h"

#include "win32_layer/window.h"

namespace win32_layer {

// The layer calls this once, before the first window is created or a class is
// looked up.
void register_dialog_classes() {
    dialogs::register_button_class();
    dialogs::register_static_class();
    dialogs::register_edit_class();
    dialogs::register_list_class();
    dialogs::register_dialog_class();
}

} // namespace win32_layer
