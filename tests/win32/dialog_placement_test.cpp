// Where dialogs and message boxes go on the screen: the template places the
// client area (in the owner's client coordinates, or the screen's), DS_CENTER
// and message boxes centre on the work area, and nothing is left off it.
#include "dialog_placement.h"
#include "dialog_test_support.h"
#include "win32_layer/headless.h"

#include <gtest/gtest.h>

#include <string>

using namespace dialog_test;

namespace {

std::string describe(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") - (" + std::to_string(r.right) +
           ", " + std::to_string(r.bottom) + ")";
}

constexpr RECT screen{0, 0, 1280, 1024};

} // namespace

TEST(DialogPlacement, FramesAreKeptWithinTheWorkArea) {
    struct Case {
        const char* name;
        RECT frame;
        RECT expected;
    };
    const Case cases[] = {
        {"inside already", {100, 100, 400, 300}, {100, 100, 400, 300}},
        {"off the left edge", {-50, 100, 358, 195}, {0, 100, 408, 195}},
        {"off the top edge", {100, -22, 400, 100}, {100, 0, 400, 122}},
        {"off the right edge", {1100, 100, 1400, 300}, {980, 100, 1280, 300}},
        {"off the bottom edge", {100, 1000, 400, 1100}, {100, 924, 400, 1024}},
        {"off two edges", {-74, -10, 448, 101}, {0, 0, 522, 111}},
        {"wider than the area: the left edge kept", {-100, 10, 1500, 100}, {0, 10, 1600, 100}},
        {"taller than the area: the caption kept", {10, 50, 100, 1200}, {10, 0, 100, 1150}},
        {"wider than the area and past its right edge: the left edge kept",
         {500, 10, 2100, 100},
         {0, 10, 1600, 100}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(dialogs::kept_within(c.frame, screen)), describe(c.expected)) << c.name;
    }
    EXPECT_EQ(describe(dialogs::kept_within(RECT{0, 0, 50, 50}, RECT{100, 200, 500, 600})),
              describe(RECT{100, 200, 150, 250}))
        << "a work area away from the origin";
}

TEST(DialogPlacement, CentredInTheWorkArea) {
    EXPECT_EQ(describe(dialogs::centred_in(SIZE{408, 95}, screen)), describe(RECT{436, 464, 844, 559}));
    EXPECT_EQ(describe(dialogs::centred_in(SIZE{3, 3}, RECT{10, 10, 20, 20})),
              describe(RECT{13, 13, 16, 16}));
}

namespace {

// The screen rectangles of a window's frame and client area.
struct Placed {
    RECT frame{};
    POINT client{};
};

Placed placed(HWND window) {
    Placed p;
    GetWindowRect(window, &p.frame);
    ClientToScreen(window, &p.client);
    return p;
}

INT_PTR closing(HWND window, UINT message, WPARAM w, LPARAM) {
    if (message == WM_COMMAND && LOWORD(w) == IDOK) {
        EndDialog(window, IDOK);
    }
    return 0;
}

} // namespace

