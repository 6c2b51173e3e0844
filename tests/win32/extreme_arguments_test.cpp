// Faults found by review, each with its case: drawing after a style change
// that thins the frame, and extreme but legal arguments of the GDI calls
// (these run under the sanitizers, which catch overflows and reads past
// buffers).
#include <windows.h>

#include "win32_layer/headless.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// Starts the layer and registers a window class with default behaviour before each test. A failed
// registration is fatal in SetUp, so the test body does not run without its class.
class ReviewFaults : public ::testing::Test {
  protected:
    void SetUp() override {
        win32_layer::headless::start();
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "Plain";
        ASSERT_NE(RegisterClassExA(&wc), 0);
    }
};

// Each window is created with a sizing frame and then given a thinner style, which enlarges its
// client area. Drawing at the new last pixel and beyond it must stay within the window's own
// pixels.
TEST_F(ReviewFaults, DrawingAfterAStyleChangeStaysInsideTheWindowsPixels) {
    struct Case {
        const char* what;
        DWORD style;
        bool frame_changed;
        int client_width, client_height; // of a 301 x 319 window
    };
    // A plain border takes one pixel on each side, so 301 x 319 leaves 299 x 317. The caption
    // style takes three on each side and 19 more in height: 295 x 294. Rows that do not announce
    // the frame change still expect the new size.
    const Case cases[] = {
        {"sizing frame removed", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, false, 295, 294},
        {"pop-up without frame", WS_POPUP, true, 301, 319},
        {"pop-up without frame, frame not announced", WS_POPUP, false, 301, 319},
        {"border only", WS_POPUP | WS_BORDER, true, 299, 317},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND w = CreateWindowExA(0, "Plain", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 301, 319, nullptr,
                                 nullptr, nullptr, nullptr);
        // This replaces the whole style, so WS_VISIBLE has to be given again.
        SetWindowLongPtrA(w, GWL_STYLE, static_cast<LONG_PTR>(c.style | WS_VISIBLE));
        if (c.frame_changed) {
            // Only SWP_FRAMECHANGED matters here; the other flags make the call ignore the zero
            // position and size.
            SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        }
        RECT client;
        GetClientRect(w, &client);
        EXPECT_EQ(client.right, c.client_width);
        EXPECT_EQ(client.bottom, c.client_height);
        HDC dc = GetDC(w);
        // The client rectangle starts at 0 and its right edge is exclusive: a width of 295 ends at
        // column 294.
        const int right = client.right - 1;
        const int bottom = client.bottom - 1;
        EXPECT_EQ(SetPixel(dc, right, bottom, RGB(1, 2, 3)), RGB(1, 2, 3));
        EXPECT_EQ(GetPixel(dc, right, bottom), RGB(1, 2, 3));
        EXPECT_EQ(win32_layer::headless::client_pixel(w, right, bottom), RGB(1, 2, 3));
        // One column further is outside the client area, where SetPixel draws nothing and reports
        // CLR_INVALID.
        EXPECT_EQ(SetPixel(dc, right + 1, bottom, RGB(1, 2, 3)), static_cast<COLORREF>(CLR_INVALID));
        HICON icon = LoadIconA(nullptr, IDI_APPLICATION);
        // Starts eight pixels before the corner, so only 9 x 9 of the icon's 32 x 32 pixels fit
        // and the rest must be clipped.
        EXPECT_TRUE(DrawIconEx(dc, right - 8, bottom - 8, icon, 32, 32, 0, nullptr, DI_NORMAL));
        RECT all{-5, -5, 1000, 1000};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(w, dc);
        DestroyWindow(w);
    }
}

