// Window metrics as on classic Windows, and what a change of size does.
#include <windows.h>

#include "win32_layer/headless.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Creates windows in the headless layer and compares their frames, size limits, update rectangles
// and pixels with fixed numbers. Two window procedures serve the tests: counting_proc writes what
// it receives into these globals, and sizing_proc answers size questions as the global answer
// tells it. The fixture restarts the layer before a test but resets only some of the globals, so
// tests clear the other counters they read just before the step they measure. The paints counted
// are forced with UpdateWindow, while resizes from outside are followed by a message loop.
int paints = 0;
RECT last_paint{};
// Client width and height from each WM_SIZE, in order of arrival; creating and showing a window
// can add entries too, so tests clear it before the resize they check.
std::vector<std::pair<int, int>> sizes;
// The structure as it stood when the latest WM_GETMINMAXINFO arrived, before any answer was
// written into it.
MINMAXINFO min_max_asked{};
int min_max_questions = 0;
int erase_requests = 0;
// fErase of the latest paint: true when the background was still to be erased after BeginPaint.
bool last_paint_erase = false;
COLORREF paint_fill = CLR_INVALID; // the colour WM_PAINT fills the client area with, if any

// Records a message first and then lets the default processing answer, except for WM_PAINT and
// WM_SIZE, which it handles completely.
LRESULT CALLBACK counting_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_ERASEBKGND:
        ++erase_requests;
        return DefWindowProcA(window, message, w, l);
    case WM_GETMINMAXINFO:
        // Copied before DefWindowProcA runs, so the test sees the values the question brought and
        // not the ones it left with.
        min_max_asked = *reinterpret_cast<MINMAXINFO*>(l);
        ++min_max_questions;
        return DefWindowProcA(window, message, w, l);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint also clears the update region; without it the window would stay due for
        // painting and UpdateWindow would paint it again.
        BeginPaint(window, &ps);
        last_paint = ps.rcPaint;
        last_paint_erase = ps.fErase != FALSE;
        ++paints;
        if (paint_fill != CLR_INVALID) {
            RECT client;
            // Fills the whole client area on purpose: the clipping of ps.hdc has to hold the
            // colour to the update area, which the pixel checks then prove.
            GetClientRect(window, &client);
            HBRUSH brush = CreateSolidBrush(paint_fill);
            FillRect(ps.hdc, &client, brush);
            DeleteObject(brush);
        }
        EndPaint(window, &ps);
        return 0;
    }
    case WM_SIZE:
        // The low word of l is the client width and the high word its height, without the frame.
        sizes.emplace_back(LOWORD(l), HIWORD(l));
        return 0;
    default:
        return DefWindowProcA(window, message, w, l);
    }
}

class WindowGeometry : public ::testing::Test {
  protected:
    // Also called by hand inside a test that needs a fresh layer for each case. last_paint,
    // erase_requests and the min-max globals keep their values from earlier tests.
    void SetUp() override {
        win32_layer::headless::start();
        paints = 0;
        sizes.clear();
        paint_fill = CLR_INVALID;
    }
    // A failed ASSERT leaves this helper only, not the test that called it. The class gets no
    // background brush, so default processing erases nothing and fErase stays set when an erase
    // was asked for.
    void register_class(const char* name, UINT style) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = style;
        wc.lpfnWndProc = counting_proc;
        wc.lpszClassName = name;
        ASSERT_NE(RegisterClassExA(&wc), 0);
    }
};

