// The end of a run: what is saved when the run ends from the home and
// character dialogs opened from the menu, a failed write's message that waits
// for its answer, and the end of the session.
#include "main_window_fixture.h"

#include "game_lifecycle.h"
#include "home_dialog.h"
#include "main_window.h"
#include "message_box.h"
#include "resource.h"
#include "settings.h"
#include "window_state.h"
#include "win32_layer/session.h"

#include <csignal>

namespace ui_test {
namespace {

std::string active_caption() {
    char text[200] = "";
    GetWindowTextA(GetActiveWindow(), text, sizeof text);
    return text;
}

using EndOfRunTest = MainWindowTest;

struct RunEndedFromTheMenusDialogsIsSavedCase {
    const char* name;
    bool home_cancelled;
    const char* cells; // typed into the home dialog, or null to leave it
};
const RunEndedFromTheMenusDialogsIsSavedCase run_ended_from_the_menus_dialogs_is_saved_cases[] = {
    {"Pas Ok of the home dialog", true, nullptr},
    {"character dialog cancelled", false, nullptr},
    {"character dialog cancelled after a new size", false, "5"},
};
using RunEndedFromTheMenusDialogsIsSaved = MainWindowRows<RunEndedFromTheMenusDialogsIsSavedCase>;

TEST_P(RunEndedFromTheMenusDialogsIsSaved, Row) {
    const RunEndedFromTheMenusDialogsIsSavedCase& c = GetParam();
    SCOPED_TRACE(c.name);
    pass_start_up();
    click_column(4); // a game under way
    press('A', 'a');
    press_enter(); // Yes: the game is given up and counted
    if (c.cells != nullptr) {
        later([&] { SetDlgItemTextA(GetActiveWindow(), IDC_HOME_CELLS, c.cells); });
    }
    if (c.home_cancelled) {
        press(VK_ESCAPE, 27);
    } else {
        press_enter();
        press(VK_ESCAPE, 27);
    }
    EXPECT_EQ(run(), 0);
    ASSERT_TRUE(save_file_exists());
    read_save_file();
    EXPECT_EQ(statistics[0].lost, 1);
    EXPECT_EQ(statistics[0].played, 2);
}

INSTANTIATE_TEST_SUITE_P(EndOfRunTest, RunEndedFromTheMenusDialogsIsSaved,
                         ::testing::ValuesIn(run_ended_from_the_menus_dialogs_is_saved_cases));

TEST_F(EndOfRunTest, FailedWriteMessageWaitsForItsAnswer) {
    // A folder in the save file's place: the file cannot be written.
    std::filesystem::create_directories(data_file(save_file_name));
    pass_start_up();
    press('A', 'a');
    press_enter();        // the home dialog's OK
    press(VK_ESCAPE, 27); // the character dialog's cancel posts the quit request
    std::string seen;
    later([&] { seen = active_caption(); });
    press_enter();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(seen, "D\xE9"
                    "ception");
    ASSERT_FALSE(dialogs::message_box_history().empty());
    EXPECT_EQ(dialogs::message_box_history().back().answer, IDOK);
}

TEST_F(EndOfRunTest, EndOfSessionSavesOnceWithoutQuestions) {
    pass_start_up();
    click_column(4);
    LRESULT agreed = 0;
    later([&] {
        dialogs::clear_message_box_history();
        agreed = SendMessageA(main_window, WM_QUERYENDSESSION, 0, 0);
        SendMessageA(main_window, WM_ENDSESSION, TRUE, 0);
    });
    close_window(); // the destruction that may follow counts nothing again
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(agreed, TRUE);
    EXPECT_TRUE(dialogs::message_box_history().empty());
    read_save_file();
    EXPECT_EQ(statistics[0].lost, 1);
    EXPECT_EQ(statistics[0].played, 1);
}

TEST_F(EndOfRunTest, SessionEndSignalSavesTheGameUnderWay) {
    pass_start_up();
    click_column(4);
    // SIGTERM, as the layer hears it: the session's end messages at the next
    // retrieval of a message.
    later([] { win32_layer::request_session_end(SIGTERM); });
    EXPECT_EQ(run(), 0);
    ASSERT_TRUE(save_file_exists());
    read_save_file();
    EXPECT_EQ(statistics[0].lost, 1);
    EXPECT_EQ(statistics[0].played, 1);
}

TEST_F(EndOfRunTest, EndOfSessionBehindTheStartUpHomeDialogSavesNothing) {
    later([] {
        SendMessageA(main_window, WM_QUERYENDSESSION, 0, 0);
        SendMessageA(main_window, WM_ENDSESSION, TRUE, 0);
    });
    press(VK_ESCAPE, 27);
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(save_file_exists());
}

TEST_F(EndOfRunTest, EndOfSessionThatIsCalledOffChangesNothing) {
    pass_start_up();
    click_column(4);
    later([] { SendMessageA(main_window, WM_ENDSESSION, FALSE, 0); });
    later([] { PostMessageA(main_window, WM_COMMAND, 0, 0); });
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(save_file_exists());
    EXPECT_EQ(run_end_done, 0);
}

} // namespace
} // namespace ui_test
