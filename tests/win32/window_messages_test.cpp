// The messages a top-level window gets from each operation, in Windows' order:
// creation, first show, resizing (held to the tracking sizes), mouse input,
// destruction of the active window, and the owner of a modal message box.
// Every case compares the whole sequence the window procedure saw.
#include <windows.h>

#include "win32_layer/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Filled together with journal_depths, one entry each per recorded call, so the same index in both
// describes the same message.
std::vector<std::string> journal;
// How deep each entry of the journal was sent: 0 for a message sent by the
// operation itself, 1 for one sent while the window procedure handled
// another, and so on.
std::vector<int> journal_depths;
// How many calls of recording_proc are inside handle right now. It is counted even while nothing
// is recorded, so it must go up and down in pairs.
int depth = 0;
// True only while record runs its action, which keeps the messages of preparing and cleaning up
// out of the journal.
bool recording = false;
// Only the two tracking sizes of this are handed out, and only while answer_min_max is set.
MINMAXINFO min_max_answer{};
bool answer_min_max = false;
// The procedure destroys its window at this call (counted from 0 while
// recording), as a game does when a quit request is pending; -1 for never.
int destroy_at_call = -1;
// Position of the next recorded call, set to 0 by record. It goes on counting even when a test
// empties the journal halfway through.
int calls_recorded = 0;

struct MessageName {
    UINT message;
    const char* name;
    bool with_wparam; // the low word of wParam follows the name
};

// A message missing here is still recorded, as its hexadecimal number, so an unexpected one makes
// the comparison fail instead of passing unseen.
constexpr MessageName message_names[] = {
    {WM_CREATE, "create", false},
    {WM_DESTROY, "destroy", false},
    {WM_MOVE, "move", false},
    {WM_SIZE, "size", false},
    {WM_ACTIVATE, "activate", true},
    {WM_SETFOCUS, "setfocus", false},
    {WM_KILLFOCUS, "killfocus", false},
    {WM_ENABLE, "enable", true},
    {WM_PAINT, "paint", false},
    {WM_ERASEBKGND, "erasebkgnd", false},
    {WM_SHOWWINDOW, "showwindow", true},
    {WM_ACTIVATEAPP, "activateapp", true},
    {WM_SETCURSOR, "setcursor", false},
    {WM_GETMINMAXINFO, "getminmaxinfo", false},
    {WM_WINDOWPOSCHANGING, "windowposchanging", false},
    {WM_WINDOWPOSCHANGED, "windowposchanged", false},
    {WM_NCCREATE, "nccreate", false},
    {WM_NCDESTROY, "ncdestroy", false},
    {WM_NCCALCSIZE, "nccalcsize", false},
    {WM_NCHITTEST, "nchittest", false},
    {WM_NCPAINT, "ncpaint", false},
    {WM_NCACTIVATE, "ncactivate", true},
    {WM_MOUSEMOVE, "mousemove", false},
    {WM_LBUTTONDOWN, "lbuttondown", false},
    {WM_LBUTTONUP, "lbuttonup", false},
    {WM_GETTEXT, "gettext", false},
    {WM_GETTEXTLENGTH, "gettextlength", false},
};

// Builds the text that the expected sequences are written in. WM_SIZE carries the client width in
// the low word and the height in the high word: an lParam of 0x01240125 gives "size 293x292".
std::string describe(UINT message, WPARAM w, LPARAM l) {
    for (const MessageName& m : message_names) {
        if (m.message != message) {
            continue;
        }
        std::string text = m.name;
        if (m.with_wparam) {
            text += " " + std::to_string(LOWORD(w));
        }
        if (message == WM_SIZE) {
            text += " " + std::to_string(LOWORD(l)) + "x" + std::to_string(HIWORD(l));
        }
        return text;
    }
    // Large enough for any UINT: "0x", at most eight digits and the closing zero take 11
    // characters.
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", message);
    return hex;
}

LRESULT handle(HWND window, UINT message, WPARAM w, LPARAM l);