// The frame is 4 on each side for WS_OVERLAPPEDWINDOW, 3 for a captioned pop-up and 1 for
// WS_BORDER, with 19 for the caption and 19 for a menu bar. So 293 x 273 with a menu becomes 293 +
// 8 = 301 by 273 + 8 + 19 + 19 = 319.
TEST_F(WindowGeometry, ClientAreasOfTheGamesWindowSizes) {
    register_class("Geometry", 0);
    struct Case {
        DWORD style;
        bool menu;
        int width, height;
        int client_width, client_height;
    };
    const Case cases[] = {
        {WS_OVERLAPPEDWINDOW, true, 301, 319, 293, 273},
        {WS_OVERLAPPEDWINDOW, true, 661, 679, 653, 633},
        {WS_OVERLAPPEDWINDOW, true, 121, 139, 113, 93},
        {WS_OVERLAPPEDWINDOW, false, 301, 319, 293, 292},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU, false, 100, 100, 94, 75},
        {WS_POPUP | WS_BORDER, false, 50, 40, 48, 38},
        {WS_POPUP, false, 50, 40, 50, 40},
    };
    for (const Case& c : cases) {
        // Starting at 0, 0 makes left and top go negative by the size of the frame, which is what
        // the client origin is compared with below.
        RECT r{0, 0, c.client_width, c.client_height};
        AdjustWindowRectEx(&r, c.style, c.menu, 0);
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, c.height);
        // Neither the class nor the call supplies a menu, so a created window can be compared only
        // with the cases that have none.
        if (!c.menu) {
            HWND w = CreateWindowExA(0, "Geometry", "", c.style, 10, 20, c.width, c.height, nullptr, nullptr,
                                     nullptr, nullptr);
            RECT client;
            GetClientRect(w, &client);
            EXPECT_EQ(client.right, c.client_width);
            EXPECT_EQ(client.bottom, c.client_height);
            RECT window;
            GetWindowRect(w, &window);
            EXPECT_EQ(window.left, 10);
            EXPECT_EQ(window.top, 20);
            POINT origin{0, 0};
            ClientToScreen(w, &origin);
            // For the overlapped window without menu r.left is -4 and r.top is -(4 + 19) = -23, so
            // the client area starts at 14, 43 on the screen.
            EXPECT_EQ(origin.x - 10, -r.left);
            EXPECT_EQ(origin.y - 20, -r.top);
        }
    }
}

