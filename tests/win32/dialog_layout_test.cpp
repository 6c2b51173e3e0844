/*
 * Checks the geometry behind dialogs and message boxes as plain numbers: dialog units become
 * pixels, text becomes positioned runs, and a message box is sized around its wrapped text, icon
 * and buttons. Text layout and message box layout both take a measuring function, and a
 * fixed-width one stands in for a real font here, so every expected position can be worked out by
 * hand. Message box layout returns the same kind of lines and runs as text layout, so wrapping
 * rules affect both. The tests share no state and can run in any order.
 */
#include "dialog_units.h"
#include "message_box_icons.h"
#include "message_box_layout.h"
#include "text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Expected positions below are multiples of 6 because of this width; changing it invalidates them.
int six_wide(std::string_view text) {
    return static_cast<int>(text.size()) * 6;
}

// Runs are joined without a gap, so a tab leaves no trace in the result and run positions need
// their own checks. A line without runs gives an empty string.
std::vector<std::string> line_texts(const std::vector<dialogs::TextLine>& lines) {
    std::vector<std::string> out;
    for (const dialogs::TextLine& line : lines) {
        std::string text;
        for (const dialogs::TextRun& run : line.runs) {
            text += run.text;
        }
        out.push_back(text);
    }
    return out;
}

} // namespace

TEST(DialogUnits, ConvertWithTheFontsBaseUnits) {
    // The average width rounds the 52 letters' width / 26 to the nearest half.
    EXPECT_EQ(dialogs::base_units_from_metrics(312, 13).x, 6);
    // 337 / 52 is 6.48 and rounds down, while 338 / 52 is exactly 6.5 and rounds up, so these two
    // widths pin the rounding threshold.
    EXPECT_EQ(dialogs::base_units_from_metrics(337, 13).x, 6);
    EXPECT_EQ(dialogs::base_units_from_metrics(338, 13).x, 7);
    const dialogs::BaseUnits base{6, 13};
    struct Case {
        int x, y, w, h;
        dialogs::PixelRect pixels;
    };
    // Input is position and size, but the expected pixels are left, top, right and bottom. In the
    // second row the width 36 * 6 / 4 = 54 is added to the left edge 215, giving 269.
    const std::vector<Case> cases = {
        {0, 0, 186, 58, {0, 0, 279, 94}},    // 186 * 6 / 4, 58 * 13 / 8 = 94.25
        {143, 3, 36, 13, {215, 5, 269, 26}}, // 214.5 rounds up, 4.875 and 21.125
        {41, 41, 14, 13, {62, 67, 83, 88}},  // 61.5, 66.625, 21, 21.125
    };
    for (const Case& c : cases) {
        const dialogs::PixelRect r = dialogs::dialog_rect_to_pixels(c.x, c.y, c.w, c.h, base);
        EXPECT_EQ(r.left, c.pixels.left);
        EXPECT_EQ(r.top, c.pixels.top);
        EXPECT_EQ(r.right, c.pixels.right);
        EXPECT_EQ(r.bottom, c.pixels.bottom);
    }
    // The values match 96 pixels per inch and 72 points per inch: 8 * 96 / 72 = 10.67 rounds to
    // 11. In Windows a negative font height asks for character height rather than cell height.
    EXPECT_EQ(dialogs::font_height_for_points(8), -11);
    EXPECT_EQ(dialogs::font_height_for_points(9), -12);
    EXPECT_EQ(dialogs::font_height_for_points(10), -13);
    // Halves round away from zero on the negative side too, so -1.5 becomes -2. A zero divisor
    // gives 0 instead of a division fault.
    EXPECT_EQ(dialogs::mul_div(-3, 1, 2), -2);
    EXPECT_EQ(dialogs::mul_div(5, 7, 0), 0);
}

