// The SDL backend on a real X display (run under a virtual X server): no
// protocol error ends the program, whatever handler is in force when it is
// read, and a window destroyed by another program closes as its close box
// closes it, or comes back when it cannot close. A test that lets an error
// through ends the whole program with "X Error of failed request".
#include <windows.h>

#include "win32_layer/backend.h"
#include "win32_layer/layer.h"
#include "win32_layer/x11_errors.h"
#include "x11_requests.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* title = "Fenetre de test";
std::vector<std::string> journal;

LRESULT CALLBACK journal_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_CLOSE:
        journal.push_back("close");
        break;
    case WM_DESTROY:
        journal.push_back("destroy");
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, w, l);
}

class X11Display : public ::testing::Test {
  protected:
    HWND window = nullptr;

    void SetUp() override {
        ASSERT_TRUE(win32_layer::open_display());
        journal.clear();
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = journal_proc;
        wc.lpszClassName = "X11Display";
        RegisterClassExA(&wc);
        window = CreateWindowExA(0, "X11Display", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 200, 150,
                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(run_until([] { return x11_requests::shown_window_named(title) != 0; }));
    }

    void TearDown() override {
        win32_layer::reset_layer();
        win32_layer::shut_down_backend();
    }

    // Dispatches every message waiting; the last look for one finds none
    // and asks the backend for input.
    static void take_all_messages() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }

    // Runs the message loop until `done`, for up to 10 s; false when it never was.
    static bool run_until(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            take_all_messages();
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
};

TEST_F(X11Display, NoProtocolErrorEndsTheProgram) {
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<void()> failing_request;
    };
    const Case cases[] = {
        {"as the program runs", [] {}, x11_requests::fail_a_request},
        // SDL's handlers around some of its calls, and its driver's handler.
        {"under a handler that calls the one it found", [] {},
         x11_requests::fail_a_request_under_a_passing_handler},
        // Put in force again when the program next looks for input.
        {"after a library put the default handler back",
         [] {
             x11_requests::put_default_error_handler_back();
             take_all_messages();
         },
         x11_requests::fail_a_request},
        // SDL puts back the handler it found as it shuts down, and reads the
        // errors still pending then.
        {"after the display was let go", [] { win32_layer::shut_down_backend(); },
         x11_requests::fail_a_request},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        const unsigned long before = win32_layer::x11_protocol_errors_ignored();
        c.failing_request();
        EXPECT_EQ(win32_layer::x11_protocol_errors_ignored(), before + 1);
    }
}

TEST_F(X11Display, AWindowDestroyedByAnotherProgramClosesAsItsCloseBoxClosesIt) {
    x11_requests::destroy_window(x11_requests::shown_window_named(title));
    EXPECT_TRUE(run_until([] { return journal.size() >= 2; }));
    EXPECT_EQ(journal, (std::vector<std::string>{"close", "destroy"}));
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(X11Display, AWindowDisabledBehindItsDialogDestroyedByAnotherProgramComesBackUnderTheDialog) {
    constexpr const char* dialog_title = "Dialogue de test";
    HWND dialog =
        CreateWindowExA(0, "X11Display", dialog_title, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 60,
                        60, 120, 80, window, nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    EnableWindow(window, FALSE);
    ASSERT_TRUE(run_until([&] { return x11_requests::shown_window_named(dialog_title) != 0; }));
    const unsigned long first = x11_requests::shown_window_named(title);
    x11_requests::destroy_window(first);
    unsigned long again = 0;
    EXPECT_TRUE(run_until([&] {
        again = x11_requests::shown_window_named(title);
        return again != 0 && again != first &&
               x11_requests::stacked_above(x11_requests::shown_window_named(dialog_title), again);
    }));
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(IsWindow(window));
}

} // namespace