// What WM_GETMINMAXINFO brings before the procedure answers: a maximised
// window covers the screen with its frame outside, a captioned window is held
// to 112 x 27 at least, a window without caption to its frame, and any to the
// screen plus 12 at most. A pop-up without sizing frame is not asked.
TEST_F(WindowGeometry, TheMinMaxQuestionBringsTheClassicDefaults) {
    register_class("Geometry", 0);
    struct Case {
        DWORD style;
        bool asked;
        POINT max_size, max_position, min_track, max_track;
    };
    // On the 1280 x 1024 screen a frame of 4 gives a maximised size of 1280 + 8 = 1288 by 1032 at
    // -4, -4, and a frame of 3 gives 1286 x 1030 at -3, -3. The smallest size without a caption is
    // the frame alone, 4 + 4 = 8 each way.
    const Case cases[] = {
        {WS_OVERLAPPEDWINDOW, true, {1288, 1032}, {-4, -4}, {112, 27}, {1292, 1036}},
        {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, true, {1286, 1030}, {-3, -3}, {112, 27}, {1292, 1036}},
        {WS_POPUP | WS_THICKFRAME, true, {1288, 1032}, {-4, -4}, {8, 8}, {1292, 1036}},
        {WS_POPUP | WS_BORDER | WS_THICKFRAME, true, {1288, 1032}, {-4, -4}, {8, 8}, {1292, 1036}},
        {WS_POPUP | WS_CAPTION, false, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // Cleared for each case, or an earlier window's question would count for a pop-up that is
        // not asked.
        min_max_questions = 0;
        min_max_asked = MINMAXINFO{};
        // Creation alone brings the question, so the handle is not kept.
        CreateWindowExA(0, "Geometry", "", c.style, 10, 20, 300, 200, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(min_max_questions > 0, c.asked);
        // Without a question min_max_asked is still all zero and there is nothing to compare.
        if (!c.asked) {
            continue;
        }
        const auto same = [](POINT a, POINT b) { return a.x == b.x && a.y == b.y; };
        EXPECT_TRUE(same(min_max_asked.ptMaxSize, c.max_size))
            << min_max_asked.ptMaxSize.x << " x " << min_max_asked.ptMaxSize.y;
        EXPECT_TRUE(same(min_max_asked.ptMaxPosition, c.max_position))
            << min_max_asked.ptMaxPosition.x << ", " << min_max_asked.ptMaxPosition.y;
        EXPECT_TRUE(same(min_max_asked.ptMinTrackSize, c.min_track))
            << min_max_asked.ptMinTrackSize.x << " x " << min_max_asked.ptMinTrackSize.y;
        EXPECT_TRUE(same(min_max_asked.ptMaxTrackSize, c.max_track))
            << min_max_asked.ptMaxTrackSize.x << " x " << min_max_asked.ptMaxTrackSize.y;
    }
}

// Invalidations add up to one update rectangle, erased when any of them asked
// for it; BeginPaint's context draws only there, and UpdateWindow paints the
// children too unless the parent clips them.
TEST_F(WindowGeometry, InvalidationsAddUpAndPaintOnlyTheirArea) {
    register_class("Geometry", 0);
    struct Case {
        const char* name;
        DWORD parent_style;
        std::function<void(HWND)> invalidate;
        // The expected bounding box: {0, 0, 10, 10} and {50, 50, 60, 70} add up to {0, 0, 60, 70}.
        RECT update;
        bool erase;
        int paints; // the parent's and its child's
    };
    // The inner lambda copies the rectangles. Captured by reference they would be gone once the
    // outer call has returned, long before a case runs.
    const auto two = [](RECT a, BOOL erase_a, RECT b, BOOL erase_b) {
        return [=](HWND w) {
            InvalidateRect(w, &a, erase_a);
            InvalidateRect(w, &b, erase_b);
        };
    };
    // The pairs of rectangles miss the child at 10, 20 to 40, 60, so only the parent paints
    // although the bounding box covers the child. The redraws of the whole window reach both, and
    // WS_CLIPCHILDREN brings the count back to one.
    const std::vector<Case> cases = {
        {"two rectangles", 0, two({0, 0, 10, 10}, FALSE, {50, 50, 60, 70}, FALSE), {0, 0, 60, 70}, false, 1},
        {"erase asked once", 0, two({0, 0, 5, 5}, TRUE, {60, 70, 80, 90}, FALSE), {0, 0, 80, 90}, true, 1},
        {"redraw without erase",
         0,
         [](HWND w) { RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE); },
         {0, 0, 100, 100},
         false,
         2},
        {"redraw with erase",
         0,
         [](HWND w) { RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE); },
         {0, 0, 100, 100},
         true,
         2},
        {"children clipped",
         WS_CLIPCHILDREN,
         [](HWND w) { InvalidateRect(w, nullptr, FALSE); },
         {0, 0, 100, 100},
         false,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the layer afresh for each case, which also makes it necessary to register the
        // class again.
        SetUp();
        register_class("Geometry", 0);
        HWND parent = CreateWindowExA(0, "Geometry", "", WS_POPUP | WS_VISIBLE | c.parent_style, 0, 0, 100,
                                      100, nullptr, nullptr, nullptr, nullptr);
        CreateWindowExA(0, "Geometry", "", WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, parent, nullptr, nullptr,
                        nullptr);
        // Uses up the paint that showing the windows left pending, so that the update rectangle
        // below comes from the case alone.
        UpdateWindow(parent);
        // Starts as a rectangle that is not empty, so the check proves that GetUpdateRect wrote an
        // empty one even while returning FALSE.
        RECT none{1, 2, 3, 4};
        EXPECT_FALSE(GetUpdateRect(parent, &none, FALSE));
        EXPECT_TRUE(IsRectEmpty(&none));
        paints = 0;
        c.invalidate(parent);
        RECT update{};
        // Asking does not validate anything: the update area is still there for UpdateWindow to
        // paint.
        EXPECT_TRUE(GetUpdateRect(parent, &update, FALSE));
        EXPECT_TRUE(EqualRect(&update, &c.update))
            << update.left << " " << update.top << " " << update.right << " " << update.bottom;
        // Set for this one paint only. Earlier paints leave no red behind that could pass for the
        // result.
        paint_fill = RGB(255, 0, 0);
        UpdateWindow(parent);
        paint_fill = CLR_INVALID;
        EXPECT_EQ(paints, c.paints);
        EXPECT_EQ(last_paint_erase, c.erase); // nothing erased it: the class has no brush
        // The points lie outside the child. With the update {0, 0, 80, 90} the pixels at 5, 5 and
        // 75, 5 must be red and the one at 95, 95 must not; with {0, 0, 60, 70} only 5, 5 is.
        for (POINT p : {POINT{5, 5}, POINT{95, 95}, POINT{75, 5}}) {
            EXPECT_EQ(win32_layer::headless::client_pixel(parent, p.x, p.y) == RGB(255, 0, 0),
                      PtInRect(&c.update, p) != FALSE)
                << p.x << ", " << p.y;
        }
    }
}

// A child that hides leaves its place to be painted and erased by its parent.
TEST_F(WindowGeometry, AHiddenChildLeavesItsPlaceToErase) {
    register_class("Geometry", 0);
    HWND parent = CreateWindowExA(0, "Geometry", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND child = CreateWindowExA(0, "Geometry", "", WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, parent, nullptr,
                                 nullptr, nullptr);
    // Finishes the first paint of both windows, so the counters below see only what hiding the
    // child causes.
    UpdateWindow(parent);
    paints = 0;
    erase_requests = 0;
    ShowWindow(child, SW_HIDE);
    UpdateWindow(parent);
    // One paint, the parent's: the hidden child gets none. Its rectangle is the child's old place,
    // 10 + 30 = 40 to the right and 20 + 40 = 60 down.
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(erase_requests, 1);
    EXPECT_EQ(last_paint.left, 10);
    EXPECT_EQ(last_paint.top, 20);
    EXPECT_EQ(last_paint.right, 40);
    EXPECT_EQ(last_paint.bottom, 60);
}

// The classic metrics, the same numbers as the frames the layer computes.
TEST_F(WindowGeometry, SystemMetricsAreTheClassicOnes) {
    // Set before the metrics are read, because four of them follow the screen: its two sides, and
    // the largest tracking size of 1024 + 12 = 1036 by 768 + 12 = 780.
    win32_layer::headless::set_screen_size(1024, 768);
    const std::pair<int, int> metrics[] = {
        {SM_CXSCREEN, 1024},   {SM_CYSCREEN, 768},   {SM_CYCAPTION, 19},   {SM_CYMENU, 19},
        {SM_CXBORDER, 1},      {SM_CYBORDER, 1},     {SM_CXDLGFRAME, 3},   {SM_CYDLGFRAME, 3},
        {SM_CXFRAME, 4},       {SM_CYFRAME, 4},      {SM_CXVSCROLL, 16},   {SM_CYHSCROLL, 16},
        {SM_CXICON, 32},       {SM_CXSMICON, 16},    {SM_CXMINTRACK, 112}, {SM_CYMINTRACK, 27},
        {SM_CXMAXTRACK, 1036}, {SM_CYMAXTRACK, 780},
    };
    for (const auto& [index, value] : metrics) {
        EXPECT_EQ(GetSystemMetrics(index), value) << index;
    }
}

// The frame that AdjustWindowRectEx adds: borders, client edge, caption and
// menu bar (never for a child), but not the scroll bars of WS_VSCROLL, which
// Windows leaves to the caller.
TEST_F(WindowGeometry, AdjustWindowRectAddsTheFrameButNoScrollBar) {
    struct Case {
        DWORD style;
        BOOL menu;
        DWORD ex_style;
        RECT frame; // added on each side
    };
    // In the last case the sizing frame of 4 and the client edge of 2 give 6 on each side, and
    // caption and menu bar bring the top to 6 + 19 + 19 = 44. The first case asks for a menu, but
    // as a child it gets its border of 1 alone.
    const Case cases[] = {
        {WS_CHILD | WS_BORDER, TRUE, 0, {1, 1, 1, 1}},
        {WS_CHILD | WS_VSCROLL, FALSE, WS_EX_CLIENTEDGE, {2, 2, 2, 2}},
        {WS_POPUP | WS_DLGFRAME, FALSE, 0, {3, 3, 3, 3}},
        {WS_POPUP, FALSE, WS_EX_DLGMODALFRAME, {3, 3, 3, 3}},
        {WS_OVERLAPPEDWINDOW | WS_VSCROLL, TRUE, WS_EX_CLIENTEDGE, {6, 44, 6, 6}},
    };
    for (const Case& c : cases) {
        // Begins away from zero, so growth on each side can be read as a positive difference: a
        // left edge moved to 94 is a frame of 6.
        RECT r{100, 100, 200, 200};
        ASSERT_TRUE(AdjustWindowRectEx(&r, c.style, c.menu, c.ex_style));
        EXPECT_EQ(100 - r.left, c.frame.left) << c.style;
        EXPECT_EQ(100 - r.top, c.frame.top) << c.style;
        EXPECT_EQ(r.right - 200, c.frame.right) << c.style;
        EXPECT_EQ(r.bottom - 200, c.frame.bottom) << c.style;
    }
}

TEST_F(WindowGeometry, ChildWindowsAreClippedToTheirParent) {
    register_class("Geometry", 0);
    // The child at 30, 20 measures 20 x 20 and so reaches to 50, 40, past the 40 x 30 parent on
    // the right and at the bottom.
    HWND parent = CreateWindowExA(0, "Geometry", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND child = CreateWindowExA(0, "Geometry", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 30, 20, 20, 20, parent,
                                 reinterpret_cast<HMENU>(7), nullptr, nullptr);
    // For a child window the menu argument of CreateWindowExA carries its control id.
    EXPECT_EQ(GetDlgCtrlID(child), 7);
    EXPECT_EQ(GetParent(child), parent);
    RECT client;
    GetClientRect(child, &client);
    // The border takes one pixel on each side: 20 - 2 = 18. The part beyond the parent still
    // counts.
    EXPECT_EQ(client.right, 18);
    HDC dc = GetDC(child);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Larger than the client area on all four sides, so whatever limits the red is the clipping
    // and not the rectangle.
    RECT all{-5, -5, 50, 50};
    FillRect(dc, &all, red);
    ReleaseDC(child, dc);
    // The child's client area starts inside its border at (31, 21) and ends at
    // the parent's edge.
    EXPECT_EQ(win32_layer::headless::client_pixel(parent, 31, 21), RGB(255, 0, 0));
    // The last pixel inside the parent, which is 40 x 30.
    EXPECT_EQ(win32_layer::headless::client_pixel(parent, 39, 29), RGB(255, 0, 0));
    // x = 30 is the child's own border and x = 29 belongs to the parent; neither may take colour
    // from the child's client context.
    EXPECT_NE(win32_layer::headless::client_pixel(parent, 30, 21), RGB(255, 0, 0));
    EXPECT_NE(win32_layer::headless::client_pixel(parent, 29, 25), RGB(255, 0, 0));
}

TEST_F(WindowGeometry, ResizingRedrawsByClassStyle) {
    struct Case {
        const char* name;
        UINT style;
        RECT repaint; // after growing 300 x 200 by 20 x 10
    };
    // The client area grows from 292 x 173 to 320 - 8 = 312 by 210 - 8 - 19 = 183. Without redraw
    // styles the uncovered strips start at x = 292 and at y = 173, and together they still span
    // the whole client area.
    const Case cases[] = {
        {"Redrawn", CS_HREDRAW | CS_VREDRAW, {0, 0, 312, 183}},
        {"Kept", 0, {0, 0, 312, 183}}, // bounding box of the two uncovered strips
    };
    for (const Case& c : cases) {
        register_class(c.name, c.style);
        HWND w = CreateWindowExA(0, c.name, "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, 300, 200, nullptr,
                                 nullptr, nullptr, nullptr);
        ShowWindow(w, SW_SHOWNORMAL);
        // Paints the new window completely first; a pending paint would otherwise be counted with
        // the one the resize causes.
        UpdateWindow(w);
        RECT before;
        GetWindowRect(w, &before);
        paints = 0;
        sizes.clear();
        // SWP_NOMOVE makes the two zeros count for nothing, so the window must stay where
        // CW_USEDEFAULT put it.
        SetWindowPos(w, nullptr, 0, 0, 320, 210, SWP_NOMOVE | SWP_NOZORDER);
        RECT after;
        GetWindowRect(w, &after);
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
        EXPECT_EQ(after.right - after.left, 320);
        // One resize sends one WM_SIZE. The ASSERT stops here on any other count, since sizes[0]
        // is read next.
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_EQ(sizes[0], std::make_pair(312, 183));
        EXPECT_EQ(paints, 0); // the paint waits for the queue
        UpdateWindow(w);
        EXPECT_EQ(paints, 1);
        EXPECT_EQ(last_paint.right, c.repaint.right);
        EXPECT_EQ(last_paint.bottom, c.repaint.bottom);
        if (c.style == 0) {
            // Shrinking uncovers nothing: no paint at all.
            paints = 0;
            SetWindowPos(w, nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER);
            UpdateWindow(w);
            EXPECT_EQ(paints, 0);
        } else {
            // With both redraw styles the whole client area is repainted, so the rectangle also
            // starts at its origin.
            EXPECT_EQ(last_paint.left, 0);
            EXPECT_EQ(last_paint.top, 0);
        }
    }
}

TEST_F(WindowGeometry, TheUserResizingTheWindowIsSeenByTheProgram) {
    register_class("Resized", CS_HREDRAW | CS_VREDRAW);
    HWND w = CreateWindowExA(0, "Resized", "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, 301, 319, nullptr,
                             nullptr, nullptr, nullptr);
    ShowWindow(w, SW_SHOWNORMAL);
    UpdateWindow(w);
    // Drops the sizes reported while the window was created and shown.
    sizes.clear();
    win32_layer::headless::resize_client(w, 586, 546);
    // Given after the resize, so the lambda has to find the new client size. It also destroys the
    // window, since no user is there to close it; w is captured by value.
    win32_layer::headless::call([w] {
        RECT client;
        GetClientRect(w, &client);
        EXPECT_EQ(client.right, 586);
        EXPECT_EQ(client.bottom, 546);
        DestroyWindow(w);
    });
    MSG msg;
    // Runs until GetMessageA returns zero. Nothing in this test or in counting_proc posts a quit
    // message, so the end has to come from the layer once the window is gone.
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        DispatchMessageA(&msg);
    }
    ASSERT_FALSE(sizes.empty());
    // Only the last size counts, as more than one WM_SIZE may arrive on the way to it.
    EXPECT_EQ(sizes.back(), std::make_pair(586, 546));
}

// How a procedure answers: the default processing, tracking sizes of its
// own, or a WM_WINDOWPOSCHANGING that keeps whatever size is asked.
enum class Answer { defaults, own_tracking_size, any_size };
// Read by sizing_proc at the moment a message arrives, so it must be set before the window is
// created. Each case puts it back to defaults at its end.
Answer answer = Answer::defaults;

LRESULT CALLBACK sizing_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_GETMINMAXINFO && answer == Answer::own_tracking_size) {
        // Changes the largest tracking size alone; the other fields keep the values the question
        // brought.
        reinterpret_cast<MINMAXINFO*>(l)->ptMaxTrackSize = POINT{640, 480};
        return 0;
    }
    // The default processing of this message is what asks WM_GETMINMAXINFO and applies its limits.
    // Returning here skips both, and only the layer's own largest size remains.
    if (message == WM_WINDOWPOSCHANGING && answer == Answer::any_size) {
        return 0;
    }
    return DefWindowProcA(window, message, w, l);
}

