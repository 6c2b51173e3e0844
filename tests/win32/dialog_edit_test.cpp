#include "edit_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using dialogs::EditKey;
using dialogs::EditModel;
using dialogs::EditRules;

namespace {

// Every character 6 pixels wide, except "i" (3) and "W" (10), so that
// positions depend on the characters and not only on their count.
int test_width(std::string_view text) {
    int width = 0;
    for (char c : text) {
        width += c == 'i' ? 3 : c == 'W' ? 10 : 6;
    }
    return width;
}

EditModel make_edit(EditRules rules, int visible = 60) {
    return EditModel(rules, test_width, visible);
}

// A script of editing steps in a tiny language, so that the cases read as a
// table: plain characters are typed, "<" is Backspace, "~" Delete, "L"/"R"
// left/right, "H"/"E" Home/End, and a following "+" extends the selection.
void play(EditModel& edit, const std::string& script) {
    for (std::size_t i = 0; i < script.size(); ++i) {
        const bool extend = i + 1 < script.size() && script[i + 1] == '+';
        switch (script[i]) {
        case '<':
            edit.backspace();
            break;
        case '~':
            edit.key(EditKey::del, false);
            break;
        case 'L':
            edit.key(EditKey::left, extend);
            break;
        case 'R':
            edit.key(EditKey::right, extend);
            break;
        case 'H':
            edit.key(EditKey::home, extend);
            break;
        case 'E':
            edit.key(EditKey::end, extend);
            break;
        case '+':
            break;
        default:
            edit.type_char(static_cast<unsigned char>(script[i]));
        }
    }
}

struct EditCase {
    const char* start;
    const char* script;
    bool digits_only;
    const char* text;
    std::size_t caret;
    std::size_t anchor;
};

} // namespace

TEST(EditBox, KeysEditTextCaretAndSelection) {
    const std::vector<EditCase> cases = {
        {"", "abc", false, "abc", 3, 3},
        {"", "abcLL<", false, "bc", 0, 0},
        {"", "abcHx", false, "xabc", 1, 1},
        {"", "abcH~~", false, "c", 0, 0},
        {"", "abcE~", false, "abc", 3, 3},
        {"", "abcH<", false, "abc", 0, 0},
        // A selection is replaced by typing and removed by Backspace or Delete.
        {"", "abcdHR+R+x", false, "xcd", 1, 1},
        {"", "abcdHE+<", false, "", 0, 0},
        {"", "abcdL+L+~", false, "ab", 2, 2},
        // Left or right without Shift collapses the selection at its edge.
        {"", "abcdHR+R+R+L", false, "abcd", 0, 0},
        {"", "abcdHR+R+R", false, "abcd", 2, 2},
        {"", "abcdEL+L+", false, "abcd", 2, 4},
        // Digits only: other characters are refused, digits go in.
        {"", "1a2-3 4", true, "1234", 4, 4},
        {"", "x9", true, "9", 1, 1},
        {"12", "E<5", true, "15", 2, 2},
        // Code page 1252 letters are single bytes.
        {"", "\xE9t\xE9", false, "\xE9t\xE9", 3, 3},
        {"",
         "\xC7"
         "a<",
         false, "\xC7", 1, 1},
        // Control characters are no text: Ctrl+Backspace types DEL (127), Ctrl+Enter a line feed.
        {"",
         "a\x7F\n\x1B"
         "b",
         false, "ab", 2, 2},
    };
    for (const EditCase& c : cases) {
        EditRules rules;
        rules.digits_only = c.digits_only;
        rules.auto_scroll = true;
        EditModel edit = make_edit(rules);
        edit.set_text(c.start);
        play(edit, c.script);
        SCOPED_TRACE(std::string("script ") + c.script);
        EXPECT_EQ(edit.text(), c.text);
        EXPECT_EQ(edit.caret(), c.caret);
        EXPECT_EQ(edit.anchor(), c.anchor);
    }
}

