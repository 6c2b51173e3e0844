// The character dialog driven through its real procedure: the list and the
// number box, the checks of the computer play number (which reaches the game
// only once it passes them), Nini's grid, the name, the help and the cancel.
#include "character_dialog.h"
#include "game_dialog_fixture.h"
#include "home_dialog.h"
#include "resource.h"
#include "roster.h"
#include "settings.h"
#include "window_state.h"

#include <cstring>
#include <functional>

using namespace dialog_test;

namespace {

// The texts are code page 1252 bytes. A \x escape swallows all hex digits after it, so a letter
// from a to f straight behind one would need the literal to be split.
const std::string range_title = "D\xE9\xE7u";
const std::string engine_title = "Attention";
const std::string help_title = "Ch'tite aide";
const std::string template_description =
    "S\xE9lectionnez un personnage SVP et rentrez \xE9ventuellement votre nom.";

// Clicks entry `index` of the character list.
void click_entry(int index) {
    // Measured when the queued step runs, since the list exists only while the dialog is open;
    // index is captured by value because this function has returned by then.
    later([=] {
        HWND list = GetDlgItem(focused_dialog(), IDC_CHARACTER_LIST);
        const int height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
        const int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
        // Aims at the middle of the row, counted from the first visible entry: with a height of 16
        // and nothing scrolled, entry 2 is clicked at 2 * 16 + 8 = 40. The entry has to be in
        // view.
        click_now(list, 10, (index - top) * height + height / 2);
    });
}

} // namespace

class CharacterDialog : public GameDialogTest {
  protected:
    // The call returns when the dialog has ended, so a test queues all its input and its looks at
    // the controls first. The tests expect 1 after OK and 2 after a cancel.
    INT_PTR open_character() { return open(IDD_CHARACTER, character_dialog_proc); }
};

TEST_F(CharacterDialog, OpensWithTheRosterAndTheLiveSettings) {
    character = 4;
    ai_number = 7;
    std::strcpy(player_name, "Gaston");
    std::vector<std::string> entries;
    int selection = -2;
    std::string number, name, description;
    later([&] {
        HWND list = GetDlgItem(focused_dialog(), IDC_CHARACTER_LIST);
        const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // LB_GETTEXT takes no buffer size: an entry and its terminator have to fit into the 64
            // bytes.
            char text[64] = {};
            SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            entries.emplace_back(text);
        }
        selection = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
        number = item_text(IDC_CHARACTER_AI_NUMBER);
        name = item_text(IDC_CHARACTER_NAME);
        description = item_text(IDC_CHARACTER_DESCRIPTION);
    });
    press_enter();
    EXPECT_EQ(open_character(), 1);
    ASSERT_EQ(entries.size(), 14u);
    EXPECT_EQ(entries.front(), "L'ordinateur");
    EXPECT_EQ(entries[10], "Nini Wombalou");
    EXPECT_EQ(entries.back(), "Glub");
    EXPECT_EQ(selection, 4);
    EXPECT_EQ(number, "7"); // selecting by program does not rewrite the number
    EXPECT_EQ(name, "Gaston");
    // Selecting by program sends no LBN_SELCHANGE, so entry 4 is selected while the description is
    // still the template's.
    EXPECT_EQ(description, template_description);
    EXPECT_EQ(character, 4);
    EXPECT_EQ(ai_number, 7);
    EXPECT_FALSE(quit_posted());
}

TEST_F(CharacterDialog, ListSelectionShowsTheCharacterAndProposesItsNumber) {
    character = 0;
    ai_number = 5;
    std::vector<std::string> numbers, descriptions;
    std::vector<int> characters;
    int paints_before = 0, paints_after = 0;
    // Queues a snapshot of the number, the description and the live character; called between the
    // inputs, it records the state after each of the three selections.
    const auto look = [&] {
        later([&] {
            numbers.push_back(item_text(IDC_CHARACTER_AI_NUMBER));
            descriptions.push_back(item_text(IDC_CHARACTER_DESCRIPTION));
            characters.push_back(character);
        });
    };
    later([&] { paints_before = owner_paints; });
    click_entry(2);
    look();
    later([&] { paints_after = owner_paints; });
    key(VK_DOWN); // Dr Ferragor
    look();
    // Moves the focus away from the list, so that the click on entry 3, which is already selected,
    // brings the focus back to it.
    click_item(IDC_CHARACTER_AI_NUMBER);
    set_item_text(IDC_CHARACTER_AI_NUMBER, "0");
    click_entry(3); // the list takes the focus again: the number is rewritten
    look();
    click_item(IDC_CHARACTER_AI_NUMBER);
    set_item_text(IDC_CHARACTER_AI_NUMBER, "0");
    press_enter();
    EXPECT_EQ(open_character(), 1);
    // 2 from the click, 3 from the Down key, and 3 again in place of the typed 0. The second 0 is
    // typed after the last look and is what OK accepts.
    EXPECT_EQ(numbers, (std::vector<std::string>{"2", "3", "3"}));
    EXPECT_EQ(characters, (std::vector<int>{2, 3, 3}));
    ASSERT_EQ(descriptions.size(), 3u);
    EXPECT_EQ(descriptions[0], character_descriptions[2].data());
    EXPECT_EQ(descriptions[1], character_descriptions[3].data());
    EXPECT_GT(paints_after, paints_before); // the main window shows the character at once
    // Character 3 with the computer play of character 0.
    EXPECT_EQ(character, 3);
    EXPECT_EQ(ai_number, 0);
}