TEST_F(WindowGeometry, EverySizeIsHeldToWhatTheWindowAllowsAndTheLayerCanShow) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = sizing_proc;
    wc.lpszClassName = "Sizing";
    ASSERT_NE(RegisterClassExA(&wc), 0);
    constexpr DWORD overlapped = WS_OVERLAPPEDWINDOW;
    constexpr DWORD dialog = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    struct Case {
        const char* what;
        DWORD style;
        Answer answer;
        bool from_outside; // resized by a window manager or a tool, else by SetWindowPos
        int expected_width, expected_height;
    };
    // The headless screen is 1280 x 1024: the default largest window is 12
    // more each way, and the layer makes none larger than twice that.
    const Case cases[] = {
        {"overlapped window from outside", overlapped, Answer::defaults, true, 1292, 1036},
        {"its own tracking size, from outside", overlapped, Answer::own_tracking_size, true, 640, 480},
        {"its own tracking size, from the program", overlapped, Answer::own_tracking_size, false, 640, 480},
        {"dialog from outside", dialog, Answer::defaults, true, 1292, 1036},
        {"dialog from the program", dialog, Answer::defaults, false, 2584, 2072},
        {"any size kept by the procedure, from outside", overlapped, Answer::any_size, true, 2584, 2072},
        {"any size kept by the procedure, from the program", dialog, Answer::any_size, false, 2584, 2072},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        win32_layer::headless::start();
        // The class has to be registered again after start(), with the same wc.
        ASSERT_NE(RegisterClassExA(&wc), 0);
        answer = c.answer;
        HWND w =
            CreateWindowExA(0, "Sizing", "", c.style, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(w, nullptr);
        // Left hidden: nothing paints the large ones.
        if (c.from_outside) {
            // Far more than any limit expected here, so the result shows the limit and not the
            // request.
            win32_layer::headless::resize_client(w, 32767, 32767);
            // Asked for after the resize, so the loop below deals with the new size before it
            // ends.
            win32_layer::headless::call([] { PostQuitMessage(0); });
            MSG msg;
            while (GetMessageA(&msg, nullptr, 0, 0)) {
                DispatchMessageA(&msg);
            }
        } else {
            SetWindowPos(w, nullptr, 0, 0, 32767, 32767, SWP_NOMOVE | SWP_NOZORDER);
        }
        RECT r;
        GetWindowRect(w, &r);
        EXPECT_EQ(r.right - r.left, c.expected_width);
        EXPECT_EQ(r.bottom - r.top, c.expected_height);
        // The pixels follow the window, within the layer's largest size.
        const win32_layer::PixelBuffer& pixels = win32_layer::headless::surface(w);
        // An upper bound and not an equality: the window's size is checked exactly above, its
        // pixels only for staying within the limit.
        EXPECT_LE(pixels.width, 2584);
        EXPECT_LE(pixels.height, 2072);
        answer = Answer::defaults;
    }
}

