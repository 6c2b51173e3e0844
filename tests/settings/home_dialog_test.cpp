// The home dialog driven through its real procedure: what it shows at
// opening, the grid size checks, the challenge rule, the captions of the
// level group, the end of the run, and "Troujours carré" taken at the first OK.
#include "game_dialog_fixture.h"
#include "home_dialog.h"
#include "resource.h"
#include "settings.h"
#include "window_state.h"

#include <cstdint>
#include <functional>

using namespace dialog_test;

namespace {

// Tests tell the boxes apart by these titles: the refusal of a size out of range, the yes/no
// question about 1 to 3 cells, and the refusal of the challenge.
const std::string size_title = "Trop la deception";
const std::string question_title = "Vous ne seriez pas blonde par hasard?";
const std::string challenge_title = "Mince alors!";

// Group caption first, then the three radio buttons, in the order level_captions() reads them,
// because whole vectors are compared.
const std::vector<std::string> one_player_captions = {"Niveau", "Facile", "Normal", "Dur"};
const std::vector<std::string> two_player_captions = {"Stats", "Case 1", "Case 2", "Case 3"};

// Reads through item_text(), so it too must be called from a later() step while the dialog has the
// focus.
std::vector<std::string> level_captions() {
    std::vector<std::string> captions;
    for (int id : {IDC_HOME_LEVEL_GROUP, IDC_HOME_EASY, IDC_HOME_NORMAL, IDC_HOME_HARD}) {
        captions.push_back(item_text(id));
    }
    return captions;
}

// The ids of the checked radio buttons and check box, in id order.
std::vector<int> checked_buttons() {
    std::vector<int> ids;
    // The expected lists in the tests follow this order, since vectors compare element by element.
    for (int id : {IDC_HOME_CHALLENGE, IDC_HOME_EASY, IDC_HOME_NORMAL, IDC_HOME_HARD, IDC_HOME_ONE_PLAYER,
                   IDC_HOME_TWO_PLAYERS}) {
        if (item_checked(id)) {
            ids.push_back(id);
        }
    }
    return ids;
}

} // namespace

// Each test queues its whole input first and then calls open_home(), which returns only when the
// dialog has ended. A step missing from the queue would leave the dialog waiting. The result is 1
// after an accepted OK and 2 when the dialog is cancelled.
class HomeDialog : public GameDialogTest {
  protected:
    INT_PTR open_home() { return open(IDD_HOME, home_dialog_proc); }
};

TEST_F(HomeDialog, OpensWithTheLiveSettings) {
    struct Case {
        int players, level_, challenge_, size;
        std::string cells;
        std::vector<int> checked;
        std::vector<std::string> captions;
    };
    // The field shows one less than board_size: 8 gives "7" and 20 gives "19". Levels 0, 1 and 2
    // check Easy, Normal and Hard. The values all pass the checks made at OK: at least 4 cells,
    // and the challenge only with one player at level 2, so no box is expected.
    const std::vector<Case> cases = {
        {1, 0, 0, 8, "7", {IDC_HOME_EASY, IDC_HOME_ONE_PLAYER}, one_player_captions},
        {1, 2, 1, 20, "19", {IDC_HOME_CHALLENGE, IDC_HOME_HARD, IDC_HOME_ONE_PLAYER}, one_player_captions},
        {2, 1, 0, 5, "4", {IDC_HOME_NORMAL, IDC_HOME_TWO_PLAYERS}, two_player_captions},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        restart();
        player_count = c.players;
        level = c.level_;
        challenge = c.challenge_;
        board_size = c.size;
        std::string cells;
        std::vector<int> checked;
        std::vector<std::string> captions;
        int open_flag = 0;
        // Runs inside open_home(), so the controls are read while they exist; the captured locals
        // receive what is compared after the dialog has gone.
        later([&] {
            cells = item_text(IDC_HOME_CELLS);
            checked = checked_buttons();
            captions = level_captions();
            open_flag = home_dialog_open;
        });
        // Queued after the reading step, so that OK closes the dialog only once everything has
        // been read.
        press_enter();
        EXPECT_EQ(open_home(), 1);
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(checked, c.checked);
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(open_flag, 1);
        EXPECT_EQ(home_dialog_open, 0);
        EXPECT_EQ(message_titles(), std::vector<std::string>{});
    }
}