TEST(TextLayout, BreaksLinesWrapsWordsAndExpandsTabs) {
    dialogs::TextLayoutOptions options;
    options.max_width = 60; // ten characters
    // "un deux" takes 42 pixels and adding " trois" would make 78, so the line breaks at that
    // space, which is then dropped from both lines.
    EXPECT_EQ(line_texts(dialogs::layout_text("un deux trois quatre", options, six_wide)),
              (std::vector<std::string>{"un deux", "trois", "quatre"}));
    EXPECT_EQ(line_texts(dialogs::layout_text("abcdefghijklmnop", options, six_wide)),
              (std::vector<std::string>{"abcdefghij", "klmnop"}));
    // A space that starts the text is no place to break: the word is cut at the edge.
    EXPECT_EQ(line_texts(dialogs::layout_text(" abcdefghijklmnop", options, six_wide)),
              (std::vector<std::string>{" abcdefghi", "jklmnop"}));
    // Empty lines are kept, and "\r\n" counts as one break.
    EXPECT_EQ(line_texts(dialogs::layout_text("a\n\nb\r\nc", options, six_wide)),
              (std::vector<std::string>{"a", "", "b", "c"}));
    // Even empty text yields one line, not an empty list.
    EXPECT_EQ(line_texts(dialogs::layout_text("", options, six_wide)), (std::vector<std::string>{""}));

    // A maximum width of 0 turns wrapping off, so only the tab stops every 48 pixels decide
    // positions from here on.
    options.max_width = 0;
    options.tab_width = 48;
    // The literal is split because a hex escape would otherwise swallow the following "e" as
    // another digit.
    const std::vector<dialogs::TextLine> tabbed = dialogs::layout_text("Jou\xE9"
                                                                       "es:\t 12",
                                                                       options, six_wide);
    ASSERT_EQ(tabbed.size(), 1u);
    ASSERT_EQ(tabbed[0].runs.size(), 2u);
    EXPECT_EQ(tabbed[0].runs[1].x, 48); // 42 pixels of text, then the next stop
    EXPECT_EQ(tabbed[0].runs[1].text, " 12");
    // Text ending right on a stop moves on to the following one.
    EXPECT_EQ(dialogs::layout_text("abcdefgh\tx", options, six_wide)[0].runs[1].x, 96);
}

TEST(TextLayout, PrefixMarksUnderlineOneCharacter) {
    dialogs::TextLayoutOptions options;
    options.prefix = true;
    struct Case {
        const char* text;
        std::vector<std::string> lines;
        std::size_t underlined_line;
        int underline_x;
    };
    // Underline positions count from the start of their own line and after the marks are removed:
    // "A & B " is six characters, so the "q" starts at 36, and "deux " puts the "t" at 30.
    const std::vector<Case> cases = {
        {"A && B &quitter", {"A & B quitter"}, 0, 36},
        {"&Oui &Non", {"Oui Non"}, 0, 0}, // the first mark only
        // A mark before a line break marks nothing; the next one counts.
        {"Fin&\n&Suite", {"Fin", "Suite"}, 1, 0},
        {"un\ndeux &trois", {"un", "deux trois"}, 1, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<dialogs::TextLine> lines = dialogs::layout_text(c.text, options, six_wide);
        ASSERT_EQ(line_texts(lines), c.lines);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Lines without a mark report -1, since 0 is a valid position for an underlined first
            // character.
            EXPECT_EQ(lines[i].underline_x, i == c.underlined_line ? c.underline_x : -1) << "line " << i;
            EXPECT_EQ(lines[i].underline_width, i == c.underlined_line ? 6 : 0) << "line " << i;
        }
    }
    options.prefix = false;
    std::vector<dialogs::TextLine> lines = dialogs::layout_text("A && B", options, six_wide);
    EXPECT_EQ(line_texts(lines), (std::vector<std::string>{"A && B"}));
    EXPECT_EQ(lines[0].underline_x, -1);
}

TEST(MessageBox, ButtonSetsAndIcons) {
    struct Case {
        unsigned style;
        std::vector<int> ids;
        dialogs::MessageIcon icon;
    };
    // The low hex digit of the style picks the buttons and the next one the icon, as in the Win32
    // MB_ flags: 0x34 is Yes and No (ids 6 and 7) with an exclamation mark.
    const std::vector<Case> cases = {
        {0x00, {1}, dialogs::MessageIcon::none},           {0x30, {1}, dialogs::MessageIcon::exclamation},
        {0x31, {1, 2}, dialogs::MessageIcon::exclamation}, {0x34, {6, 7}, dialogs::MessageIcon::exclamation},
        {0x40, {1}, dialogs::MessageIcon::information},    {0x44, {6, 7}, dialogs::MessageIcon::information},
        {0x10, {1}, dialogs::MessageIcon::stop},
    };
    for (const Case& c : cases) {
        std::vector<int> ids;
        for (const dialogs::MessageButton& button : dialogs::message_buttons(c.style)) {
            ids.push_back(button.id);
        }
        EXPECT_EQ(ids, c.ids) << c.style;
        EXPECT_EQ(dialogs::message_icon(c.style), c.icon) << c.style;
    }
}

