#pragma once
// Where the parts of a message box go: the box sizes itself to its text, with
// the icon at the left and the buttons centred in a row at the bottom.
#include "dialog_units.h"
#include "text_layout.h"

#include <string>
#include <string_view>
#include <vector>

namespace dialogs {

enum class MessageIcon { none, exclamation, information, stop };

struct MessageButton {
    int id = 0;          // the answer it gives (IDOK, IDYES...)
    std::string caption; // with its "&" mnemonic
};

// The buttons of a button set (the low four bits of the style: 0 OK, 1 OK and
// Cancel, 4 Yes and No), with French captions.
std::vector<MessageButton> message_buttons(unsigned style);
// The icon named by the style's icon bits.
MessageIcon message_icon(unsigned style);

struct MessageBoxMetrics {
    int margin = 12;
    int icon_size = 32;
    int icon_gap = 12;
    int button_width = 75;
    int button_height = 23;
    int button_gap = 8;
    int text_to_buttons = 16;
    int max_text_width = 480;
    int line_height = 13;
    int tab_width = 40;
    int min_width = 140;
};

struct MessageBoxLayout {
    int client_width = 0;
    int client_height = 0;
    PixelRect icon;              // empty when there is no icon
    PixelRect text;              // the text block
    std::vector<TextLine> lines; // drawn from text.top, one line_height apart
    std::vector<PixelRect> buttons;
};

// `title_width` is the caption's width in the title font; the box is made wide
// enough that the title is not cut much.
MessageBoxLayout layout_message_box(std::string_view text, int title_width, bool has_icon, int button_count,
                                    const MessageBoxMetrics& metrics, const TextWidth& width);

} // namespace dialogs