// As under Windows, the checked player count has the first focus (the radio
// buttons' template has no tab stop; checking one makes it one), so Space there
// changes nothing and does not press OK.
TEST_F(HomeDialog, FirstFocusIsOnTheCheckedPlayerCount) {
    struct Case {
        int players;
        int focused;
        std::vector<int> checked;
    };
    const std::vector<Case> cases = {
        {1, IDC_HOME_ONE_PLAYER, {IDC_HOME_EASY, IDC_HOME_ONE_PLAYER}},
        {2, IDC_HOME_TWO_PLAYERS, {IDC_HOME_EASY, IDC_HOME_TWO_PLAYERS}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players);
        restart();
        player_count = c.players;
        level = 0;
        int focused = 0;
        std::vector<int> after_space;
        int open_after_space = 0;
        // Taken before Space is sent, so it is the focus given at opening.
        later([&] { focused = GetDlgCtrlID(GetFocus()); });
        dialog_test::key(VK_SPACE, ' ');
        later([&] {
            after_space = checked_buttons();
            // Still 1 if Space did not end the dialog, which it would have done with the focus on
            // OK.
            open_after_space = home_dialog_open;
        });
        press_enter();
        EXPECT_EQ(open_home(), 1);
        EXPECT_EQ(focused, c.focused);
        EXPECT_EQ(after_space, c.checked);
        EXPECT_EQ(open_after_space, 1);
    }
}

TEST_F(HomeDialog, GridSizeIsCheckedBeforeAnythingIsStored) {
    enum class Answer { none, yes, no };
    struct Case {
        std::string typed;
        Answer answer;
        std::vector<std::string> titles;
        int stored_size; // 0: refused, the dialog stays
    };
    // The stored size is the typed number plus one: "4" gives 5. From 1 to 3 the question comes
    // first, 4 to 19 pass directly, and the rest is refused, empty text included. " +9 cases"
    // counts as 9, so leading space, a plus sign and trailing words are accepted. The twenty nines
    // exceed even 64 bits and must be refused, not wrapped into the range.
    const std::vector<Case> cases = {
        {"", Answer::none, {size_title}, 0},
        {"0", Answer::none, {size_title}, 0},
        {"-3", Answer::none, {size_title}, 0},
        {"1", Answer::yes, {question_title}, 2},
        {"1", Answer::no, {question_title}, 0},
        {"2", Answer::no, {question_title}, 0},
        {"3", Answer::yes, {question_title}, 4},
        {"4", Answer::none, {}, 5},
        {"7", Answer::none, {}, 8},
        {" +9 cases", Answer::none, {}, 10},
        {"19", Answer::none, {}, 20},
        {"20", Answer::none, {size_title}, 0},
        {"99999999999999999999", Answer::none, {size_title}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.typed + "\"");
        restart();
        // No case stores 12, so finding it later proves that the refused size was not written.
        board_size = 12;
        level = 2; // only the size is typed: the other choices go back as they came
        player_count = 1;
        set_item_text(IDC_HOME_CELLS, c.typed);
        press_enter();
        // The steps must match the boxes in order. After the Enter that presses OK, a second Enter
        // takes the question's default, Yes, while "Non" needs its own step.
        if (c.answer == Answer::yes) {
            press_enter();
        } else if (c.answer == Answer::no) {
            answer_no();
        } else if (c.stored_size == 0) {
            press_enter(); // dismisses the size message
        }
        int size_while_open = 0;
        std::string text_while_open;
        int open_flag = 0;
        // A refusal keeps the dialog open, so its state is read once the box is gone. Then a valid
        // "7" is typed and accepted; without it open_home() would not return.
        if (c.stored_size == 0) {
            later([&] {
                size_while_open = board_size;
                text_while_open = item_text(IDC_HOME_CELLS);
                open_flag = home_dialog_open;
            });
            set_item_text(IDC_HOME_CELLS, "7");
            press_enter();
        }
        EXPECT_EQ(open_home(), 1);
        EXPECT_EQ(message_titles(), c.titles);
        if (c.stored_size == 0) {
            EXPECT_EQ(size_while_open, 12);
            // The refused text stays in the field as typed.
            EXPECT_EQ(text_while_open, c.typed);
            EXPECT_EQ(open_flag, 1);
            EXPECT_EQ(board_size, 8); // from the "7" typed afterwards
        } else {
            EXPECT_EQ(board_size, c.stored_size);
        }
        EXPECT_EQ(level, 2);
        EXPECT_EQ(player_count, 1);
        EXPECT_FALSE(quit_posted());
    }
}