TEST(MessageBox, SizesItselfToItsText) {
    const dialogs::MessageBoxMetrics m;
    const dialogs::MessageBoxLayout small = dialogs::layout_message_box("Oui?", 0, true, 2, m, six_wide);
    // Without a space to break at, these 1200 pixels are cut at the edge, so the line count
    // expected below is a division rounded up, plus the three short lines.
    const std::string long_line(200, 'x');
    const dialogs::MessageBoxLayout wide =
        dialogs::layout_message_box("un\ndeux\ntrois\n" + long_line, 0, true, 1, m, six_wide);

    // Two buttons fit side by side, centred, clear of each other.
    ASSERT_EQ(small.buttons.size(), 2u);
    // The space left of the first button must equal the space right of the last.
    EXPECT_EQ(small.buttons[0].left - 0, small.client_width - small.buttons[1].right);
    EXPECT_LE(small.buttons[0].right, small.buttons[1].left);
    // A one-line text is centred on the icon.
    EXPECT_NEAR(small.text.top + small.text.bottom, small.icon.top + small.icon.bottom, 1);

    // Long lines wrap at the widest text allowed; the box grows downwards.
    EXPECT_EQ(wide.lines.size(), 3u + (200 * 6 + m.max_text_width - 1) / m.max_text_width);
    EXPECT_LE(wide.text.right + m.margin, wide.client_width);
    EXPECT_LE(wide.client_width, m.max_text_width + m.icon_size + m.icon_gap + 2 * m.margin);
    EXPECT_GT(wide.client_height, small.client_height);
    EXPECT_GE(wide.buttons[0].top, wide.text.bottom);
    EXPECT_EQ(wide.buttons[0].bottom + m.margin, wide.client_height);

    // A long title widens a short message.
    const dialogs::MessageBoxLayout titled = dialogs::layout_message_box("Oui?", 300, false, 1, m, six_wide);
    EXPECT_GE(titled.client_width, 300);
    // Without an icon its rectangle stays at zero and the text moves over to the margin, reserving
    // no icon gap.
    EXPECT_EQ(titled.icon.right, 0);
    EXPECT_EQ(titled.text.left, m.margin);
    // A tolerance of one pixel allows for an odd space that cannot be halved.
    EXPECT_NEAR(titled.buttons[0].left, titled.client_width - titled.buttons[0].right, 1); // centred
    // A title longer than the widest text widens the box no further; "&" is shown as written.
    const dialogs::MessageBoxLayout long_title =
        dialogs::layout_message_box("A & B", 5000, false, 1, m, six_wide);
    EXPECT_EQ(long_title.client_width, m.max_text_width + 2 * m.margin);
    ASSERT_EQ(long_title.lines.size(), 1u);
    ASSERT_EQ(long_title.lines[0].runs.size(), 1u);
    EXPECT_EQ(long_title.lines[0].runs[0].text, "A & B");
    EXPECT_EQ(long_title.lines[0].underline_x, -1);
}

TEST(MessageBox, IconsAreDistinctPicturesWithTransparentCorners) {
    const int size = 32;
    const auto exclamation = dialogs::message_icon_pixels(dialogs::MessageIcon::exclamation, size);
    const auto information = dialogs::message_icon_pixels(dialogs::MessageIcon::information, size);
    const auto stop = dialogs::message_icon_pixels(dialogs::MessageIcon::stop, size);
    for (const auto* icon : {&exclamation, &information, &stop}) {
        ASSERT_EQ(icon->size(), static_cast<std::size_t>(size * size));
        // The top byte is alpha, so 0 means fully transparent.
        EXPECT_EQ((*icon)[0] >> 24, 0u);
        EXPECT_EQ((*icon)[size * size - 1] >> 24, 0u);
    }
    // Pixels are stored row by row: (16, 6) is at index 6 * 32 + 16 = 208.
    const auto at = [&](const std::vector<std::uint32_t>& icon, int x, int y) {
        return icon[static_cast<std::size_t>(y * size + x)];
    };
    // A yellow triangle with a black mark, a blue disc, a red disc with a white cross.
    EXPECT_EQ(at(exclamation, 10, 24), 0xFFFFD800u);
    EXPECT_EQ(at(exclamation, 16, 14), 0xFF000000u);
    EXPECT_EQ(at(information, 8, 16), 0xFF2060D0u);
    EXPECT_EQ(at(stop, 16, 16), 0xFFFFFFFFu);
    EXPECT_EQ(at(stop, 16, 6), 0xFFE01010u);
    // No icon still gives a full-size picture, with every pixel transparent, rather than an empty
    // vector.
    EXPECT_TRUE(dialogs::message_icon_pixels(dialogs::MessageIcon::none, size) ==
                std::vector<std::uint32_t>(size * size, 0u));
}
