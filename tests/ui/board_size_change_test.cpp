// A new grid size from the home dialog, at start-up or from "&Acceuil": the
// window takes the new default size, and every frame it shows lies on the
// background drawn at the reference size of that frame.
#include "main_window_fixture.h"

#include "display_geometry.h"
#include "home_dialog.h"
#include "resource.h"
#include "window_state.h"
#include "win32_layer/headless.h"

#include <string>
#include <vector>

namespace ui_test {
namespace {

namespace headless = win32_layer::headless;

// The two colours of the background picture, stretched over the picture's
// upper and lower halves.
struct BackgroundColours {
    COLORREF top = 0;
    COLORREF bottom = 0;
};

BackgroundColours background_colours() {
    HBITMAP picture = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_BACKGROUND), IMAGE_BITMAP, 1, 2, 0));
    HDC context = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(context, picture);
    const BackgroundColours colours{GetPixel(context, 0, 0), GetPixel(context, 0, 1)};
    SelectObject(context, previous);
    DeleteDC(context);
    DeleteObject(picture);
    return colours;
}

// What the window shows at a point of the picture in reference units.
COLORREF shown(int reference_x, int reference_y) {
    const int x = offset_x + reference_x * display_width / reference_width;
    const int y = offset_y + reference_y * display_height / reference_height;
    return headless::client_pixel(main_window, x, y);
}

// Points of the picture's right edge that nothing covers (right of the grid
// and of the character's picture, below the title), in both halves and
// either side of the middle, where the background's colours meet.
std::string background_fault() {
    const BackgroundColours colours = background_colours();
    const int w = reference_width;
    const int h = reference_height;
    struct Point {
        int y;
        COLORREF expected;
    };
    const Point points[] = {{h / 4, colours.top},
                            {h / 2 - 3, colours.top},
                            {h / 2 + 3, colours.bottom},
                            {h * 3 / 4, colours.bottom},
                            {h - 3, colours.bottom}};
    for (const Point& p : points) {
        const COLORREF got = shown(w - 3, p.y);
        if (got != p.expected) {
            return "picture " + std::to_string(w) + " x " + std::to_string(h) + ": (" +
                   std::to_string(w - 3) + ", " + std::to_string(p.y) + ") shows " + std::to_string(got) +
                   " instead of " + std::to_string(p.expected);
        }
    }
    return "";
}

// Looks at every frame the main window shows.
WNDPROC game_procedure = nullptr;
std::vector<std::string> faults;
int frames_at_new_size = 0;
constexpr int new_cells = 10;
constexpr int new_reference_width = 30 * (new_cells + 1) + 53;

LRESULT CALLBACK watching_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    const LRESULT result = CallWindowProcA(game_procedure, window, message, w, l);
    if (message == WM_PAINT && window == main_window && IsWindow(window)) {
        if (const std::string fault = background_fault(); !fault.empty()) {
            faults.push_back(fault);
        }
        frames_at_new_size += reference_width == new_reference_width;
    }
    return result;
}

void watch_frames() {
    later([] {
        faults.clear();
        frames_at_new_size = 0;
        game_procedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(main_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watching_procedure)));
    });
}

void choose_cells_in_home_dialog() {
    later([] { SetDlgItemTextA(GetActiveWindow(), IDC_HOME_CELLS, std::to_string(new_cells).c_str()); });
    press_enter(); // the home dialog
    press_enter(); // the character dialog
}

class BoardSizeChange : public MainWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BoardSizeChange, EveryFrameLiesOnTheBackgroundOfItsSize) {
    const bool from_start_up = GetParam();
    if (from_start_up) {
        watch_frames(); // runs while the start-up home dialog is open
        choose_cells_in_home_dialog();
    } else {
        pass_start_up();
        watch_frames();
        press('A', 'a'); // "&Acceuil": no game under way, no question
        choose_cells_in_home_dialog();
    }
    // The window at rest, with nothing but the program's own paints.
    std::string at_rest = "not reached";
    std::int32_t reference_w = 0;
    later([&] {
        at_rest = background_fault();
        reference_w = reference_width;
    });
    press('Q', 'q');
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(reference_w, new_reference_width);
    EXPECT_EQ(at_rest, "");
    EXPECT_GE(frames_at_new_size, 1);
    for (const std::string& fault : faults) {
        ADD_FAILURE() << "a frame shown on a background of another size: " << fault;
    }
}

// Keys typed ahead into "Cases", all queued before the dialog takes the
// first: the keys that type nothing (End, BackSpace) take no character of
// the digit typed after them.
TEST_F(MainWindowTest, KeysTypedAheadInTheCellsFieldEachTypeTheirOwnCharacter) {
    constexpr int typed_cells = 9;
    // From the checked "1 Joueur": the two buttons, the checked level, then "Cases".
    for (int i = 0; i < 4; ++i) {
        headless::key(VK_TAB, '\t');
    }
    headless::key(VK_END);
    for (int i = 0; i < 3; ++i) {
        headless::key(VK_BACK, '\b');
    }
    headless::key('0' + typed_cells, static_cast<unsigned char>('0' + typed_cells));
    press_enter(); // the home dialog
    press_enter(); // the character dialog
    std::int32_t reference_w = 0;
    later([&] { reference_w = reference_width; });
    press('Q', 'q');
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(reference_w, 30 * (typed_cells + 1) + 53);
}

INSTANTIATE_TEST_SUITE_P(Routes, BoardSizeChange, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "FromTheStartUpHomeDialog" : "FromTheHomeCommand";
                         });

} // namespace
} // namespace ui_test