// The cases have no expectations of their own: they pass when no call crashes or trips a
// sanitizer. The line drawn at the end then checks that clipping has not thrown away the visible
// part.
TEST_F(ReviewFaults, ExtremeArgumentsOfTheDrawingCallsAreClippedNotOverflowed) {
    HDC dc = CreateCompatibleDC(nullptr);
    // A new memory context holds a bitmap of a single pixel, so a larger one is needed for the
    // drawing to land on.
    SelectObject(dc, CreateCompatibleBitmap(dc, 50, 50));
    HDC source = CreateCompatibleDC(nullptr);
    SelectObject(source, CreateCompatibleBitmap(source, 20, 20));
    RECT all{0, 0, 50, 50};
    FillRect(source, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(dc, CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    struct Case {
        const char* what;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"rectangle ending past INT_MAX",
         [&] {
             RECT r{INT_MAX - 5, 0, INT_MAX, 10};
             FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
         }},
        {"copy at INT_MAX with a width",
         [&] { BitBlt(dc, INT_MAX - 10, INT_MAX - 10, 100, 100, source, 0, 0, SRCCOPY); }},
        {"copy from a source at INT_MIN",
         [&] { BitBlt(dc, 0, 0, 100, 100, source, INT_MIN, INT_MIN, SRCCOPY); }},
        {"pattern of INT_MIN extents", [&] { PatBlt(dc, 10, 10, INT_MIN, INT_MIN, BLACKNESS); }},
        {"stretch of INT_MIN extents",
         [&] { StretchBlt(dc, 10, 10, INT_MIN, INT_MIN, source, 0, 0, 20, 20, SRCCOPY); }},
        {"stretch from INT_MIN extents",
         [&] { StretchBlt(dc, 0, 0, 50, 50, source, 0, 0, INT_MIN, INT_MIN, SRCCOPY); }},
        {"stretch without source of INT_MIN extents",
         [&] { StretchBlt(dc, 0, 0, INT_MIN, INT_MIN, nullptr, 0, 0, 0, 0, BLACKNESS); }},
        {"stretch onto the largest destination",
         [&] { StretchBlt(dc, 0, 0, INT_MAX, INT_MAX, source, 0, 0, 20, 20, SRCCOPY); }},
        {"stretch from INT_MAX",
         [&] { StretchBlt(dc, 0, 0, 50, 50, source, INT_MAX, INT_MAX, 20, 20, SRCCOPY); }},
        {"line ending at INT_MAX",
         [&] {
             // LineTo starts from the current position, which earlier cases have moved, so each
             // line case sets its own start.
             MoveToEx(dc, 0, 0, nullptr);
             LineTo(dc, INT_MAX, INT_MAX);
         }},
        {"line from INT_MIN",
         [&] {
             MoveToEx(dc, INT_MIN, INT_MIN, nullptr);
             LineTo(dc, INT_MAX, INT_MAX);
         }},
        {"pixel at INT_MAX", [&] { SetPixel(dc, INT_MAX, INT_MAX, RGB(1, 1, 1)); }},
        {"font height INT_MIN",
         [&] {
             HFONT font =
                 CreateFontA(INT_MIN, 0, 0, 0, 0, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH, "Arial");
             // The old font is put back before the deletion, since a selected font cannot be
             // deleted.
             HGDIOBJ old = SelectObject(dc, font);
             SIZE s;
             GetTextExtentPoint32A(dc, "Ab", 2, &s);
             TextOutA(dc, 0, 0, "Ab", 2);
             SelectObject(dc, old);
             DeleteObject(font);
         }},
        {"text at INT_MAX", [&] { TextOutA(dc, INT_MAX - 1, INT_MAX - 1, "Ab", 2); }},
    };
    // The cases run under both modes because HALFTONE averages source pixels where COLORONCOLOR
    // drops them, so the stretches are computed differently.
    for (int mode : {COLORONCOLOR, HALFTONE}) {
        SetStretchBltMode(dc, mode);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            c.draw();
        }
    }
    // The line from (0, 0) towards (INT_MAX, INT_MAX) crossed the bitmap.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The last line case left the current position far outside the bitmap, so the start is set
    // again.
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, INT_MAX, INT_MAX);
    // Both ends have equal coordinates, so the line follows the diagonal and passes through (30,
    // 30), in the red of the pen selected at the start.
    EXPECT_EQ(GetPixel(dc, 30, 30), RGB(255, 0, 0));
}

} // namespace
