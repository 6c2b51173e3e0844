// Menu commands and accelerator keys: what each one does, the questions
// before a game is given up, and the counting of given-up games.
#include "main_window_fixture.h"

#include "display_geometry.h"
#include "game_lifecycle.h"
#include "home_dialog.h"
#include "main_window.h"
#include "message_box.h"
#include "resource.h"
#include "settings.h"
#include "window_state.h"

namespace ui_test {
namespace {

// Looks the item up by command id, so it is found inside a submenu too. It reads the live menu of
// main_window, which is why the tests call it inside later() and keep the answer in a local until
// run() has returned.
bool checked(int command_id) {
    return (GetMenuState(GetMenu(main_window), command_id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// The buffer starts empty and GetWindowTextA ends what it writes with a null, so a window without
// a title gives "" and a title over 199 characters is cut.
std::string caption_of(HWND window) {
    char text[200] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The caption of the window that is active now, when it is not the main
// window (a dialog or a message box), or "".
std::string open_dialog_caption() {
    // GetActiveWindow sees the calling thread's windows and gives null when none of them is
    // active; that case gives "" just as an active main window does.
    HWND active = GetActiveWindow();
    return active != nullptr && active != main_window ? caption_of(active) : "";
}

// The escapes are single bytes of the Windows ANSI code page, 0xCA for the capital E with
// circumflex and 0xFB for the u with circumflex, to match the text that the ANSI message box
// receives.
const char* const abandon_text = "La partie sera perdue si vous continuez!\n\xCAtes-vous s\xFBr(e)?";
// The literal is split after \xE9 because a hex escape swallows all the hex digits that follow:
// joined up, the b of "but" would become part of the escape. "D\xE9" "ception" in the table
// further down is split for its c.
const char* const home_text = "L'acceuil n'est accessible qu'en d\xE9"
                              "but de partie!\nVous abandonnerez cette partie si vous continuez.\n"
                              "\xCAtes-vous s\xFBr(e)?";

using CommandsTest = MainWindowTest;

struct SwitchKeysToggleTheirSettingAndCheckMarkCase {
    int key;
    int command_id;
    // Points at the program's own variable, so the test reads the value current when its callback
    // runs, not the one from when this table was built.
    std::int32_t* setting;
};
const SwitchKeysToggleTheirSettingAndCheckMarkCase switch_keys_toggle_their_setting_and_check_mark_cases[] = {
    {'I', IDM_PICTURES, &show_pictures},
    {'C', IDM_CUSTOM_COLOURS, &custom_colours},
    {'E', IDM_SMOOTH_STRETCH, &smooth_stretch},
    {'T', IDM_KEEP_SQUARE, &keep_square},
};
using SwitchKeysToggleTheirSettingAndCheckMark = MainWindowRows<SwitchKeysToggleTheirSettingAndCheckMarkCase>;

// The whole script is queued first and played by run(): read the setting, press, read setting and
// mark, press again, read both. The callbacks write to locals by reference, so run() has to come
// before these go out of scope.
TEST_P(SwitchKeysToggleTheirSettingAndCheckMark, Row) {
    const SwitchKeysToggleTheirSettingAndCheckMarkCase& c = GetParam();
    SCOPED_TRACE(static_cast<char>(c.key));
    pass_start_up();
    // The -1 start values make a script that never ran fail: with before and after_one both still
    // -1, the first check would compare -1 with 1 - (-1) = 2.
    std::int32_t before = -1, after_one = -1, after_two = -1;
    bool mark_one = false, mark_two = false;
    later([&] { before = *c.setting; });
    // The key code is the capital letter and the character is the small one, 32 higher in ASCII:
    // 'I' is 73 and 'i' is 105.
    press(c.key, static_cast<unsigned char>(c.key + 32));
    later([&] {
        after_one = *c.setting;
        mark_one = checked(c.command_id);
    });
    press(c.key, static_cast<unsigned char>(c.key + 32));
    later([&] {
        after_two = *c.setting;
        mark_two = checked(c.command_id);
    });
    EXPECT_EQ(run(), 0);
    // 1 - before swaps 0 and 1, so this also requires the setting to hold exactly one of these two
    // values, not just something non-zero.
    EXPECT_EQ(after_one, 1 - before);
    EXPECT_EQ(mark_one, after_one != 0);
    EXPECT_EQ(after_two, before);
    EXPECT_EQ(mark_two, before != 0);
}

INSTANTIATE_TEST_SUITE_P(CommandsTest, SwitchKeysToggleTheirSettingAndCheckMark,
                         ::testing::ValuesIn(switch_keys_toggle_their_setting_and_check_mark_cases));

struct KeysOpenTheirDialogsCase {
    int key;
    std::string caption;
};
const KeysOpenTheirDialogsCase keys_open_their_dialogs_cases[] = {
    {'A', "Acceuil"},
    {'S', "Statistiques vitales pour le sorvane 4"},
    {'D', "\xC0 propos de..."},
};
using KeysOpenTheirDialogs = MainWindowRows<KeysOpenTheirDialogsCase>;

// The caption is read while the dialog is open, between the key that opens it and the Enter that
// closes it. The second reading must be "", which shows that the Enter keys counted here closed
// all that the command opened.
TEST_P(KeysOpenTheirDialogs, Row) {
    const KeysOpenTheirDialogsCase& c = GetParam();
    SCOPED_TRACE(c.caption);
    pass_start_up();
    std::string seen;
    press(c.key, static_cast<unsigned char>(c.key + 32));
    later([&] { seen = open_dialog_caption(); });
    press_enter();
    if (c.key == 'A') {
        press_enter(); // the character dialog follows the home dialog
    }
    std::string after;
    later([&] { after = open_dialog_caption(); });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(seen, c.caption);
    EXPECT_EQ(after, "");
}

INSTANTIATE_TEST_SUITE_P(CommandsTest, KeysOpenTheirDialogs,
                         ::testing::ValuesIn(keys_open_their_dialogs_cases));

TEST_F(CommandsTest, KeysWithoutCommandAndModifiedKeysDoNothing) {
    pass_start_up();
    type_text("lf");
    press_with(VK_SHIFT, 'A', 'A');
    // Ctrl with a letter types a control character, the letter's place in the alphabet, hence 1
    // for A.
    press_with(VK_CONTROL, 'A', 1);
    press_with(VK_MENU, 'A');
    press_with(VK_SHIFT, 'Q', 'Q');
    std::string dialog;
    // A copy, so that the counts can be checked after run() has returned.
    StatisticsEntry slot{};
    later([&] {
        dialog = open_dialog_caption();
        slot = current_slot();
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(dialog, "");
    // The one game is the one begun at start-up; a home command carried through would have counted
    // a further game.
    EXPECT_EQ(slot.played, 1);
    EXPECT_FALSE(save_file_exists()); // Shift+Q did not quit
    EXPECT_EQ(show_pictures, 1);
    EXPECT_EQ(custom_colours, 1);
}

TEST_F(CommandsTest, DiscreetLookWaitsForTheNextStart) {
    pass_start_up();
    dialogs::clear_message_box_history();
    press('O', 'o');
    std::string notice;
    later([&] { notice = open_dialog_caption(); });
    press_enter();
    std::string caption;
    bool mark = false;
    later([&] {
        caption = caption_of(main_window);
        mark = checked(IDM_DISCREET);
    });
    press('Q', 'q');
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(notice, "Attention");
    ASSERT_EQ(dialogs::message_box_history().size(), 1u);
    // This notice has no owner window, unlike the yes/no questions, whose owner must not be null.
    EXPECT_EQ(dialogs::message_box_history()[0].owner, nullptr);
    EXPECT_EQ(dialogs::message_box_history()[0].text,
              "Les changements seront pris en compte \xE0 la prochaine ouverture du programme.");
    EXPECT_EQ(dialogs::message_box_history()[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    // The title stays the plain one in this run although the menu item is already checked.
    EXPECT_EQ(caption, "Sorvane 4");
    EXPECT_TRUE(mark);

    // The next run wears the discreet look.
    TearDown();
    // The fixture's steps are called by hand to get a second program run within one test. The
    // order matters: GoogleTest calls TearDown once more at the end, which then pairs with this
    // SetUp.
    SetUp();
    // (SetUp gave a fresh folder: carry the setting over by hand.)
    write_save_file_with([] { plain_title = 0; });
    pass_start_up();
    later([&] { caption = caption_of(main_window); });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(caption, "C:\\");
}

TEST_F(CommandsTest, RatioSizesEnlargeTheReferenceSize) {
    struct Case {
        int command_id;
        int factor;
    };
    // 1X comes last, so it has to shrink the window back from 4X; as the first entry it could pass
    // without changing anything.
    const Case cases[] = {{IDM_RATIO_2X, 2}, {IDM_RATIO_3X, 3}, {IDM_RATIO_4X, 4}, {IDM_RATIO_1X, 1}};
    pass_start_up();
    // The reference size is measured over the window procedure's first calls.
    for (int i = 0; i < 12; ++i) {
        later([] { InvalidateRect(main_window, nullptr, FALSE); });
    }
    std::vector<std::pair<int, int>> sizes;
    std::int32_t reference_w = 0, reference_h = 0;
    for (const Case& c : cases) {
        menu_command(c.command_id);
        // One size is added per command, so sizes[i] belongs to cases[i]; the ASSERT on the count
        // guards the indexing below.
        later([&] {
            RECT r{};
            GetWindowRect(main_window, &r);
            sizes.emplace_back(r.right - r.left, r.bottom - r.top);
            reference_w = reference_width;
            reference_h = reference_height;
        });
    }
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(sizes.size(), 4u);
    EXPECT_EQ(reference_w, 293);
    EXPECT_EQ(reference_h, 273);
    // The system may cut a window taller than the screen to the screen's reach.
    const int screen_height = GetSystemMetrics(SM_CYSCREEN);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(cases[i].factor);
        // The factor enlarges the picture but not the frame around it: 301 is 293 + 8 and 319 is
        // 273 + 46. At 2X the window is thus 301 + 293 = 594 wide and 319 + 273 = 592 high.
        EXPECT_EQ(sizes[i].first, 301 + (cases[i].factor - 1) * 293);
        const int height = 319 + (cases[i].factor - 1) * 273;
        if (height <= screen_height) {
            EXPECT_EQ(sizes[i].second, height);
        } else {
            // For example, 4X asks for 319 + 3 * 273 = 1138; on a screen 1080 high, any height
            // from 1080 to 1138 passes.
            EXPECT_GE(sizes[i].second, screen_height);
            EXPECT_LE(sizes[i].second, height);
        }
    }
}

// A game under way: the human's first token and the computer's answer.
void play_first_move() {
    // A single click leaves two tokens on the board, the count that the "No" rows below expect to
    // find untouched.
    click_column(4);
}

struct GivingUpAGameAsksAndCountsOneLossCase {
    const char* name;
    int key;
    bool yes;
    const char* question;
    const char* title;
    int lost;
    int played;
    // True when the answer ends the program, which writes the save file; the statistics are then
    // checked as read back from that file, otherwise as they stand in memory.
    bool run_ends_saved;
};
// Played starts at 1 for the start-up game. Restarting adds one, making 2, and quitting adds none.
// Going home adds two, making 3: one game begun on giving up and one begun after the dialogs, both
// in the same slot because the settings are left unchanged.
const GivingUpAGameAsksAndCountsOneLossCase giving_up_a_game_asks_and_counts_one_loss_cases[] = {
    {"restart, No", 'R', false, abandon_text, "Attention", 0, 1, false},
    {"restart, Yes", 'R', true, abandon_text, "Attention", 1, 2, false},
    {"quit, No", 'Q', false, abandon_text, "Attention", 0, 1, false},
    {"quit, Yes", 'Q', true, abandon_text, "Attention", 1, 1, true},
    {"home, No", 'A', false, home_text,
     "D\xE9"
     "ception",
     0, 1, false},
    {"home, Yes", 'A', true, home_text,
     "D\xE9"
     "ception",
     1, 3, false},
};
using GivingUpAGameAsksAndCountsOneLoss = MainWindowRows<GivingUpAGameAsksAndCountsOneLossCase>;

TEST_P(GivingUpAGameAsksAndCountsOneLoss, Row) {
    const GivingUpAGameAsksAndCountsOneLossCase& c = GetParam();
    SCOPED_TRACE(c.name);
    pass_start_up();
    play_first_move();
    // Queued rather than called at once, so that it empties the history just before the key under
    // test and the single record checked below is that key's question.
    later([] { dialogs::clear_message_box_history(); });
    press(c.key, static_cast<unsigned char>(c.key + 32));
    if (c.yes) {
        press_enter();
        if (c.key == 'A') {
            // Agreeing to go home leads through the same dialogs as at start-up, so the same
            // helper answers them.
            pass_start_up();
        }
    } else {
        answer_no();
    }
    int tokens = -1;
    later([&] { tokens = tokens_on_board(1) + tokens_on_board(2); });
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(dialogs::message_box_history().size(), 1u);
    const dialogs::MessageBoxRecord& box = dialogs::message_box_history()[0];
    EXPECT_EQ(box.text, c.question);
    EXPECT_EQ(box.caption, c.title);
    EXPECT_EQ(box.type, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION));
    EXPECT_NE(box.owner, nullptr);
    if (c.run_ends_saved) {
        ASSERT_TRUE(save_file_exists());
        read_save_file();
    } else {
        EXPECT_FALSE(save_file_exists());
        // After "No" both tokens are still there; after "Yes" a new game has an empty board.
        EXPECT_EQ(tokens, c.yes ? 0 : 2);
    }
    EXPECT_EQ(statistics[0].lost, c.lost);
    EXPECT_EQ(statistics[0].played, c.played);
}

INSTANTIATE_TEST_SUITE_P(CommandsTest, GivingUpAGameAsksAndCountsOneLoss,
                         ::testing::ValuesIn(giving_up_a_game_asks_and_counts_one_loss_cases));

// The clicks alternate between the players, so player 1 fills column 1 with four tokens while
// player 2 has three in column 2. Two games played are the start-up one and the one begun by the R
// after the win, so the early R must not count a game.
TEST_F(CommandsTest, NothingToGiveUpBeforeTheFirstMoveOrAfterTheEnd) {
    // Two players: four tokens of player 1 in column 1 end the game.
    write_save_file_with([] { player_count = 2; });
    pass_start_up(false);
    press('R', 'r'); // nothing to restart yet
    for (int column : {1, 2, 1, 2, 1, 2, 1}) {
        click_column(column);
    }
    std::int32_t result = -1;
    later([&] {
        dialogs::clear_message_box_history();
        result = game_result;
    });
    press('R', 'r'); // starts again at once, counting the win
    press('Q', 'q');
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(dialogs::message_box_history().empty());
    read_save_file();
    EXPECT_EQ(statistics[56].played, 2);
    EXPECT_EQ(statistics[56].won, 1);
    EXPECT_EQ(statistics[56].lost, 0);
}

struct GameThatEndsBehindTheQuestionKeepsItsResultCase {
    int key;
    // Expected games in the slot by the end: the start-up game alone for Q, one more for R, two
    // more for A.
    int played;
};
// The winning click's paint runs inside the question's message box.
const GameThatEndsBehindTheQuestionKeepsItsResultCase
    game_that_ends_behind_the_question_keeps_its_result_cases[] = {{'R', 2}, {'Q', 1}, {'A', 3}};
using GameThatEndsBehindTheQuestionKeepsItsResult =
    MainWindowRows<GameThatEndsBehindTheQuestionKeepsItsResultCase>;

// Six clicks leave player 1 one token short of a win. The seventh is queued together with the key,
// so the question opens while the game still counts as under way, and the win arrives behind it.
// Answering Yes must then count that win and no loss.
TEST_P(GameThatEndsBehindTheQuestionKeepsItsResult, Row) {
    const GameThatEndsBehindTheQuestionKeepsItsResultCase& c = GetParam();
    SCOPED_TRACE(static_cast<char>(c.key));
    write_save_file_with([] { player_count = 2; });
    pass_start_up(false);
    for (int column : {1, 2, 1, 2, 1, 2}) {
        click_column(column);
    }
    click_then_key(1, c.key, static_cast<unsigned char>(c.key + 32));
    // Read while the question is still open, to prove that the game ended before the answer was
    // given.
    std::int32_t result_behind_question = -1;
    later([&] { result_behind_question = game_result; });
    press_enter(); // Yes
    if (c.key == 'A') {
        // One Enter is enough with two players; the one-player tests need a second for the
        // character dialog.
        press_enter(); // the home dialog
    }
    press('Q', 'q');
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(result_behind_question, 1);
    read_save_file();
    EXPECT_EQ(statistics[56].won, 1);
    EXPECT_EQ(statistics[56].lost, 0);
    EXPECT_EQ(statistics[56].played, c.played);
}

INSTANTIATE_TEST_SUITE_P(CommandsTest, GameThatEndsBehindTheQuestionKeepsItsResult,
                         ::testing::ValuesIn(game_that_ends_behind_the_question_keeps_its_result_cases));

// The counts match those of the "quit, Yes" row, one loss in one game, but the message box history
// must stay empty.
TEST_F(CommandsTest, CloseBoxCountsTheGameUnderWayWithoutAQuestion) {
    pass_start_up();
    play_first_move();
    later([] { dialogs::clear_message_box_history(); });
    close_window();
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(dialogs::message_box_history().empty());
    read_save_file();
    EXPECT_EQ(statistics[0].lost, 1);
    EXPECT_EQ(statistics[0].played, 1);
}

TEST_F(CommandsTest, HomeCountsTheLossInTheOldSlotAndResizesForANewBoard) {
    pass_start_up();
    play_first_move();
    press('A', 'a');
    press_enter(); // Yes: give the game up
    // The home dialog: "Normal", 10 cells.
    later([] {
        // The active window is the home dialog only between the Yes above and the next Enter, so
        // the fields have to be set at this point of the script.
        HWND home = GetActiveWindow();
        // Checks one button and clears the others whose ids lie from the first to the last one
        // given.
        CheckRadioButton(home, IDC_HOME_EASY, IDC_HOME_HARD, IDC_HOME_NORMAL);
        SetDlgItemTextA(home, IDC_HOME_CELLS, "10");
    });
    press_enter();
    press_enter();
    RECT window{};
    std::int32_t reference_w = 0;
    for (int i = 0; i < 12; ++i) {
        later([] { InvalidateRect(main_window, nullptr, FALSE); });
    }
    later([&] {
        GetWindowRect(main_window, &window);
        reference_w = reference_width;
    });
    press('Q', 'q');
    EXPECT_EQ(run(), 0);
    // The sizes follow from 11, the 10 cells typed plus one: 330 + 61 = 391 wide and 330 + 79 =
    // 409 high outside, with a reference width of 330 + 53 = 383. The 8 between the two widths is
    // the same frame as in the ratio test, 301 against 293.
    EXPECT_EQ(window.right - window.left, 30 * 11 + 61);
    EXPECT_EQ(window.bottom - window.top, 30 * 11 + 79);
    EXPECT_EQ(reference_w, 30 * 11 + 53);
    read_save_file();
    EXPECT_EQ(board_size, 11);
    // The loss belongs to the settings the game was played under, so it must be counted before the
    // dialog's new level moves the counting from slot 0 to slot 1.
    EXPECT_EQ(statistics[0].lost, 1);
    EXPECT_EQ(statistics[0].played, 2); // the start-up game and the one after giving up
    EXPECT_EQ(statistics[1].played, 1); // the game under the new settings
}

} // namespace
} // namespace ui_test
