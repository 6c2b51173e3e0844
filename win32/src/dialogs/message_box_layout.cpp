/*
 * Turns style bits into buttons and an icon, and text into pixel rectangles for a message box. It
 * touches no window or device: text widths come from the `width` callback and sizes from the
 * metrics, so the result depends on the arguments alone. The text is broken into lines first,
 * since the height of everything below it follows from their number.
 */
#include "message_box_layout.h"

#include <algorithm>

namespace dialogs {

// An unlisted set falls back to a lone OK, so the list is never empty and index 0 is valid.
std::vector<MessageButton> message_buttons(unsigned style) {
    switch (style & 0xF) {
    case 1:
        return {{1, "OK"}, {2, "Annuler"}};
    case 4:
        return {{6, "&Oui"}, {7, "&Non"}};
    default:
        return {{1, "OK"}};
    }
}

MessageIcon message_icon(unsigned style) {
    switch (style & 0xF0) {
    case 0x10:
        return MessageIcon::stop;
    case 0x30:
        return MessageIcon::exclamation;
    case 0x40:
        return MessageIcon::information;
    default:
        return MessageIcon::none;
    }
}

MessageBoxLayout layout_message_box(std::string_view text, int title_width, bool has_icon, int button_count,
                                    const MessageBoxMetrics& m, const TextWidth& width) {
    MessageBoxLayout layout;
    TextLayoutOptions options;
    options.max_width = m.max_text_width;
    options.tab_width = m.tab_width;
    // A "&" in a message is shown as it stands, not taken as a mnemonic.
    options.prefix = false;
    layout.lines = layout_text(text, options, width);

    const int text_width = layout_width(layout.lines);
    const int text_height = static_cast<int>(layout.lines.size()) * m.line_height;
    const int icon_room = has_icon ? m.icon_size + m.icon_gap : 0;
    // Gaps lie between buttons only: two buttons with the default metrics take 2 * 75 + 8 = 158.
    const int buttons_width = button_count * m.button_width + std::max(0, button_count - 1) * m.button_gap;

    const int content_width = icon_room + text_width;
    // The widest demand wins. The title's share is capped, at 480 + 24 = 504 by default, so a long
    // caption cannot stretch the box without end.
    layout.client_width = std::max({content_width + 2 * m.margin, buttons_width + 2 * m.margin, m.min_width,
                                    std::min(title_width + 48, m.max_text_width + 2 * m.margin)});
    const int content_height = std::max(text_height, has_icon ? m.icon_size : 0);

    if (has_icon) {
        layout.icon = {m.margin, m.margin, m.margin + m.icon_size, m.margin + m.icon_size};
    }
    // A text shorter than the icon is centred on it.
    const int text_top = m.margin + (content_height - text_height) / 2;
    // One 13-pixel line beside a 32-pixel icon starts at 12 + (32 - 13) / 2 = 21.
    layout.text = {m.margin + icon_room, text_top, m.margin + icon_room + text_width, text_top + text_height};

    const int buttons_top = m.margin + content_height + m.text_to_buttons;
    int x = (layout.client_width - buttons_width) / 2;
    for (int i = 0; i < button_count; ++i) {
        layout.buttons.push_back({x, buttons_top, x + m.button_width, buttons_top + m.button_height});
        x += m.button_width + m.button_gap;
    }
    layout.client_height = buttons_top + m.button_height + m.margin;
    return layout;
}

} // namespace dialogs