TEST(EditBox, OutcomeTellsChangesAndRefusals) {
    EditRules rules;
    rules.digits_only = true;
    rules.auto_scroll = true;
    EditModel edit = make_edit(rules);
    EXPECT_TRUE(edit.type_char('4').changed);
    const dialogs::EditOutcome letter = edit.type_char('a');
    EXPECT_FALSE(letter.changed);
    EXPECT_TRUE(letter.refused);
    EXPECT_FALSE(edit.key(EditKey::left, false).changed);
    EXPECT_FALSE(edit.backspace().changed); // nothing before the caret
    EXPECT_TRUE(edit.key(EditKey::del, false).changed);
    EXPECT_EQ(edit.text(), "");
}

TEST(EditBox, WithoutAutoScrollTypingStopsAtTheBoxWidth) {
    EditRules rules;
    EditModel edit = make_edit(rules, 20); // three characters of 6 fit, a fourth does not
    play(edit, "abcd");
    EXPECT_EQ(edit.text(), "abc");
    EXPECT_TRUE(edit.type_char('e').refused);
    // Narrow characters still fit.
    play(edit, "<ii");
    EXPECT_EQ(edit.text(), "abii");
    EXPECT_EQ(edit.scroll(), 0);
}

TEST(EditBox, AutoScrollKeepsTheCaretVisible) {
    EditRules rules;
    rules.auto_scroll = true;
    EditModel edit = make_edit(rules, 30);
    play(edit, "abcdefghjk"); // 60 pixels of text in a 30-pixel box
    EXPECT_EQ(edit.scroll(), 30);
    EXPECT_EQ(edit.x_of(edit.caret()), 30);
    play(edit, "H");
    EXPECT_EQ(edit.scroll(), 0);
    EXPECT_EQ(edit.x_of(0), 0);
    play(edit, "E");
    EXPECT_EQ(edit.scroll(), 30);
    // Moving left past the hidden edge scrolls back by a quarter of the box.
    play(edit, "LLLLLL");
    EXPECT_EQ(edit.caret(), 4u);
    EXPECT_EQ(edit.scroll(), 24 - 7);
    EXPECT_GE(edit.x_of(edit.caret()), 0);
    // Deleting the end pulls the text back so no space is left at the right.
    play(edit, "E<<<<<<");
    EXPECT_EQ(edit.text(), "abcd");
    EXPECT_EQ(edit.scroll(), 0);
}

TEST(EditBox, ClickPositionsFollowCharacterWidths) {
    EditRules rules;
    rules.auto_scroll = true;
    EditModel edit = make_edit(rules, 100);
    edit.set_text("aWi");
    // Boundaries at 0, 6, 16 and 19: a click goes to the nearest.
    const std::vector<std::pair<int, std::size_t>> clicks = {{-5, 0}, {2, 0},  {3, 1},  {10, 1},
                                                             {11, 2}, {17, 2}, {18, 3}, {50, 3}};
    for (const auto& [x, index] : clicks) {
        EXPECT_EQ(edit.index_at(x), index) << "x " << x;
    }
}

TEST(EditBox, CentredTextIsPlacedInTheMiddle) {
    EditRules rules;
    rules.centred = true;
    rules.digits_only = true;
    EditModel edit = make_edit(rules, 40);
    play(edit, "7");
    EXPECT_EQ(edit.text_origin(), 17);
    EXPECT_EQ(edit.index_at(17), 0u);
    EXPECT_EQ(edit.index_at(22), 1u);
    play(edit, "19");
    EXPECT_EQ(edit.text_origin(), 11);
    // An odd space left over goes to the right.
    edit.set_text("1i");
    EXPECT_EQ(edit.text_origin(), 15);
}

