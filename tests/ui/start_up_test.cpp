// The start of a run: the window's size and look from the save file, the
// check marks, the start-up dialogs and how the run ends from them.
#include "main_window_fixture.h"

#include "display_geometry.h"
#include "home_dialog.h"
#include "main_window.h"
#include "resource.h"
#include "settings.h"
#include "start_up.h"
#include "window_state.h"

#include <fstream>
#include <iterator>

namespace ui_test {
namespace {

// The defaults match no expected look, so a look that was never taken fails the comparison.
struct WindowLook {
    int width = 0;
    int height = 0;
    std::string caption;
};

// Measures the outer rectangle, with borders, caption and menu bar, not the client area. It needs
// the window to be open, hence the calls from within later().
WindowLook look_of_main_window() {
    WindowLook look;
    RECT r{};
    GetWindowRect(main_window, &r);
    look.width = r.right - r.left;
    look.height = r.bottom - r.top;
    char caption[100] = "";
    GetWindowTextA(main_window, caption, sizeof caption);
    look.caption = caption;
    return look;
}

// The id must be one of the menu's: Win32 answers -1 for an unknown one, and that has the checked
// bit set too.
bool checked(int command_id) {
    return (GetMenuState(GetMenu(main_window), command_id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// Binary mode and stream buffer iterators keep every byte, line ends and blanks included. A file
// that cannot be opened gives an empty string, the same as an empty file.
std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using StartUpTest = MainWindowTest;

// No save file is written first, so the size, caption and check marks are those the program starts
// with by itself.
TEST_F(StartUpTest, FreshRunOpensAtTheInitialSettings) {
    pass_start_up();
    WindowLook look;
    std::vector<std::pair<int, bool>> marks;
    later([&] {
        look = look_of_main_window();
        // The order must be that of the expected list below, since the vectors are compared place
        // by place.
        for (int id : {IDM_PICTURES, IDM_CUSTOM_COLOURS, IDM_SMOOTH_STRETCH, IDM_DISCREET, IDM_KEEP_SQUARE}) {
            marks.emplace_back(id, checked(id));
        }
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(look.width, 301);
    EXPECT_EQ(look.height, 319);
    EXPECT_EQ(look.caption, "Sorvane 4");
    const std::vector<std::pair<int, bool>> expected = {{IDM_PICTURES, true},
                                                        {IDM_CUSTOM_COLOURS, true},
                                                        {IDM_SMOOTH_STRETCH, false},
                                                        {IDM_DISCREET, false},
                                                        {IDM_KEEP_SQUARE, true}};
    EXPECT_EQ(marks, expected);
}

// One saved board size and title setting with the look they must give. A plain_title of 0 goes
// with the caption "C:\" and a checked "discreet" entry, 1 with the game's name and no check mark.
struct SavedSettingsGiveSizeAndLookCase {
    std::int32_t board_size;
    std::int32_t plain_title;
    WindowLook look;
};
// The size is the client area plus the frame: 30 * board_size + 53 plus two borders of 4 across,
// 30 * board_size + 33 plus 46 down. For a board_size of 8 that is 293 + 8 = 301 by 273 + 46 =
// 319. A second menu row adds 19.
const SavedSettingsGiveSizeAndLookCase saved_settings_give_size_and_look_cases[] = {
    // On one cell the menu bar wraps onto a second row: the window is taller
    // by it, its client area the board's.
    {2, 1, {121, 139 + 19, "Sorvane 4"}},
    {8, 0, {301, 319, "C:\\"}},
    {20, 1, {661, 679, "Sorvane 4"}},
};
using SavedSettingsGiveSizeAndLook = MainWindowRows<SavedSettingsGiveSizeAndLookCase>;

TEST_P(SavedSettingsGiveSizeAndLook, Row) {
    const SavedSettingsGiveSizeAndLookCase& c = GetParam();
    SCOPED_TRACE(c.board_size);
    write_save_file_with([&] {
        board_size = c.board_size;
        plain_title = c.plain_title;
    });
    pass_start_up();
    WindowLook look;
    bool discreet_checked = false;
    later([&] {
        look = look_of_main_window();
        discreet_checked = checked(IDM_DISCREET);
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(look.width, c.look.width);
    EXPECT_EQ(look.height, c.look.height);
    EXPECT_EQ(look.caption, c.look.caption);
    EXPECT_EQ(discreet_checked, c.plain_title == 0);
}

INSTANTIATE_TEST_SUITE_P(StartUpTest, SavedSettingsGiveSizeAndLook,
                         ::testing::ValuesIn(saved_settings_give_size_and_look_cases));

TEST_F(StartUpTest, PaintsBehindTheHomeDialogNeitherRestartNorEndTheStartUp) {
    // The saved "Troujours carré" reaches the game only through the start-up
    // home dialog's OK.
    write_save_file_with([] { keep_square = 1; });
    // Queued ahead of the dialogs' answers, so that the window is asked to paint while the
    // start-up is still unfinished.
    for (int i = 0; i < 3; ++i) {
        later([] { InvalidateRect(main_window, nullptr, FALSE); });
    }
    pass_start_up();
    // Neither 0 nor 1, so the 0 expected below can only come from the look taken during the run.
    std::int32_t pending_after = -1;
    bool square_checked = false;
    later([&] {
        pending_after = first_paint_pending;
        square_checked = checked(IDM_KEEP_SQUARE);
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(pending_after, 0);
    EXPECT_EQ(keep_square, 1);
    EXPECT_TRUE(square_checked);
    // One start-up counts one game; a start-up begun again by a paint could count another.
    EXPECT_EQ(statistics[0].played, 1);
}

// A damaged saved "Troujours carré" is taken as on: "T" then turns it off
// and on again, and what is saved is 1, never -1 nor an overflow.
using DamagedSavedKeepSquareIsTakenAsOn = MainWindowRows<std::int32_t>;

TEST_P(DamagedSavedKeepSquareIsTakenAsOn, Row) {
    const std::int32_t damaged = GetParam();
    write_save_file_with([damaged] { keep_square = damaged; });
    pass_start_up();
    std::vector<std::int32_t> seen;
    std::vector<bool> marks;
    // Each call queues one more look, so the three calls around the two key presses give three
    // entries, in order.
    const auto look = [&] {
        later([&] {
            seen.push_back(keep_square);
            marks.push_back(checked(IDM_KEEP_SQUARE));
        });
    };
    look();
    press('T', 't');
    look();
    press('T', 't');
    look();
    press('Q', 'q');
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 0, 1}));
    EXPECT_EQ(marks, (std::vector<bool>{true, false, true}));
    // Reads the file back into save_record, so the check is on what was written and not on the
    // variable left by the run.
    read_save_file();
    EXPECT_EQ(save_record[keep_square_word], 1);
}

// Both values tell a checked toggle from a bare 1 - value: 2 would become -1, and INT32_MIN would
// overflow.
INSTANTIATE_TEST_SUITE_P(StartUpTest, DamagedSavedKeepSquareIsTakenAsOn, ::testing::Values(2, INT32_MIN));

// Escape answers the home dialog, the first of the start-up. The whole file is compared, so a
// change to any saved field would show, not just one to the count of 5.
TEST_F(StartUpTest, PasOkAtStartUpEndsTheRunWithoutSaving) {
    write_save_file_with([] { statistics[0].played = 5; });
    const std::string before = file_bytes(data_file(save_file_name));
    press(VK_ESCAPE, 27);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(file_bytes(data_file(save_file_name)), before);
}

// Enter accepts the home dialog and Escape then cancels the character dialog. No save file exists
// beforehand, so finding one shows that this way out saves, with the game already counted.
TEST_F(StartUpTest, CancelOfTheStartUpCharacterDialogSaves) {
    press_enter();
    press(VK_ESCAPE, 27);
    EXPECT_EQ(run(), 0);
    ASSERT_TRUE(save_file_exists());
    read_save_file();
    EXPECT_EQ(statistics[0].played, 1);
    EXPECT_EQ(save_record[keep_square_word], 1);
}

// Two runs: the first finds a marker file with content and must leave it alone, the second finds
// none and must leave an empty one. The null marker_file after the first shows that the run keeps
// no open handle.
TEST_F(StartUpTest, MarkerFileIsKeptAsItWas) {
    // This test writes no save file first, and a stream does not create missing folders, so the
    // folder is made here.
    std::filesystem::create_directories(data_file("").parent_path());
    {
        std::ofstream existing(data_file("_.exe"), std::ios::binary);
        existing << "contenu";
    }
    pass_start_up();
    press('Q', 'q');
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(file_bytes(data_file("_.exe")), "contenu");
    EXPECT_EQ(marker_file, nullptr);

    // A fresh fixture for the second case, so that the file with content is not there any more.
    TearDown();
    SetUp();
    pass_start_up();
    press('Q', 'q');
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(std::filesystem::exists(data_file("_.exe")));
    EXPECT_EQ(std::filesystem::file_size(data_file("_.exe")), 0u);
}

TEST_F(StartUpTest, UnopenableMarkerFileIsIgnored) {
    // A folder in the marker file's place.
    std::filesystem::create_directories(data_file("_.exe"));
    pass_start_up();
    press('Q', 'q');
    EXPECT_EQ(run(), 0);
    // The saved file shows that the run went through the start-up to its usual end although the
    // marker could not be opened.
    EXPECT_TRUE(save_file_exists());
}

} // namespace
} // namespace ui_test