TEST_F(CharacterDialog, ComputerPlayNumberReachesTheGameOnlyOnceChecked) {
    // The answer to Nini's question. none means that the question doesn't come up: either the
    // number is accepted at once or the range message appears.
    enum class Answer { none, ok, cancel };
    struct Case {
        std::string typed;
        int size;
        Answer answer;
        std::vector<std::string> titles;
        int accepted; // -1: refused, the dialog stays and is then cancelled
        int size_after;
    };
    // Two characters count, so "123" is 12; an empty box is 0 and a leading blank is skipped. The
    // range is 0 to 13. 10 raises its question unless board_size is 8 already: from 12 and from 2
    // alike, OK sets it to 8.
    const std::vector<Case> cases = {
        {"3", 12, Answer::none, {}, 3, 12},
        {"123", 12, Answer::none, {}, 12, 12},
        {"", 12, Answer::none, {}, 0, 12},
        {" 5", 12, Answer::none, {}, 5, 12},
        {"13", 12, Answer::none, {}, 13, 12},
        {"-1", 12, Answer::none, {range_title}, -1, 12},
        {"14", 12, Answer::none, {range_title}, -1, 12},
        {"99", 12, Answer::none, {range_title}, -1, 12},
        {"10", 8, Answer::none, {}, 10, 8},
        {"10", 12, Answer::ok, {engine_title}, 10, 8},
        {"10", 12, Answer::cancel, {engine_title}, -1, 12},
        {"10", 2, Answer::ok, {engine_title}, 10, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.typed + "\" on board_size " + std::to_string(c.size));
        // restart() resets the settings, so the values of the case have to be set after it.
        restart();
        board_size = c.size;
        ai_number = 6;
        set_item_text(IDC_CHARACTER_AI_NUMBER, c.typed);
        press_enter();
        // The first Enter pressed OK in the dialog; this key goes to the box it raised. For "14"
        // the keys are Enter, Enter on the range message, and below Escape to leave the dialog;
        // for "3" a single Enter is enough.
        if (c.answer == Answer::ok || (c.answer == Answer::none && c.accepted < 0)) {
            press_enter();
        } else if (c.answer == Answer::cancel) {
            press_escape();
        }
        int ai_while_open = 0;
        std::string text_while_open;
        if (c.accepted < 0) {
            // Looks at the dialog after the refusal and before the last Escape: the live number
            // must still be 6 and the typed text still in the box.
            later([&] {
                ai_while_open = ai_number;
                text_while_open = item_text(IDC_CHARACTER_AI_NUMBER);
            });
            press_escape(); // and then the player gives up
        }
        const INT_PTR end = open_character();
        EXPECT_EQ(message_titles(), c.titles);
        EXPECT_EQ(board_size, c.size_after);
        if (c.accepted >= 0) {
            EXPECT_EQ(end, 1);
            EXPECT_EQ(ai_number, c.accepted);
            EXPECT_FALSE(quit_posted());
        } else {
            EXPECT_EQ(end, 2);
            EXPECT_EQ(ai_while_open, 6);
            EXPECT_EQ(text_while_open, c.typed);
            EXPECT_EQ(ai_number, 6); // the refused number never counts a game anywhere
            EXPECT_TRUE(quit_posted());
        }
    }
}

