#pragma once
// Layer-wide operations.
#include "gdi.h"
#include "menu.h"
#include "messages.h"
#include "window.h"

namespace win32_layer {

// Destroys every window and object and empties the queue (tests start from a
// clean layer with this, through headless::start).
void reset_layer();
void reset_cursors();

// The instance handle of the program (resources are looked up in the linked-in
// resource modules whatever instance is given).
HINSTANCE program_instance();

} // namespace win32_layer
