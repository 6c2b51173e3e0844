#pragma once
// Message boxes as the program showed them, for tests that check what the
// user was told.
#include <windows.h>

#include <string>
#include <vector>

namespace dialogs {

struct MessageBoxRecord {
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    UINT type = 0;
    int answer = 0;
};

const std::vector<MessageBoxRecord>& message_box_history();
void clear_message_box_history();

} // namespace dialogs