TEST_F(CharacterDialog, MessageBoxesHaveNoOwnerAndTheirOwnTexts) {
    board_size = 12;
    // Three boxes in turn: OK with 14 raises the range message, the help button its text, and OK
    // with 10 Nini's question. The Enter that follows closes the box.
    set_item_text(IDC_CHARACTER_AI_NUMBER, "14");
    press_enter();
    press_enter();
    click_item(IDC_CHARACTER_HELP);
    press_enter();
    set_item_text(IDC_CHARACTER_AI_NUMBER, "10");
    click_item(IDOK); // Enter would press the help button, which has the focus now
    press_enter();
    EXPECT_EQ(open_character(), 1);
    const auto& boxes = dialogs::message_box_history();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "Les valeurs pour le contexte de l'IA vont de 0 \xE0 13");
    EXPECT_EQ(boxes[0].caption, range_title);
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(
        boxes[1].text,
        "S\xE9lectionnez le personnage contre lequel vous souhaitez vous battre dans la liste d\xE9roulante "
        "\xE0 gauche. \nChacun de ces persos ont des propri\xE9t\xE9s diff\xE9rentes, des r\xE8gles ou "
        "encore des IA \xE0 eux.\nMais vous pouvez assigner l'IA d'un autre \xE0 un perso. Par exemple, "
        "vous pourriez jouer contre Vifflo avec l'IA de l'ordi (standard). Donc, s\xE9lectionnez Vifflo et "
        "mettez 0 dans la case N\xB0 d'IA (car l'ordi est le perso 0, vifflo le 1, tirlou le 2, etc.)\n"
        "Cliquez sur Ok lorsque tout est Ok\xE8\xE8\xE8.");
    EXPECT_EQ(boxes[1].caption, help_title);
    EXPECT_EQ(boxes[1].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(boxes[2].text, "Pour Nini, (IA=10) le nombre de cases est automatiquement sept.");
    EXPECT_EQ(boxes[2].caption, engine_title);
    EXPECT_EQ(boxes[2].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONEXCLAMATION));
    // A box with no owner doesn't disable the dialog behind it;
    // CancelWhileNinisQuestionIsOpenChangesNothing relies on that.
    for (const auto& box : boxes) {
        EXPECT_EQ(box.owner, nullptr);
    }
    EXPECT_EQ(ai_number, 10);
    EXPECT_EQ(board_size, 8);
}

