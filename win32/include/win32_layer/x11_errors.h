#pragma once
// The X display's protocol errors (x11_protocol_errors.cpp): no error a
// request of the program meets ends it. Without X types, so that code
// including <windows.h> can call it.
namespace win32_layer {

// Puts the layer's handler of X protocol errors in force (again): every error
// is ignored. Called before SDL opens the display, so that SDL's own handlers
// end up calling it, and whenever SDL may have left another one in force.
void keep_x11_protocol_errors_harmless();
// How many errors the handler has ignored so far (tests).
unsigned long x11_protocol_errors_ignored();

} // namespace win32_layer
