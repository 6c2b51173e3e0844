// What dialogs put on screen: the colours a dialog procedure answers, owner
// drawing, and text in code page 1252.
#include "dialog_test_support.h"
#include "win32_layer/headless.h"

#include <gtest/gtest.h>

using namespace dialog_test;
using dialogs::DialogTemplate;
using win32_layer::headless::client_pixel;

namespace {

// The colours all differ, so a pixel that matches one of them tells which answer painted it.
constexpr COLORREF dialog_colour = RGB(128, 192, 255);
constexpr COLORREF static_colour = RGB(192, 224, 255);
constexpr COLORREF list_colour = RGB(255, 192, 0);
constexpr COLORREF button_colour = RGB(40, 160, 40);
constexpr COLORREF static_text_colour = RGB(200, 0, 0);

// The procedures below only lend these brushes to the dialog. The tests create and delete them,
// and the deletion has to wait until the dialog has ended.
HBRUSH dialog_brush = nullptr;
HBRUSH static_brush = nullptr;
HBRUSH list_brush = nullptr;
HBRUSH button_brush = nullptr;

INT_PTR colouring(HWND window, UINT message, WPARAM w, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        // Gives the list one item; the room below it stays empty and shows the list's brush.
        SendDlgItemMessageA(window, 603, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Alpha"));
        return 1;
    case WM_CTLCOLORDLG:
        SetBkMode(reinterpret_cast<HDC>(w), TRANSPARENT);
        return reinterpret_cast<INT_PTR>(dialog_brush);
    // The radio button is expected to ask with this message too: the test looks for static_colour
    // in control 602. The transparent mode keeps the text from painting its own background over
    // the brush.
    case WM_CTLCOLORSTATIC:
        SetBkMode(reinterpret_cast<HDC>(w), TRANSPARENT);
        SetTextColor(reinterpret_cast<HDC>(w), static_text_colour);
        return reinterpret_cast<INT_PTR>(static_brush);
    case WM_CTLCOLORLISTBOX:
        SetBkMode(reinterpret_cast<HDC>(w), TRANSPARENT);
        return reinterpret_cast<INT_PTR>(list_brush);
    case WM_CTLCOLORBTN:
        return reinterpret_cast<INT_PTR>(button_brush);
    case WM_COMMAND:
        if (LOWORD(w) == IDOK) {
            EndDialog(window, IDOK);
        }
        return 0;
    // Edit controls end up here as well: 0 means no brush is given, so the edit box keeps the
    // system's colours.
    default:
        return 0;
    }
}

// Counts the pixels of a control's client area that have `colour`.
int count_colour(HWND control, COLORREF colour) {
    RECT client;
    GetClientRect(control, &client);
    int count = 0;
    // A client rectangle starts at 0, 0 and its right and bottom lie just outside it, hence the
    // strict comparisons.
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            count += client_pixel(control, x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

} // namespace

TEST(DialogPaint, AnsweredColoursReachThePixels) {
    HWND owner = start_with_owner();
    dialog_brush = CreateSolidBrush(dialog_colour);
    static_brush = CreateSolidBrush(static_colour);
    list_brush = CreateSolidBrush(list_colour);
    button_brush = CreateSolidBrush(button_colour);
    DialogTemplate t = make_template(200, 100);
    add_item(t, "Static", "Texte \xE0 lire", 601, SS_LEFT, 5, 5, 80, 10);
    add_item(t, "Button", "Choix", 602, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 5, 20, 60, 10);
    add_item(t, "ListBox", "", 603, LBS_NOTIFY | WS_BORDER | WS_TABSTOP, 5, 35, 60, 40);
    add_item(t, "Edit", "", 604, WS_BORDER | WS_TABSTOP, 100, 35, 40, 13);
    add_item(t, "Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 140, 5, 50, 14);
    handler = colouring;

    COLORREF background = 0;
    int static_fill = 0, static_text = 0, radio_fill = 0, list_fill = 0, edit_white = 0, button_fill = 0;
    // Everything that is to happen in the dialog is queued first, because run_modal_dialog returns
    // only once the dialog has ended. The pixels are read ahead of the Enter key, while the
    // controls still exist.
    later([&] {
        // This point is left of the controls, which start 5 dialog units in, so only the dialog's
        // own background can show there.
        background = client_pixel(dialog, 2, 90);
        static_fill = count_colour(GetDlgItem(dialog, 601), static_colour);
        static_text = count_colour(GetDlgItem(dialog, 601), static_text_colour);
        radio_fill = count_colour(GetDlgItem(dialog, 602), static_colour);
        list_fill = count_colour(GetDlgItem(dialog, 603), list_colour);
        edit_white = count_colour(GetDlgItem(dialog, 604), RGB(255, 255, 255));
        button_fill = count_colour(GetDlgItem(dialog, IDOK), button_colour);
    });
    key(VK_RETURN, '\r');
    EXPECT_EQ(dialogs::run_modal_dialog(t, nullptr, owner, recording_procedure, 0), IDOK);

    EXPECT_EQ(background, dialog_colour);
    // The exact counts depend on the font and the size of a dialog unit, so it is enough that the
    // colour appears at all.
    EXPECT_GT(static_fill, 0);
    EXPECT_GT(static_text, 0); // the text colour set by the procedure
    EXPECT_GT(radio_fill, 0);
    EXPECT_GT(list_fill, 0);
    EXPECT_GT(edit_white, 0); // not answered: the system's colours
    EXPECT_GT(button_fill, 0);
    for (HBRUSH brush : {dialog_brush, static_brush, list_brush, button_brush}) {
        DeleteObject(brush);
    }
}

TEST(DialogPaint, OwnerDrawnButtonsAreDrawnByTheProcedure) {
    HWND owner = start_with_owner();
    DialogTemplate t = make_template(120, 40);
    add_item(t, "Button", "Pas OK", 2, BS_OWNERDRAW | WS_TABSTOP, 5, 5, 36, 13);
    add_item(t, "Button", "OK", IDOK, BS_OWNERDRAW | WS_TABSTOP, 60, 5, 36, 13);
    struct Drawn {
        UINT type, id, state;
        HWND item;
        RECT rect;
    };
    std::vector<Drawn> drawn;
    // Captures the test's locals by reference, so this handler may be called only while the test
    // runs.
    handler = [&](HWND window, UINT message, WPARAM w, LPARAM l) -> INT_PTR {
        if (message == WM_DRAWITEM) {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
            drawn.push_back({item->CtlType, item->CtlID, item->itemState, item->hwndItem, item->rcItem});
            HBRUSH fill = CreateSolidBrush(item->CtlID == IDOK ? RGB(255, 128, 128) : RGB(128, 128, 255));
            // The fill must come before the frame, or it would cover it. The test then finds the
            // fill colour at the centre and black at the corner.
            FillRect(item->hDC, &item->rcItem, fill);
            DeleteObject(fill);
            HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
            FrameRect(item->hDC, &item->rcItem, black);
            DeleteObject(black);
            return 1;
        }
        if (message == WM_COMMAND && LOWORD(w) == IDOK) {
            EndDialog(window, IDOK);
        }
        return message == WM_INITDIALOG ? 1 : 0;
    };
    COLORREF centre = 0, corner = 0;
    bool pressed_seen = false;
    later([&] {
        HWND ok = GetDlgItem(dialog, IDOK);
        RECT r;
        GetClientRect(ok, &r);
        centre = client_pixel(ok, r.right / 2, r.bottom / 2);
        corner = client_pixel(ok, 0, 0);
        // Forgets the drawings made so far, so that the next steps see only those caused by the
        // press.
        drawn.clear();
    });
    // The press is a step of its own, to let the button be redrawn as pressed before the next step
    // looks at the recorded drawings.
    later([&] { press_now(GetDlgItem(dialog, IDOK), 5, 5); });
    later([&] {
        for (const Drawn& d : drawn) {
            pressed_seen = pressed_seen || (d.id == IDOK && (d.state & ODS_SELECTED) != 0);
        }
        // Letting go inside the button completes the click. That sends IDOK, on which the handler
        // ends the dialog, so this test needs no Enter key.
        release_now(GetDlgItem(dialog, IDOK), 5, 5);
    });
    EXPECT_EQ(dialogs::run_modal_dialog(t, nullptr, owner, recording_procedure, 0), IDOK);
    EXPECT_EQ(centre, RGB(255, 128, 128));
    EXPECT_EQ(corner, RGB(0, 0, 0));
    EXPECT_TRUE(pressed_seen);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().type, static_cast<UINT>(ODT_BUTTON));
    // The rectangle is in the button's own client coordinates: it starts at 0, 0 although the
    // button sits at 60, 5 in the template.
    EXPECT_EQ(drawn.back().rect.left, 0);
    EXPECT_EQ(drawn.back().rect.top, 0);
    // The template gives a width of 36 dialog units; more than 40 shows that the rectangle is in
    // pixels.
    EXPECT_GT(drawn.back().rect.right, 40);
}

TEST(DialogPaint, CodePage1252LettersAreDrawn) {
    // Each accented letter must look different from its plain letter, and the
    // degree sign must show at all.
    HWND owner = start_with_owner();
    DialogTemplate t = make_template(120, 60);
    // The degree sign is paired with a space, so any difference there means that something was
    // drawn.
    const std::vector<std::pair<const char*, const char*>> pairs = {
        {"e", "\xE9"}, {"a", "\xE0"}, {"C", "\xC7"}, {" ", "\xB0"}};
    int id = 700;
    for (const auto& [plain, accented] : pairs) {
        // Each pair has its own row, the plain letter at id 700 and up, its partner 50 higher. For
        // the third pair, C, the ids are 702 and 752 and the row is at 5 + 2 * 12 = 29.
        add_item(t, "Static", plain, id, SS_LEFT, 5, 5 + (id - 700) * 12, 20, 10);
        add_item(t, "Static", accented, id + 50, SS_LEFT, 40, 5 + (id - 700) * 12, 20, 10);
        ++id;
    }
    handler = [](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR { return message == WM_INITDIALOG ? 1 : 0; };
    std::vector<bool> differ;
    later([&] {
        for (int i = 0; i < 4; ++i) {
            HWND plain = GetDlgItem(dialog, 700 + i);
            HWND accented = GetDlgItem(dialog, 750 + i);
            RECT r;
            GetClientRect(plain, &r);
            bool different = false;
            for (int y = 0; y < r.bottom; ++y) {
                for (int x = 0; x < r.right; ++x) {
                    // One differing pixel is enough. Both statics have the same size, so the
                    // client area of the plain one serves for the two.
                    different = different || client_pixel(plain, x, y) != client_pixel(accented, x, y);
                }
            }
            differ.push_back(different);
        }
        // The template has no button to close it, so the quit message ends the modal loop. The
        // result is of no interest here and is not checked.
        PostQuitMessage(0);
    });
    dialogs::run_modal_dialog(t, nullptr, owner, recording_procedure, 0);
    EXPECT_EQ(differ, (std::vector<bool>{true, true, true, true}));
}

TEST(DialogPaint, GroupBoxCaptionChangeLeavesNoTrace) {
    HWND owner = start_with_owner();
    DialogTemplate t = make_template(120, 60);
    add_item(t, "Button", "Niveau tr\xE8s long", 801, BS_GROUPBOX, 5, 5, 100, 40);
    add_item(t, "Button", "Facile", 802, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10, 15, 60, 10);
    handler = [](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR { return message == WM_INITDIALOG ? 1 : 0; };
    // The strip of the caption, right of where the short caption ends.
    const auto strip_colours = [] {
        HWND group = GetDlgItem(dialog, 801);
        RECT r;
        GetClientRect(group, &r);
        std::vector<COLORREF> colours;
        // Covers the right half of the top six rows, less the last 4 columns: for a width of 200,
        // x runs from 100 to 195.
        for (int x = r.right / 2; x < r.right - 4; ++x) {
            for (int y = 0; y < 6; ++y) {
                colours.push_back(client_pixel(group, x, y));
            }
        }
        return colours;
    };
    std::vector<COLORREF> after;
    // The change and the look at the pixels are separate steps, so that the group box can be
    // repainted in between.
    later([&] { SetDlgItemTextA(dialog, 801, "St"); });
    later([&] {
        after = strip_colours();
        PostQuitMessage(0);
    });
    dialogs::run_modal_dialog(t, nullptr, owner, recording_procedure, 0);
    // With no pixels collected the loop below would check nothing and still pass.
    ASSERT_FALSE(after.empty());
    for (COLORREF c : after) {
        ASSERT_EQ(c, GetSysColor(COLOR_BTNFACE)) << "a trace of the old caption";
    }
}

TEST(DialogPaint, OneLineStaticKeepsItsWordsOnThatLine) {
    // A label one line high, a little too narrow for its text: the words stay
    // on the visible line (cut at the edge) instead of wrapping out of sight.
    HWND owner = start_with_owner();
    DialogTemplate t = make_template(120, 60);
    // Both statics have the same text and width and differ only in height, 8 against 20 units, so
    // the height alone decides whether the long word wraps.
    add_item(t, "Static", "AAAAAAAA BBBBBBBBBBBB", 901, SS_LEFT, 5, 5, 60, 8);
    add_item(t, "Static", "AAAAAAAA BBBBBBBBBBBB", 902, SS_LEFT, 5, 20, 60, 20);
    handler = [](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR { return message == WM_INITDIALOG ? 1 : 0; };
    int one_line_right = 0, two_lines_right = 0;
    const auto dark_on_the_right = [](HWND control, int rows) {
        RECT r;
        GetClientRect(control, &r);
        int count = 0;
        for (int y = 0; y < rows; ++y) {
            // Looks at the right third only, where the long word shows if it stayed on the line:
            // for a width of 90, x runs from 60 to 89.
            for (int x = r.right * 2 / 3; x < r.right; ++x) {
                count += client_pixel(control, x, y) == RGB(0, 0, 0) ? 1 : 0;
            }
        }
        return count;
    };
    later([&] {
        HWND one = GetDlgItem(dialog, 901);
        RECT r;
        GetClientRect(one, &r);
        one_line_right = dark_on_the_right(one, r.bottom);
        // Uses the height of the one-line static for the taller one too, so that only its first
        // line is examined and the wrapped word below is not counted.
        two_lines_right = dark_on_the_right(GetDlgItem(dialog, 902), r.bottom);
        PostQuitMessage(0);
    });
    dialogs::run_modal_dialog(t, nullptr, owner, recording_procedure, 0);
    EXPECT_GT(one_line_right, 0);
    EXPECT_EQ(two_lines_right, 0); // room for two lines: the long word wraps
}

namespace {

// The list's colour request as the procedure answers it: the brush always,
// the context's background colour only when `item_colour` is given.
struct ListColouring {
    const char* name;
    bool sets_background_colour;
    // Also the colour the test expects in the item. Where sets_background_colour is false it is
    // never set on the context, only compared.
    COLORREF item_colour;
};
// Points into the test's local array of cases. It must be set before the dialog runs, since the
// procedure below reads it without a null check.
const ListColouring* list_colouring = nullptr;

INT_PTR list_colouring_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_CTLCOLORLISTBOX) {
        HDC context = reinterpret_cast<HDC>(w);
        SetBkMode(context, TRANSPARENT);
        // Without this call the context keeps the background colour it came with, which the first
        // case expects to be white.
        if (list_colouring->sets_background_colour) {
            SetBkColor(context, list_colouring->item_colour);
        }
        return reinterpret_cast<INT_PTR>(list_brush);
    }
    // The rest is shared with colouring, which adds the item "Alpha" and ends the dialog on IDOK;
    // the test needs both.
    return colouring(window, message, w, l);
}

} // namespace

// A list fills its items with the background colour of the context that the
// colour request returns, whatever the background mode; its brush fills only
// the part below the items.
TEST(DialogPaint, ListItemsTakeTheContextsBackgroundColour) {
    const ListColouring cases[] = {
        {"the brush alone: items in the context's white", false, RGB(255, 255, 255)},
        {"the brush and the same background colour", true, list_colour},
        {"a background colour of its own", true, RGB(10, 20, 30)},
    };
    for (const ListColouring& c : cases) {
        SCOPED_TRACE(c.name);
        HWND owner = start_with_owner();
        list_brush = CreateSolidBrush(list_colour);
        DialogTemplate t = make_template(120, 60);
        add_item(t, "ListBox", "", 603, LBS_NOTIFY | WS_BORDER | WS_TABSTOP, 5, 5, 60, 40);
        add_item(t, "Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 70, 5, 40, 14);
        list_colouring = &c;
        handler = list_colouring_procedure;
        COLORREF item = 0;
        COLORREF below = 0;
        later([&] {
            HWND list = GetDlgItem(dialog, 603);
            RECT client;
            GetClientRect(list, &client);
            const int row = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
            // Half the item height falls in the middle of the first row: a height of 16 gives y =
            // 8. Staying 2 pixels from the right edge avoids the letters.
            item = client_pixel(list, client.right - 2, row / 2); // right of the text
            // The list holds a single item, so its bottom edge lies below the items and shows the
            // brush.
            below = client_pixel(list, client.right - 2, client.bottom - 2);
        });
        key(VK_RETURN, '\r');
        EXPECT_EQ(dialogs::run_modal_dialog(t, nullptr, owner, recording_procedure, 0), IDOK);
        EXPECT_EQ(item, c.item_colour);
        // The brush colour is expected in all three cases, even in the last, where the item itself
        // is RGB(10, 20, 30).
        EXPECT_EQ(below, list_colour);
        // Each case makes its own brush, released only now that the dialog which borrowed it is
        // over.
        DeleteObject(list_brush);
    }
}