TEST_F(CharacterDialog, NameIsCutTo24Characters) {
    struct Case {
        const char* name;
        std::string typed;
        std::string stored;
    };
    const Case cases[] = {
        {"short", "Lou", "Lou"},
        {"24", "abcdefghijklmnopqrstuvwx", "abcdefghijklmnopqrstuvwx"},
        {"30", "Jean-Baptiste Poquelin Moliere", "Jean-Baptiste Poquelin M"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // The z bytes make a write past the name visible, and the terminator in front lets the
        // name box start empty, so that just the typed text is in it.
        std::memset(player_name, 'z', sizeof player_name);
        player_name[0] = '\0';
        click_item(IDC_CHARACTER_NAME);
        type(c.typed);
        press_enter();
        EXPECT_EQ(open_character(), 1);
        EXPECT_EQ(std::string(player_name), c.stored);
        // The bytes after the terminator are left as they were.
        EXPECT_EQ(player_name[player_name_size - 1], 'z');
    }
}

TEST_F(CharacterDialog, NameWithoutTerminatorEndsAtItsLastByte) {
    // No zero byte is left in the array, so reading it as a C string would run past its end. The
    // dialog has to show all but the last byte, and OK then stores the first 24 characters.
    std::memset(player_name, 'A', sizeof player_name);
    std::string shown;
    later([&] { shown = item_text(IDC_CHARACTER_NAME); });
    press_enter();
    EXPECT_EQ(open_character(), 1);
    EXPECT_EQ(shown, std::string(player_name_size - 1, 'A'));
    EXPECT_EQ(std::string(player_name), std::string(24, 'A'));
}

TEST_F(CharacterDialog, CharacterOutsideTheRosterLeavesTheListWithoutSelection) {
    // The roster has 14 entries, 0 to 13: 14 is the first index past it, and -1 is the list's own
    // value for no selection.
    for (int outside : {-1, 14, 200}) {
        SCOPED_TRACE(outside);
        restart();
        character = outside;
        int selection = 0;
        std::string description;
        later([&] {
            selection = static_cast<int>(
                SendDlgItemMessageA(focused_dialog(), IDC_CHARACTER_LIST, LB_GETCURSEL, 0, 0));
            description = item_text(IDC_CHARACTER_DESCRIPTION);
        });
        press_enter();
        EXPECT_EQ(open_character(), 1);
        EXPECT_EQ(selection, -1);
        EXPECT_EQ(description, template_description);
        // By the end 14 and 200 have become -1 too, the value LB_GETCURSEL gives without a
        // selection.
        EXPECT_EQ(character, -1);
    }
}

TEST_F(CharacterDialog, HelpLeavesTheDialogOpen) {
    bool open_after_help = false;
    click_item(IDC_CHARACTER_HELP);
    press_enter();
    later([&] { open_after_help = GetDlgItem(focused_dialog(), IDC_CHARACTER_HELP) != nullptr; });
    click_item(IDOK);
    EXPECT_EQ(open_character(), 1);
    EXPECT_TRUE(open_after_help);
    EXPECT_EQ(message_titles(), (std::vector<std::string>{help_title}));
}

TEST_F(CharacterDialog, EscapeAndCloseBoxEndTheRun) {
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"Escape", [] { press_escape(); }},
        {"close box", [] { later([] { win32_layer::headless::close(focused_dialog()); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        ai_number = 4;
        std::strcpy(player_name, "Gaston");
        // Both fields are edited first, so that the unchanged name and number below show that a
        // cancel drops the edits.
        click_item(IDC_CHARACTER_NAME);
        type("Paul");
        set_item_text(IDC_CHARACTER_AI_NUMBER, "9");
        c.act();
        EXPECT_EQ(open_character(), 2);
        EXPECT_TRUE(quit_posted());
        EXPECT_EQ(quit_requested, 1);
        EXPECT_EQ(ai_number, 4);
        EXPECT_EQ(std::string(player_name), "Gaston");
    }
}

TEST_F(CharacterDialog, ColoursOfTheBackgroundTextsListAndOkButton) {
    COLORREF background = 0, description = 0, list = 0, list_item = 0, ok_fill = 0, ok_frame = 0;
    bool ok_has_white_caption = false;
    later([&] {
        background = win32_layer::headless::client_pixel(focused_dialog(), 1, 1);
        HWND text = GetDlgItem(focused_dialog(), IDC_CHARACTER_DESCRIPTION);
        RECT r;
        GetClientRect(text, &r);
        description = item_pixel(IDC_CHARACTER_DESCRIPTION, r.right - 2, r.bottom - 2);
        HWND entries = GetDlgItem(focused_dialog(), IDC_CHARACTER_LIST);
        GetClientRect(entries, &r);
        list = item_pixel(IDC_CHARACTER_LIST, r.right - 2, r.bottom - 2);
        // Right of the text of the second entry (the first one is selected):
        // the list fills its entries with the context's background colour.
        const int row = static_cast<int>(SendMessageA(entries, LB_GETITEMHEIGHT, 0, 0));
        list_item = item_pixel(IDC_CHARACTER_LIST, r.right - 2, row + row / 2);
        GetClientRect(GetDlgItem(focused_dialog(), IDOK), &r);
        ok_fill = item_pixel(IDOK, 2, r.bottom / 2);
        ok_frame = item_pixel(IDOK, 0, r.bottom / 2);
        // The outermost pixels are left out as frame. One near-white pixel is enough; the limit of
        // 230 also accepts the softened edges of letters.
        for (int x = 1; x < r.right - 1; ++x) {
            for (int y = 1; y < r.bottom - 1; ++y) {
                const COLORREF p = item_pixel(IDOK, x, y);
                ok_has_white_caption |= GetRValue(p) > 230 && GetGValue(p) > 230 && GetBValue(p) > 230;
            }
        }
    });
    press_enter();
    EXPECT_EQ(open_character(), 1);
    EXPECT_EQ(background, RGB(128, 192, 255));
    EXPECT_EQ(description, RGB(192, 224, 255));
    EXPECT_EQ(list, RGB(255, 192, 0));
    EXPECT_EQ(list_item, RGB(255, 192, 0));
    EXPECT_EQ(ok_fill, RGB(128, 0, 255));
    EXPECT_EQ(ok_frame, RGB(255, 192, 0));
    EXPECT_TRUE(ok_has_white_caption);
}

TEST_F(CharacterDialog, CancelWhileNinisQuestionIsOpenChangesNothing) {
    // The question has no owner: the dialog behind it can still be closed.
    board_size = 12;
    ai_number = 6;
    HWND dialog_window = nullptr;
    // The handle is kept while the dialog still has the focus, before the question takes it. The
    // closing step captures by reference, so it reads the handle when it runs and not the nullptr
    // from when it was queued.
    later([&] { dialog_window = focused_dialog(); });
    set_item_text(IDC_CHARACTER_AI_NUMBER, "10");
    press_enter();
    later([&] { win32_layer::headless::close(dialog_window); });
    // The close ends the dialog with 2 although OK was pressed first, and neither the 10 nor a
    // board_size of 8 is stored.
    EXPECT_EQ(open_character(), 2);
    EXPECT_EQ(message_titles(), (std::vector<std::string>{engine_title}));
    EXPECT_EQ(board_size, 12);
    EXPECT_EQ(ai_number, 6);
    EXPECT_EQ(quit_requested, 1);
    EXPECT_TRUE(quit_posted());
}

// The templates are the same under Windows (compared with windres's): OK, the
// first tab stop, has the first focus there too.
TEST_F(CharacterDialog, FirstFocusIsOnOk) {
    int focused = 0;
    later([&] { focused = GetDlgCtrlID(GetFocus()); });
    press_enter();
    EXPECT_EQ(open_character(), 1);
    EXPECT_EQ(focused, IDOK);
}
