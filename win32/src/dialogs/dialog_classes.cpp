// Registration of the dialog and control classes. The dialog and control code
// (dialogs, buttons, static texts, edit boxes, list boxes, message boxes)
// lives in this folder and registers its classes here.
#include "win32_layer/window.h"

namespace win32_layer {

void register_dialog_classes() {}

} // namespace win32_layer