TEST_F(HomeDialog, SizeQuestionAndMessageBoxTexts) {
    // Both boxes come from one opening: "20" is refused and its message dismissed, then "2" is
    // accepted by answering Yes, which stores 3.
    set_item_text(IDC_HOME_CELLS, "20");
    press_enter();
    press_enter();
    set_item_text(IDC_HOME_CELLS, "2");
    press_enter();
    press_enter();
    EXPECT_EQ(open_home(), 1);
    EXPECT_EQ(board_size, 3);
    const auto& boxes = dialogs::message_box_history();
    ASSERT_EQ(boxes.size(), 2u);
    // The literal is split only where a hex digit follows the escape, as in \xE9 before "e"; in
    // \xE9j the "j" ends the escape by itself.
    EXPECT_EQ(boxes[0].text, "La gamme des valeurs pour le nombre de cases est limit\xE9"
                             "e \xE0 dix-neuf!\nC'est d\xE9j\xE0 bien assez je crois...");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONSTOP));
    EXPECT_EQ(
        boxes[1].text,
        "Il va de soi que le jeu prend un int\xE9r\xEAt sublime avec un tel nombre de cases...\n"
        "Il me semble inutile de vous demander si vous voulez tout de m\xEAme appliquer ces param\xE8tres "
        "hm...\nEt pourtant c'est bien ce que je suis en train de faire!");
    EXPECT_EQ(boxes[1].type, static_cast<UINT>(MB_YESNO | MB_ICONINFORMATION));
    for (const auto& box : boxes) {
        EXPECT_NE(box.owner, nullptr);
        EXPECT_NE(box.owner, owner); // owned by the dialog, not the main window
    }
}

TEST_F(HomeDialog, ChallengeOnlyForOnePlayerAtDur) {
    std::vector<bool> ticked;
    // Queues a reading at this point of the input; the results gather in ticked in the order of
    // the calls.
    const auto look = [&] { later([&] { ticked.push_back(item_checked(IDC_HOME_CHALLENGE)); }); };
    click_item(IDC_HOME_NORMAL);
    click_item(IDC_HOME_CHALLENGE); // "Normal": refused with the message
    // Closes the message box, not the dialog. Each refused challenge needs one such Enter, or the
    // following clicks would meet the box instead.
    press_enter();
    look();
    click_item(IDC_HOME_HARD);
    click_item(IDC_HOME_CHALLENGE); // "Dur": accepted
    look();
    // The box is ticked at this moment, so changing the player count alone is enough to bring the
    // message and untick it.
    click_item(IDC_HOME_TWO_PLAYERS); // two players: refused again
    press_enter();
    look();
    click_item(IDC_HOME_ONE_PLAYER);
    click_item(IDC_HOME_CHALLENGE);
    look();
    press_enter();
    EXPECT_EQ(open_home(), 1);
    // One value for each look(): refused at Normal, accepted at Dur, unticked by two players,
    // accepted again with one.
    EXPECT_EQ(ticked, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(message_titles(), (std::vector<std::string>{challenge_title, challenge_title}));
    const auto& boxes = dialogs::message_box_history();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].text, "Le challenge n'est applicable qu'en mode 1 joueur dur.");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(challenge, 1);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(player_count, 1);
    EXPECT_EQ(statistics_index(), 3);
}

TEST_F(HomeDialog, ChallengeLeftTickedWithTwoPlayersIsUntickedBeforeStoring) {
    // The Enter that accepts meets the rule first: the message, then the values stored without it.
    player_count = 2;
    // The level satisfies the rule, so the player count alone is what breaks it.
    level = 2;
    challenge = 1;
    press_enter();
    // No third Enter follows: once the message is closed, the same OK goes on to store the values
    // and end the dialog.
    press_enter(); // the challenge message
    EXPECT_EQ(open_home(), 1);
    EXPECT_EQ(message_titles(), (std::vector<std::string>{challenge_title}));
    EXPECT_EQ(challenge, 0);
    EXPECT_EQ(player_count, 2);
}

TEST_F(HomeDialog, CaptionsFollowTheModeAtOnce) {
    std::vector<std::vector<std::string>> seen;
    const auto look = [&] { later([&] { seen.push_back(level_captions()); }); };
    look();
    click_item(IDC_HOME_TWO_PLAYERS);
    look();
    click_item(IDC_HOME_ONE_PLAYER);
    look();
    click_item(IDC_HOME_TWO_PLAYERS);
    // The level buttons keep working under their two-player captions, and the choice is stored as
    // level 1.
    click_item(IDC_HOME_NORMAL); // "Case 2"
    look();
    press_enter();
    EXPECT_EQ(open_home(), 1);
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{one_player_captions, two_player_captions,
                                                           one_player_captions, two_player_captions}));
    EXPECT_EQ(player_count, 2);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(statistics_index(), 57);
}

