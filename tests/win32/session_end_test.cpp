// The end of the session: SIGTERM and SIGHUP reach the program's top-level
// windows as WM_QUERYENDSESSION and WM_ENDSESSION, then the program's loops
// end (the headless backend keeps the process); SIGINT closes the windows.
// A window whose window on the display another program destroyed closes as
// its close box closes it; one that stays (its close refused, or disabled
// behind a dialog) is shown again at its next paint.
#include <windows.h>

#include "win32_layer/headless.h"
#include "win32_layer/session.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> journal;
HWND main_window = nullptr;
bool refuse_close = false;

LRESULT CALLBACK session_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    const char* name = window == main_window ? "Main" : "Owned";
    switch (message) {
    case WM_QUERYENDSESSION:
        journal.push_back(std::string(name) + " query" +
                          ((static_cast<DWORD>(l) & ENDSESSION_LOGOFF) ? " logoff" : ""));
        return FALSE; // refused: a log-off goes on all the same
    case WM_ENDSESSION:
        journal.push_back(std::string(name) + " end " + std::to_string(w));
        return 0;
    case WM_CLOSE:
        journal.push_back(std::string(name) + " close");
        if (refuse_close) {
            return 0;
        }
        break;
    case WM_DESTROY:
        journal.push_back(std::string(name) + " destroy");
        if (window == main_window) {
            PostQuitMessage(5);
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, w, l);
}

class SessionEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        win32_layer::headless::start();
        journal.clear();
        refuse_close = false;
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = session_proc;
        wc.lpszClassName = "Session";
        ASSERT_NE(RegisterClassExA(&wc), 0);
        main_window = nullptr;
        main_window = CreateWindowExA(0, "Session", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300,
                                      200, nullptr, nullptr, nullptr, nullptr);
        owned = CreateWindowExA(0, "Session", "Owned", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 50,
                                50, 150, 100, main_window, nullptr, nullptr, nullptr);
        ASSERT_NE(owned, nullptr);
    }

    // A message loop to its end; the exit code of the quit request.
    static int run_loop() {
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        return static_cast<int>(msg.wParam);
    }

    HWND owned = nullptr;
};

TEST_F(SessionEnd, EachSignalOfASessionEndIsALogOff) {
    win32_layer::install_session_signals();
    for (int signal_number : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal_number);
        SetUp();
        win32_layer::headless::key('A', 'a'); // input waiting behind the signal
        std::raise(signal_number);
        EXPECT_EQ(run_loop(), 0);
        EXPECT_TRUE(win32_layer::session_has_ended());
        // Every window is asked, then told; none is destroyed.
        EXPECT_EQ(journal, (std::vector<std::string>{"Main query logoff", "Owned query logoff", "Main end 1",
                                                     "Owned end 1"}));
        EXPECT_TRUE(IsWindow(main_window));
    }
}

TEST_F(SessionEnd, ASignalDuringAModalMessageBoxIsDeliveredByItsLoop) {
    win32_layer::headless::call([] { win32_layer::request_session_end(SIGTERM); });
    MessageBoxA(main_window, "Texte", "Titre", MB_OK);
    EXPECT_TRUE(win32_layer::session_has_ended());
    EXPECT_EQ(journal, (std::vector<std::string>{"Main query logoff", "Owned query logoff", "Main end 1",
                                                 "Owned end 1"}));
    // The quit request waits for the outer loop.
    EXPECT_EQ(run_loop(), 0);
}

TEST_F(SessionEnd, AnInterruptClosesTheWindowsAsTheirCloseBoxes) {
    win32_layer::request_close(SIGINT);
    EXPECT_EQ(run_loop(), 5);
    EXPECT_FALSE(win32_layer::session_has_ended());
    // The owned window goes with its owner; it was asked to close too.
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "Main close");
    EXPECT_FALSE(IsWindow(main_window));
    EXPECT_FALSE(IsWindow(owned));
}

TEST_F(SessionEnd, AWindowDestroyedFromOutsideClosesAsItsCloseBoxClosesIt) {
    struct Case {
        const char* name;
        std::function<void(HWND)> event;
    };
    const Case cases[] = {{"close box", win32_layer::headless::close},
                          {"destroyed from outside", win32_layer::headless::destroy_from_outside}};
    std::vector<std::vector<std::string>> journals;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.event(main_window);
        EXPECT_EQ(run_loop(), 5);
        EXPECT_FALSE(IsWindow(main_window));
        journals.push_back(journal);
    }
    EXPECT_EQ(journals[1], journals[0]);
    EXPECT_EQ(journals[0].front(), "Main close");
}

TEST_F(SessionEnd, AnOwnedWindowDestroyedFromOutsideClosesAloneAndItsOwnerStaysOnTheDisplay) {
    win32_layer::headless::destroy_from_outside(owned);
    win32_layer::headless::call([] { PostQuitMessage(0); });
    run_loop();
    EXPECT_EQ(journal, (std::vector<std::string>{"Owned close", "Owned destroy"}));
    EXPECT_TRUE(win32_layer::headless::on_display(main_window));
}

TEST_F(SessionEnd, AWindowDestroyedFromOutsideThatStaysIsShownAgainAtItsNextPaint) {
    struct Case {
        const char* name;
        bool refuse;
        bool enabled;
        std::vector<std::string> journal;
    };
    const Case cases[] = {{"close refused", true, true, {"Main close"}},
                          {"disabled behind a dialog", false, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        refuse_close = c.refuse;
        EnableWindow(main_window, c.enabled ? TRUE : FALSE);
        win32_layer::headless::destroy_from_outside(main_window);
        run_loop();
        EXPECT_EQ(journal, c.journal);
        ASSERT_TRUE(IsWindow(main_window));
        // A new window on the display, showing the window's pixels.
        EXPECT_TRUE(win32_layer::headless::on_display(main_window));
        EXPECT_EQ(win32_layer::headless::present_count(main_window), 1);
    }
}

} // namespace