// Records first and handles afterwards, so a message stands in the journal before those its
// handling sends.
LRESULT CALLBACK recording_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (recording) {
        journal.push_back(describe(message, w, l));
        journal_depths.push_back(depth);
        // The count is compared before it goes up, so 0 means the first recorded call, and -1
        // never matches.
        if (calls_recorded++ == destroy_at_call) {
            // Cleared before the window goes, as DestroyWindow calls this procedure again. The
            // last test also reads the -1 as proof that the chosen call was reached.
            destroy_at_call = -1;
            // The message is still passed to handle afterwards, with a handle whose window no
            // longer exists.
            DestroyWindow(window);
        }
    }
    // Raised around the handling only: what the DestroyWindow above sends gets the same depth as
    // the message it interrupted.
    ++depth;
    const LRESULT result = handle(window, message, w, l);
    --depth;
    return result;
}

LRESULT handle(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_GETMINMAXINFO:
        // Fields other than the tracking sizes keep what the sender put there. Without an answer
        // the default processing decides.
        if (answer_min_max) {
            auto* info = reinterpret_cast<MINMAXINFO*>(l);
            info->ptMinTrackSize = min_max_answer.ptMinTrackSize;
            info->ptMaxTrackSize = min_max_answer.ptMaxTrackSize;
            return 0;
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint marks the window as painted. Without it the window would stay invalid and
        // WM_PAINT would keep coming.
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        // Nonzero says that the background is erased, so BeginPaint has no reason to ask for it
        // again.
        return 1;
    default:
        break;
    }
    // The sequences depend on this call: it accepts WM_NCCREATE, without which no window is
    // created, and gives the focus on WM_ACTIVATE.
    return DefWindowProcA(window, message, w, l);
}

using Sequence = std::vector<std::string>;

class WindowMessages : public ::testing::Test {
  protected:
    // Tests with several cases call this again for each one. A class name can be registered only
    // once, so the registration below succeeds again only because start() has dropped the earlier
    // class.
    void SetUp() override {
        win32_layer::headless::start();
        journal.clear();
        recording = false;
        answer_min_max = false;
        destroy_at_call = -1;
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        // Any change of width or height redraws the whole client area, so shrinking the window
        // asks for an erase just as enlarging it does.
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = recording_proc;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        // Windows takes a system colour as a brush when 1 is added to it, which keeps colour 0
        // distinct from no brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "Journal";
        ASSERT_NE(RegisterClassExA(&wc), 0);
    }

    // Created without WS_VISIBLE, so it stays hidden until shown. The frame takes 8 from the width
    // and 27 from the height: 301 x 319 outside leaves the 293 x 292 client area that the tests
    // expect.
    static HWND create_main(int width = 301, int height = 319) {
        return CreateWindowExA(0, "Journal", "Main", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, width, height,
                               nullptr, nullptr, nullptr, nullptr);
    }
    static HWND create_shown_main() {
        HWND w = create_main();
        ShowWindow(w, SW_SHOWNORMAL);
        // Delivers the pending paint now, so that it does not turn up in the sequence a test
        // records next.
        UpdateWindow(w);
        return w;
    }
    // Starts the journal and the count afresh, so destroy_at_call is counted from the first
    // message of this action. The journal keeps its content after the return, for record_nested
    // and the last test.
    static Sequence record(const std::function<void()>& action) {
        journal.clear();
        journal_depths.clear();
        calls_recorded = 0;
        recording = true;
        action();
        recording = false;
        return journal;
    }
    // The same, each message indented by two spaces for each message that it
    // was sent from inside.
    static Sequence record_nested(const std::function<void()>& action) {
        Sequence seen = record(action);
        // The shallowest message becomes the margin. An empty journal is handled apart because
        // min_element would then return end(), which must not be read.
        const int outermost =
            journal_depths.empty() ? 0 : *std::min_element(journal_depths.begin(), journal_depths.end());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            // With an outermost depth of 0, a setfocus sent at depth 1 becomes "  setfocus". Both
            // vectors must have the same length here.
            seen[i].insert(0, static_cast<std::size_t>(2 * (journal_depths[i] - outermost)), ' ');
        }
        return seen;
    }
};

// No size, move or activation is expected yet: these wait for the first show, which the next test
// records.
TEST_F(WindowMessages, CreateWindowOfAHiddenTopLevelWindow) {
    HWND window = nullptr;
    Sequence seen = record([&] { window = create_main(); });
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(seen, (Sequence{"getminmaxinfo", "nccreate", "nccalcsize", "create"}));
}