TEST(EditBox, PasteTakesTheFirstLineUnfilteredAndWhatFits) {
    EditRules rules;
    rules.digits_only = true;
    EditModel edit = make_edit(rules, 40); // six characters of 6 fit
    edit.set_text("12");
    edit.select_all();
    // Typed letters are refused, but a paste keeps blanks and signs.
    EXPECT_TRUE(edit.paste(" -7\r\nrest").changed);
    EXPECT_EQ(edit.text(), " -7");
    EXPECT_EQ(edit.caret(), 3u);
    const dialogs::EditOutcome long_paste = edit.paste("123456789");
    EXPECT_TRUE(long_paste.changed);
    EXPECT_TRUE(long_paste.refused);
    EXPECT_EQ(edit.text(), " -7123");

    std::string clip;
    edit.select(1, 3);
    EXPECT_TRUE(edit.cut(&clip).changed);
    EXPECT_EQ(clip, "-7");
    EXPECT_EQ(edit.text(), " 123");
}

TEST(EditBox, LimitCapsTheLength) {
    EditRules rules;
    rules.auto_scroll = true;
    rules.limit = 3;
    EditModel edit = make_edit(rules, 10);
    play(edit, "abcd");
    EXPECT_EQ(edit.text(), "abc");
    edit.paste("xyz");
    EXPECT_EQ(edit.text(), "abc");
}

TEST(EditBox, SetTextResetsCaretAndScroll) {
    EditRules rules;
    rules.auto_scroll = true;
    EditModel edit = make_edit(rules, 12);
    play(edit, "abcdef");
    ASSERT_GT(edit.scroll(), 0);
    edit.set_text("xy");
    EXPECT_EQ(edit.caret(), 0u);
    EXPECT_EQ(edit.scroll(), 0);
    EXPECT_FALSE(edit.has_selection());
}

namespace {

// The caret index that a linear walk over every prefix gives: the plain rule
// that index_at follows.
std::size_t index_at_by_walking(const EditModel& edit, int x) {
    for (std::size_t i = 1; i <= edit.text().size(); ++i) {
        if (x < (edit.x_of(i - 1) + edit.x_of(i) + 1) / 2) {
            return i - 1;
        }
    }
    return edit.text().size();
}

std::size_t first_index_by_walking(const EditModel& edit, int x) {
    std::size_t i = 0;
    while (i < edit.text().size() && edit.x_of(i) < x) {
        ++i;
    }
    return i;
}

} // namespace

TEST(EditModel, PositionLookupsAgreeWithAWalkOverEveryPrefix) {
    const std::string texts[] = {"", "i", "W", "iWiWWii", "abcdefghijWWWWiiii", "0123456789iiiiiiiWWWW"};
    for (const std::string& text : texts) {
        for (bool scrolled : {false, true}) {
            EditRules rules;
            rules.auto_scroll = true;
            EditModel edit = make_edit(rules, 40);
            edit.set_text(text);
            if (scrolled) {
                edit.key(EditKey::end, false);
            }
            for (int x = -30; x < 160; ++x) {
                ASSERT_EQ(edit.index_at(x), index_at_by_walking(edit, x)) << text << " x " << x;
                ASSERT_EQ(edit.first_index_from(x), first_index_by_walking(edit, x)) << text << " x " << x;
            }
        }
    }
}

TEST(EditModel, APasteMeasuresTheTextAFewTimesNotOncePerCharacter) {
    // A digits box that takes only a few characters, as the game's "Cases".
    for (std::size_t length : {5000u, 20000u}) {
        std::size_t measured = 0;
        EditRules rules;
        rules.digits_only = true;
        EditModel edit(
            rules,
            [&measured](std::string_view text) {
                measured += text.size();
                return test_width(text);
            },
            14);
        const dialogs::EditOutcome outcome = edit.paste(std::string(length, '7'));
        EXPECT_EQ(edit.text(), "77");
        EXPECT_TRUE(outcome.refused);
        // Halving measures about log2(length) candidates; one per character
        // would measure length * length / 2 characters.
        EXPECT_LT(measured, length * 40) << length;
    }
}