// The template's position is that of the client area, from the owner's client
// area; the frame goes around it.
TEST(DialogPlacement, TemplatePlacesTheClientArea) {
    struct Case {
        const char* name;
        int owner_x, owner_y;
        int template_x, template_y;
        DWORD extra_style;
        POINT expected_client; // in dialog units from the owner's client origin, or pixels from the screen's
        bool from_screen;
    };
    const Case cases[] = {
        {"at the owner's client origin", 200, 150, 0, 0, 0, {0, 0}, false},
        {"further in", 200, 150, 8, 16, 0, {8, 16}, false},
        {"an owner partly off the screen: moved onto it", -100, -100, 0, 0, 0, {3, 22}, true},
        {"screen coordinates, moved onto the screen", 200, 150, 0, 0, DS_ABSALIGN, {3, 22}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND owner = start_with_owner();
        SetWindowPos(owner, nullptr, c.owner_x, c.owner_y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        dialogs::DialogTemplate t = make_template(100, 40);
        t.style |= c.extra_style;
        t.x = c.template_x;
        t.y = c.template_y;
        add_item(t, "Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 5, 40, 14);
        handler = closing;
        Placed got;
        RECT units{0, 0, c.expected_client.x, c.expected_client.y};
        later([&] {
            got = placed(dialog);
            if (!c.from_screen) {
                MapDialogRect(dialog, &units);
            }
        });
        key(VK_RETURN, '\r');
        EXPECT_EQ(dialogs::run_modal_dialog(t, nullptr, owner, recording_procedure, 0), IDOK);
        POINT origin{0, 0};
        if (!c.from_screen) {
            ClientToScreen(owner, &origin);
        }
        EXPECT_EQ(got.client.x, origin.x + units.right);
        EXPECT_EQ(got.client.y, origin.y + units.bottom);
        // The dialog frame around the client area: 3 on each side, a caption of 19.
        EXPECT_EQ(got.client.x - got.frame.left, 3);
        EXPECT_EQ(got.client.y - got.frame.top, 22);
    }
}

// A message box is centred on the work area whatever its owner's place, and
// wholly on it.
TEST(DialogPlacement, MessageBoxesAreCentredOnTheScreen) {
    const POINT owner_places[] = {{40, 40}, {-300, -200}, {1100, 900}};
    for (const POINT& place : owner_places) {
        SCOPED_TRACE("owner at " + std::to_string(place.x) + ", " + std::to_string(place.y));
        HWND owner = start_with_owner();
        SetWindowPos(owner, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        RECT box{};
        later([&] { GetWindowRect(focused_dialog(), &box); });
        key(VK_RETURN, '\r');
        MessageBoxA(owner,
                    "Un texte assez long pour que la bo\xEEte soit plus large que la place qui lui reste "
                    "\xE0 gauche de son propri\xE9taire.",
                    "Titre", MB_OK | MB_ICONSTOP);
        const int width = box.right - box.left;
        const int height = box.bottom - box.top;
        EXPECT_EQ(box.left, (1280 - width) / 2);
        EXPECT_EQ(box.top, (1024 - height) / 2);
    }
}

// DS_CENTER centres the whole dialog on the work area whatever its owner's
// place; one larger than the screen is moved onto it, its left edge and
// caption kept in view.
TEST(DialogPlacement, CentredDialogsAreCentredOnTheScreenAndKeptOnIt) {
    struct Case {
        const char* name;
        SIZE screen;
        SIZE client; // in pixels; the frame is 3 more on each side and a caption of 19
        RECT frame;  // expected on the screen
    };
    const Case cases[] = {
        {"smaller than the screen", {640, 480}, {200, 100}, {217, 177, 423, 302}},
        {"an odd room left: the half rounded down", {641, 481}, {200, 100}, {217, 178, 423, 303}},
        {"wider than the screen", {300, 400}, {400, 100}, {0, 137, 406, 262}},
        {"taller than the screen", {400, 300}, {100, 400}, {147, 0, 253, 425}},
        {"larger both ways", {300, 200}, {400, 300}, {0, 0, 406, 325}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND owner = start_with_owner();
        win32_layer::headless::set_screen_size(c.screen.cx, c.screen.cy);
        SetWindowPos(owner, nullptr, 120, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        dialogs::DialogTemplate t = make_template(c.client.cx, c.client.cy);
        t.in_pixels = true;
        t.style |= DS_CENTER;
        t.x = 30; // DS_CENTER leaves the template's position aside
        t.y = 20;
        add_item(t, "Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 5, 40, 14);
        handler = closing;
        RECT got{};
        later([&] { GetWindowRect(dialog, &got); });
        key(VK_RETURN, '\r');
        EXPECT_EQ(dialogs::run_modal_dialog(t, nullptr, owner, recording_procedure, 0), IDOK);
        EXPECT_EQ(describe(got), describe(c.frame));
    }
}

// A message box larger than the screen is kept on it too.
TEST(DialogPlacement, AMessageBoxLargerThanTheScreenIsKeptOnIt) {
    HWND owner = start_with_owner();
    win32_layer::headless::set_screen_size(160, 60);
    RECT box{};
    later([&] { GetWindowRect(focused_dialog(), &box); });
    key(VK_RETURN, '\r');
    MessageBoxA(owner, "Un texte plus large que cet \xE9\x63ran.", "Titre", MB_OK);
    EXPECT_GT(box.right - box.left, 160);
    EXPECT_GT(box.bottom - box.top, 60);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
}
