// The clipboard, text only, in code page 1252. GetClipboardData gives a
// pointer to the text that stays valid until the clipboard is closed.
#include "win32_layer/backend.h"

#include <string>

namespace {
bool clipboard_open = false;
std::string held;
} // namespace

using namespace win32_layer;

extern "C" {

BOOL WINAPI OpenClipboard(HWND) {
    if (clipboard_open) {
        return FALSE;
    }
    clipboard_open = true;
    return TRUE;
}

BOOL WINAPI CloseClipboard(void) {
    if (!clipboard_open) {
        return FALSE;
    }
    clipboard_open = false;
    return TRUE;
}

BOOL WINAPI EmptyClipboard(void) {
    if (!clipboard_open) {
        return FALSE;
    }
    backend().set_clipboard_text("");
    return TRUE;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
    return format == CF_TEXT && !backend().clipboard_text().empty();
}

HANDLE WINAPI GetClipboardData(UINT format) {
    if (!clipboard_open || format != CF_TEXT) {
        return nullptr;
    }
    held = backend().clipboard_text();
    return held.empty() ? nullptr : held.data();
}

// Takes a zero-terminated text; the layer copies it.
HANDLE WINAPI SetClipboardData(UINT format, HANDLE data) {
    if (!clipboard_open || format != CF_TEXT || data == nullptr) {
        return nullptr;
    }
    backend().set_clipboard_text(static_cast<const char*>(data));
    return data;
}

BOOL WINAPI MessageBeep(UINT) {
    return TRUE;
}

} // extern "C"