// A plain pop-up is not asked for tracking sizes, so creation is held only by the layer's limit: 2
// x (1280 + 12) = 2584 and 2 x (1024 + 12) = 2072.
TEST_F(WindowGeometry, AWindowCreatedTooLargeIsMadeAsLargeAsTheLayerCanShow) {
    register_class("Huge", 0);
    HWND w = CreateWindowExA(0, "Huge", "", WS_POPUP, 0, 0, 32767, 40000, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.right - r.left, 2584);
    EXPECT_EQ(r.bottom - r.top, 2072);
}

// The largest window follows the screen: the default tracking size is the
// screen plus 12 each way, and the layer makes no window larger than twice
// that, nor larger than 16384 a side. Screens long on one side only, so that
// the pixels of the largest windows stay small.
TEST_F(WindowGeometry, TheLargestSizesFollowTheScreenUpToTheLargestSide) {
    struct Case {
        const char* what;
        SIZE screen;
        SIZE tracking; // the largest default size of an overlapped window
        SIZE largest;  // the largest the layer makes
    };
    // Doubling 8179 + 12 = 8191 gives 16382, which is allowed; 8180 gives exactly 16384; 8181
    // would give 16386 and is cut to 16384. The tracking size itself is not cut, 8193 in that
    // case, and the short side is 2 x 112 = 224.
    const Case cases[] = {
        {"a small screen", {640, 480}, {652, 492}, {1304, 984}},
        {"twice the screen and 12 just under the largest side", {8179, 100}, {8191, 112}, {16382, 224}},
        {"twice the screen and 12 at the largest side", {8180, 100}, {8192, 112}, {16384, 224}},
        {"twice the screen and 12 beyond the largest side", {8181, 100}, {8193, 112}, {16384, 224}},
        {"a tall screen, just under", {100, 8179}, {112, 8191}, {224, 16382}},
        {"a tall screen, at", {100, 8180}, {112, 8192}, {224, 16384}},
        {"a tall screen, beyond", {100, 8181}, {112, 8193}, {224, 16384}},
    };
    auto size_of = [](HWND w) {
        RECT r;
        GetWindowRect(w, &r);
        return std::make_pair(r.right - r.left, r.bottom - r.top);
    };
    // Cast to int, the type GetSystemMetrics returns, so that the pairs can be compared.
    auto pair_of = [](SIZE s) { return std::make_pair(static_cast<int>(s.cx), static_cast<int>(s.cy)); };
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = sizing_proc;
    wc.lpszClassName = "Sizing";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        win32_layer::headless::start();
        // Comes after start() and before any window is created, so that both limits are taken from
        // this screen.
        win32_layer::headless::set_screen_size(c.screen.cx, c.screen.cy);
        ASSERT_NE(RegisterClassExA(&wc), 0);
        EXPECT_EQ(std::make_pair(GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)),
                  pair_of(c.tracking));

        answer = Answer::defaults;
        // Has a sizing frame and default answers, so creation is already held to the tracking
        // size.
        HWND tracked = CreateWindowExA(0, "Sizing", "", WS_OVERLAPPEDWINDOW, 0, 0, 32767, 32767, nullptr,
                                       nullptr, nullptr, nullptr);
        EXPECT_EQ(size_of(tracked), pair_of(c.tracking)) << "an overlapped window made too large";
        DestroyWindow(tracked);

        // The same request for a plain pop-up, which is not asked, goes on to the layer's own
        // limit of twice the tracking size.
        HWND created = CreateWindowExA(0, "Sizing", "", WS_POPUP, 0, 0, 32767, 32767, nullptr, nullptr,
                                       nullptr, nullptr);
        EXPECT_EQ(size_of(created), pair_of(c.largest)) << "a pop-up made too large";
        DestroyWindow(created);

        // Set before the window is created; from here on the tracking size no longer holds an
        // overlapped window, which can then reach the layer's limit.
        answer = Answer::any_size;
        HWND kept = CreateWindowExA(0, "Sizing", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                    nullptr, nullptr);
        SetWindowPos(kept, nullptr, 0, 0, 32767, 32767, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_EQ(size_of(kept), pair_of(c.largest)) << "any size kept by the procedure, from the program";
        // Back to a small size, or the resize from outside would find the window at its limit
        // already and the check after it would prove nothing.
        SetWindowPos(kept, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
        win32_layer::headless::resize_client(kept, 32767, 32767);
        win32_layer::headless::call([] { PostQuitMessage(0); });
        MSG msg;
        // The resize from outside is checked only after this loop has ended on the quit message
        // given behind it.
        while (GetMessageA(&msg, nullptr, 0, 0)) {
            DispatchMessageA(&msg);
        }
        EXPECT_EQ(size_of(kept), pair_of(c.largest)) << "any size kept by the procedure, from outside";
        const win32_layer::PixelBuffer& pixels = win32_layer::headless::surface(kept);
        EXPECT_LE(pixels.width, c.largest.cx);
        EXPECT_LE(pixels.height, c.largest.cy);
        answer = Answer::defaults;
    }
}