TEST_F(WindowMessages, FirstShowOfAHiddenTopLevelWindowSizesAndMovesIt) {
    HWND window = create_main();
    Sequence seen = record_nested([&] { ShowWindow(window, SW_SHOWNORMAL); });
    // The focus comes from the default processing of WM_ACTIVATE; the first
    // size and place from ShowWindow once the placing is over.
    EXPECT_EQ(seen,
              (Sequence{"showwindow 1", "windowposchanging", "activateapp 1", "ncactivate 1", "activate 1",
                        "  setfocus", "ncpaint", "erasebkgnd", "windowposchanged", "size 293x292", "move"}));
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(GetFocus(), window);
    // The paint itself comes from the update that follows.
    EXPECT_EQ(record([&] { UpdateWindow(window); }), (Sequence{"paint"}));
    // A second show changes nothing and says nothing.
    EXPECT_EQ(record([&] { ShowWindow(window, SW_SHOWNORMAL); }), Sequence{});
}

TEST_F(WindowMessages, ResizingSendsTheFrameAndSizeMessagesAndHoldsToTheTrackingSizes) {
    struct Case {
        const char* what;
        int width, height;          // asked for
        bool answer;                // the procedure answers WM_GETMINMAXINFO
        POINT min_track, max_track; // its answer
        int expected_width, expected_height;
    };
    // Each side is held to its limits on its own: 500 x 5 becomes 500 x 27, the width untouched.
    // With the procedure's minimum of 200 x 180, a request for 150 x 100 grows to exactly that
    // minimum.
    const Case cases[] = {
        {"larger", 400, 300, false, {}, {}, 400, 300},
        {"smaller than the minimum track size", 50, 10, false, {}, {}, 112, 27},
        {"one side too small", 500, 5, false, {}, {}, 500, 27},
        {"the procedure's minimum", 150, 100, true, {200, 180}, {1000, 1000}, 200, 180},
        {"the procedure's maximum", 900, 800, true, {100, 100}, {640, 480}, 640, 480},
        {"larger than the screen", 3000, 3000, false, {}, {}, 1280 + 12, 1024 + 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        HWND window = create_shown_main();
        // Set after SetUp, which turns the answer off, and after the window exists, so it bears on
        // the resize and not on the creation.
        answer_min_max = c.answer;
        min_max_answer.ptMinTrackSize = c.min_track;
        min_max_answer.ptMaxTrackSize = c.max_track;
        RECT before;
        GetWindowRect(window, &before);
        // The flags make the call ignore the position 0, 0 and the null window to insert after,
        // hence the check below that the corner has not moved.
        Sequence seen = record(
            [&] { SetWindowPos(window, nullptr, 0, 0, c.width, c.height, SWP_NOMOVE | SWP_NOZORDER); });
        RECT after;
        GetWindowRect(window, &after);
        EXPECT_EQ(after.right - after.left, c.expected_width);
        EXPECT_EQ(after.bottom - after.top, c.expected_height);
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
        RECT client;
        GetClientRect(window, &client);
        // Taken from the real client area, so the message and GetClientRect must agree: 500 x 27
        // outside gives "size 492x0".
        std::string size = "size " + std::to_string(client.right) + "x" + std::to_string(client.bottom);
        // A client area without height has nothing to erase.
        Sequence expected{"windowposchanging", "getminmaxinfo",    "nccalcsize", "ncpaint",
                          "erasebkgnd",        "windowposchanged", size};
        if (client.bottom == 0) {
            std::erase(expected, std::string("erasebkgnd"));
        }
        EXPECT_EQ(seen, expected);
        DestroyWindow(window);
    }
}

TEST_F(WindowMessages, MoveWindowAndSetWindowPosSendTheSameResizeSequence) {
    struct Case {
        const char* what;
        std::function<void(HWND)> resize;
        Sequence expected;
    };
    // A new size brings the limits, the frame and the erase into play, 331 x 349 giving 323 x 322
    // inside. A move alone needs none of them, and an unchanged place and size leave just the
    // windowposchanging and windowposchanged pair.
    const Case cases[] = {
        {"SetWindowPos, size only",
         [](HWND w) { SetWindowPos(w, nullptr, 0, 0, 331, 349, SWP_NOMOVE | SWP_NOZORDER); },
         {"windowposchanging", "getminmaxinfo", "nccalcsize", "ncpaint", "erasebkgnd", "windowposchanged",
          "size 323x322"}},
        {"MoveWindow at the same place",
         [](HWND w) {
             // MoveWindow has no flag to keep the place, so the present corner is read and passed
             // back.
             RECT r;
             GetWindowRect(w, &r);
             MoveWindow(w, r.left, r.top, 331, 349, TRUE);
         },
         {"windowposchanging", "getminmaxinfo", "nccalcsize", "ncpaint", "erasebkgnd", "windowposchanged",
          "size 323x322"}},
        {"MoveWindow elsewhere, same size",
         [](HWND w) { MoveWindow(w, 100, 120, 301, 319, TRUE); },
         {"windowposchanging", "windowposchanged", "move"}},
        {"SetWindowPos to the same size",
         [](HWND w) { SetWindowPos(w, nullptr, 0, 0, 301, 319, SWP_NOMOVE | SWP_NOZORDER); },
         {"windowposchanging", "windowposchanged"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Starts at 301 x 319, the size that the two cases without a resize pass again.
        HWND window = create_shown_main();
        EXPECT_EQ(record([&] { c.resize(window); }), c.expected);
        DestroyWindow(window);
    }
}

TEST_F(WindowMessages, EachMouseMessageFollowsAHitTestAndACursorRequest) {
    HWND window = create_shown_main();
    win32_layer::headless::click(window, 10, 20);
    // WM_QUIT makes GetMessageA return 0 and ends the loop below. It has to come after the click,
    // or the mouse messages would be missing.
    win32_layer::headless::call([] { PostQuitMessage(0); });
    Sequence seen = record([] {
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    });
    // One click gives three mouse messages, the move to the point, the press and the release, each
    // with its own pair of requests before it.
    EXPECT_EQ(seen, (Sequence{"nchittest", "setcursor", "mousemove", "nchittest", "setcursor", "lbuttondown",
                              "nchittest", "setcursor", "lbuttonup"}));
}

TEST_F(WindowMessages, MouseMessagesUnderCaptureComeWithoutHitTest) {
    HWND window = create_shown_main();
    // A captured mouse belongs to this window wherever it is, so there is no window to look for
    // and no cursor to ask about.
    SetCapture(window);
    win32_layer::headless::move_to(window, 30, 40);
    win32_layer::headless::call([] { PostQuitMessage(0); });
    Sequence seen = record([] {
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0)) {
            DispatchMessageA(&msg);
        }
    });
    EXPECT_EQ(seen, (Sequence{"mousemove"}));
}

TEST_F(WindowMessages, DestroyingTheActiveWindowHidesAndDeactivatesItFirst) {
    HWND window = create_shown_main();
    Sequence seen = record([&] { DestroyWindow(window); });
    // The hiding shows only as a change of position, with no "showwindow 0". Activation and focus
    // are gone before WM_DESTROY arrives.
    EXPECT_EQ(seen, (Sequence{"windowposchanging", "windowposchanged", "ncactivate 0", "activate 0",
                              "activateapp 0", "killfocus", "destroy", "ncdestroy"}));
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowMessages, TheOwnerOfAModalMessageBoxIsDisabledDeactivatedAndBack) {
    HWND window = create_shown_main();
    Sequence while_open;
    // Runs while MessageBoxA is waiting, and splits the journal in two: what opening the box sent
    // is copied out, and what follows the Return key is left for record_nested.
    win32_layer::headless::call([&] {
        while_open = journal;
        journal.clear();
        // Has to be emptied along with the journal, since record_nested pairs the two by index.
        journal_depths.clear();
        win32_layer::headless::key(VK_RETURN, '\r');
    });
    Sequence after_close = record_nested([&] { MessageBoxA(window, "Texte", "Titre", MB_OK); });
    std::erase(while_open, std::string("paint"));
    EXPECT_EQ(while_open, (Sequence{"enable 0", "ncactivate 0", "activate 0", "killfocus"}));
    // Paints of the owner behind the box are left out: only what closing does.
    std::erase(after_close, std::string("paint"));
    // The owner is enabled before it is activated: a window still disabled could not take the
    // activation back from the closing box.
    EXPECT_EQ(after_close, (Sequence{"enable 1", "ncactivate 1", "activate 1", "  setfocus"}));
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(GetFocus(), window);
}

// Each operation, and the window it works on once the window exists.
struct Operation {
    const char* what;
    std::function<HWND()> prepare; // the window before the operation (nullptr: created by it)
    // Takes the handle by reference because the creating operation has no window beforehand and
    // stores its own here.
    std::function<void(HWND&)> run;
};

// Runs each operation once undisturbed to count its messages, then once more per message,
// destroying the window at that one. An operation of five messages is thus run six times.
TEST_F(WindowMessages, AWindowDestroyedFromAnyMessageOfAnOperationEndsItCleanly) {
    const Operation operations[] = {
        {"CreateWindowExA, visible", [] { return static_cast<HWND>(nullptr); },
         [](HWND& w) {
             w = CreateWindowExA(0, "Journal", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT, 0,
                                 301, 319, nullptr, nullptr, nullptr, nullptr);
         }},
        {"first ShowWindow", [] { return create_main(); }, [](HWND& w) { ShowWindow(w, SW_SHOWNORMAL); }},
        {"ShowWindow hiding", [] { return create_shown_main(); }, [](HWND& w) { ShowWindow(w, SW_HIDE); }},
        {"SetWindowPos resizing", [] { return create_shown_main(); },
         [](HWND& w) { SetWindowPos(w, nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER); }},
        {"SetWindowPos showing, moving and sizing", [] { return create_main(); },
         [](HWND& w) { SetWindowPos(w, nullptr, 5, 5, 500, 400, SWP_SHOWWINDOW); }},
        {"MoveWindow", [] { return create_shown_main(); },
         [](HWND& w) { MoveWindow(w, 20, 30, 200, 100, TRUE); }},
        {"SetActiveWindow after another window",
         [] {
             // Shown first, so that the other window takes the activation from it and
             // SetActiveWindow has something to change.
             HWND w = create_shown_main();
             // The other window records nothing.
             WNDCLASSEXA quiet{};
             quiet.cbSize = sizeof quiet;
             quiet.lpfnWndProc = DefWindowProcA;
             quiet.lpszClassName = "Quiet";
             RegisterClassExA(&quiet);
             HWND other = CreateWindowExA(0, "Quiet", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 0, 200,
                                          200, nullptr, nullptr, nullptr, nullptr);
             (void)other;
             return w;
         },
         [](HWND& w) { SetActiveWindow(w); }},
        {"a click", [] { return create_shown_main(); },
         [](HWND& w) {
             win32_layer::headless::click(w, 10, 10);
             win32_layer::headless::call([] { PostQuitMessage(0); });
             MSG msg;
             while (GetMessageA(&msg, nullptr, 0, 0)) {
                 DispatchMessageA(&msg);
             }
         }},
        {"a modal message box", [] { return create_shown_main(); },
         [](HWND& w) {
             // Pressed beforehand because MessageBoxA returns only once the box is closed.
             win32_layer::headless::key(VK_RETURN, '\r');
             MessageBoxA(w, "Texte", "Titre", MB_OK);
         }},
    };
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.what);
        SetUp();
        HWND window = op.prepare();
        const std::size_t calls = record([&] { op.run(window); }).size();
        // Without a single message the loop below would check nothing and the case would pass.
        ASSERT_GT(calls, 0u);
        for (std::size_t at = 0; at < calls; ++at) {
            SCOPED_TRACE("destroyed at the call of " + journal[at]);
            // The trace above reads the undisturbed run's journal, but record empties it, so it is
            // kept here and put back at the end of each turn.
            const Sequence full = journal;
            SetUp();
            HWND target = op.prepare();
            // Set after SetUp, which resets it to -1. The messages of prepare are not recorded and
            // do not count.
            destroy_at_call = static_cast<int>(at);
            record([&] { op.run(target); });
            EXPECT_EQ(destroy_at_call, -1) << "the call never came";
            EXPECT_FALSE(IsWindow(target));
            // Nothing is sent to the window once it is gone.
            auto end = std::find(journal.begin(), journal.end(), "ncdestroy");
            ASSERT_NE(end, journal.end());
            // The search finds the first "ncdestroy", so this holds only when there is exactly one
            // and it closes the journal.
            EXPECT_EQ(end + 1, journal.end());
            journal = full;
        }
    }
}

} // namespace