TEST_F(HomeDialog, PasOkEscapeAndCloseBoxEndTheRun) {
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    // The first two actions queue their own input. The close box needs later() because
    // focused_dialog() has nothing to find until open_home() has opened the dialog.
    const std::vector<Case> cases = {
        {"Pas Ok", [] { click_item(IDCANCEL); }},
        {"Escape", [] { press_escape(); }},
        {"close box", [] { later([] { win32_layer::headless::close(focused_dialog()); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Both choices are changed first, so that storing them by mistake would show: 12 cells
        // would make board_size 13, and player_count would be 2.
        set_item_text(IDC_HOME_CELLS, "12");
        click_item(IDC_HOME_TWO_PLAYERS);
        c.act();
        EXPECT_EQ(open_home(), 2);
        EXPECT_TRUE(quit_posted());
        EXPECT_EQ(quit_requested, 1);
        EXPECT_EQ(home_dialog_open, 1); // so the end of the run does not write the save file
        EXPECT_EQ(first_paint_pending, 1);
        EXPECT_EQ(board_size, 8); // nothing stored
        EXPECT_EQ(player_count, 1);
        EXPECT_TRUE(message_titles().empty());
        // The owner must be usable again after the modal dialog, on this way out too.
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
}

TEST_F(HomeDialog, KeepSquareTakenFromTheSaveRecordOnlyByTheFirstOk) {
    struct Case {
        const char* name;
        int pending, word, live, expected;
    };
    // While the first paint is pending, the saved word replaces the live value, and anything but 0
    // becomes 1: 2 and INT32_MIN both give 1, and word 0 overrides a live 1. Otherwise the word is
    // ignored, so word 1 with live 0 stays 0.
    const Case cases[] = {
        {"first paint, word 1", 1, 1, 0, 1},
        {"first paint, word 0", 1, 0, 1, 0},
        {"first paint, damaged word 2", 1, 2, 0, 1},
        {"first paint, word -2147483648", 1, INT32_MIN, 0, 1},
        {"from the menu", 0, 1, 0, 0},
        {"from the menu, live 1", 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        first_paint_pending = c.pending;
        save_record[keep_square_word] = c.word;
        keep_square = c.live;
        press_enter();
        EXPECT_EQ(open_home(), 1);
        EXPECT_EQ(keep_square, c.expected);
        // Holds for every case: OK clears the flag when it was set and leaves it clear when it was
        // not.
        EXPECT_EQ(first_paint_pending, 0);
    }
    // A second opening after the first OK leaves the live setting alone.
    restart();
    press_enter();
    ASSERT_EQ(open_home(), 1);
    ASSERT_EQ(keep_square, 1);
    // There is no restart() between the two openings, so the flag cleared by the first OK is still
    // clear and this 0 must survive the second.
    keep_square = 0;
    press_enter();
    EXPECT_EQ(open_home(), 1);
    EXPECT_EQ(keep_square, 0);
}

TEST_F(HomeDialog, ColoursOfTheBackgroundAndTheOwnerDrawnButtons) {
    COLORREF background = 0;
    COLORREF ok_fill = 0, ok_frame = 0, cancel_fill = 0, cancel_frame = 0;
    bool ok_has_dark_caption = false;
    later([&] {
        background = win32_layer::headless::client_pixel(focused_dialog(), 2, 2);
        HWND ok = GetDlgItem(focused_dialog(), IDOK);
        RECT r;
        GetClientRect(ok, &r);
        // Two pixels in at half height lies inside the frame and near the left edge, away from a
        // centred caption.
        ok_fill = item_pixel(IDOK, 2, r.bottom / 2);
        ok_frame = item_pixel(IDOK, 0, 0);
        cancel_fill = item_pixel(IDCANCEL, 2, r.bottom / 2);
        // The rectangle is that of OK, so this corner is the frame's only while both buttons have
        // the same size.
        cancel_frame = item_pixel(IDCANCEL, r.right - 1, r.bottom - 1);
        // The outermost pixels are left out: the frame is black and would pass for a caption.
        for (int x = 1; x < r.right - 1; ++x) {
            for (int y = 1; y < r.bottom - 1; ++y) {
                const COLORREF p = item_pixel(IDOK, x, y);
                // One dark pixel is enough. The fill cannot count as dark, since its lowest
                // channels are 128, above the threshold of 100.
                ok_has_dark_caption |= GetRValue(p) < 100 && GetGValue(p) < 100 && GetBValue(p) < 100;
            }
        }
    });
    press_enter();
    EXPECT_EQ(open_home(), 1);
    EXPECT_EQ(background, RGB(220, 184, 255));
    EXPECT_EQ(ok_fill, RGB(255, 128, 128));
    EXPECT_EQ(ok_frame, RGB(0, 0, 0));
    EXPECT_EQ(cancel_fill, RGB(128, 128, 255));
    EXPECT_EQ(cancel_frame, RGB(0, 0, 0));
    EXPECT_TRUE(ok_has_dark_caption); // the caption in the default (black) text colour
}