TEST_F(WindowGeometry, StaleWindowHandlesAreRefused) {
    register_class("Stale", 0);
    HWND w = CreateWindowExA(0, "Stale", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(DestroyWindow(w));
    // Filled with values only so that GetClientRect has a valid place to write; the refusal must
    // come from the handle.
    RECT r{1, 2, 3, 4};
    EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(GetClientRect(w, &r));
    // The first DestroyWindow succeeded; a second one on the same handle has to fail and not end
    // some other window.
    EXPECT_FALSE(DestroyWindow(w));
    // SendMessageA has no separate sign of failure, so a refused message shows as a result of 0.
    EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessageA(w, WM_USER, 0, 0));
    EXPECT_FALSE(InvalidateRect(w, nullptr, FALSE));
    EXPECT_EQ(GetDC(w), nullptr);
    // A new window does not answer to the old handle even in the same slot.
    HWND again = CreateWindowExA(0, "Stale", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Handles must differ even if the layer reuses the place of the destroyed window, otherwise a
    // handle kept too long would reach the new one.
    EXPECT_NE(again, w);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    // A destroyed parent refuses the child, although the class "Stale" is registered and would
    // otherwise do.
    EXPECT_EQ(CreateWindowExA(0, "Stale", "", WS_CHILD, 0, 0, 1, 1, w, nullptr, nullptr, nullptr), nullptr);
}

} // namespace
