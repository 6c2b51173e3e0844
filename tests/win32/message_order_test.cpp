// Message order on the headless backend: synchronous painting, coalesced
// WM_PAINT, the quit request, destruction, messages posted by other threads.
#include <windows.h>

#include "win32_layer/headless.h"
#include "win32_layer/messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// The tests make a window receive messages, then compare the names its procedure wrote down with
// the expected list, so both the order and the absence of extra messages are checked. The fixture
// creates a fresh window for each test; a test queues work, lets run_loop take it, and reads the
// journal. Creating and showing the window also leave entries, so tests clear the journal just
// before the part they measure. Destroying a window with this procedure posts the quit request
// with code 7, which ends the loop.
std::vector<std::string> journal;
HWND main_window = nullptr;
// Taken during static initialisation, before a test starts a thread of its own, so that
// recording_proc can tell which thread it runs on.
const std::thread::id main_thread = std::this_thread::get_id();

// An empty name means that recording_proc leaves the message out of the journal. Key and button
// releases are not listed, for example, so a click shows its move and its press but no release.
// Naming another message here adds entries to the journals that tests compare whole.
std::string name_of(UINT message) {
    switch (message) {
    case WM_CREATE:
        return "create";
    case WM_PAINT:
        return "paint";
    case WM_DESTROY:
        return "destroy";
    case WM_CLOSE:
        return "close";
    case WM_COMMAND:
        return "command";
    case WM_CHAR:
        return "char";
    case WM_KEYDOWN:
        return "keydown";
    case WM_USER:
        return "user";
    case WM_APP:
        return "app";
    case WM_LBUTTONDOWN:
        return "lbuttondown";
    case WM_MOUSEMOVE:
        return "mousemove";
    default:
        return "";
    }
}

// The entry is written before the message is handled, so a message sent from inside the handling
// comes after its cause: WM_CLOSE records "close", then DefWindowProcA destroys the window and the
// nested call records "destroy".
LRESULT CALLBACK recording_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    std::string name = name_of(message);
    if (!name.empty()) {
        if (message == WM_COMMAND) {
            name += " " + std::to_string(LOWORD(w));
        } else if (message == WM_APP) {
            // The number tells posted messages apart, as in "app 1" and "app 2". The suffix added
            // on a wrong thread makes the entry differ from the expected text, so the comparison
            // of journals also checks the thread.
            name += " " + std::to_string(w);
            if (std::this_thread::get_id() != main_thread) {
                name += " off the window's thread";
            }
        } else if (message == WM_CHAR) {
            name += " " + std::string(1, static_cast<char>(w));
        } else if (message == WM_LBUTTONDOWN || message == WM_MOUSEMOVE) {
            name += " " + std::to_string(GET_X_LPARAM(l)) + "," + std::to_string(GET_Y_LPARAM(l));
        }
        journal.push_back(name);
    }
    switch (message) {
    case WM_PAINT: {
        // BeginPaint validates the update region. Without it the window would still need painting,
        // and WM_PAINT would keep coming back.
        PAINTSTRUCT ps;
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        // Nonzero says that the background is already erased.
        return 1;
    case WM_DESTROY:
        // The code becomes the wParam of WM_QUIT, and so the result of run_loop. Tests that end a
        // loop in another way use another code, such as 3.
        PostQuitMessage(7);
        return 0;
    default:
        return DefWindowProcA(window, message, w, l);
    }
}

class MessageOrder : public ::testing::Test {
  protected:
    void SetUp() override {
        win32_layer::headless::start();
        // Cleared before the window exists, so "create" is still in the journal when the test body
        // starts.
        journal.clear();
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = recording_proc;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        // Windows takes a system colour plus one in place of a brush handle; the one keeps colour
        // 0 distinct from a null brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "Recorder";
        ASSERT_NE(RegisterClassExA(&wc), 0);
        // With CW_USEDEFAULT as x, Windows ignores the y of 0. The size is that of the whole
        // window with its frame, not of its client area.
        main_window = CreateWindowExA(0, "Recorder", "Test", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, 301, 319,
                                      nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(main_window, nullptr);
    }

    // Runs a standard message loop to its end and gives its exit code.
    int run_loop() {
        MSG msg;
        // GetMessageA gives 0 on WM_QUIT, which ends the loop without dispatching it and leaves
        // the exit code in msg.wParam.
        while (GetMessageA(&msg, nullptr, 0, 0)) {
            // Turns a key press into a WM_CHAR put in the queue; the "char" entries depend on this
            // call.
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        return static_cast<int>(msg.wParam);
    }
};

TEST_F(MessageOrder, UpdateWindowPaintsBeforeItReturns) {
    ShowWindow(main_window, SW_SHOWNORMAL);
    journal.clear();
    // No message loop runs in this test, so the entry can only come from a direct call of the
    // window procedure.
    UpdateWindow(main_window);
    EXPECT_EQ(journal, std::vector<std::string>{"paint"});
    // Nothing is left to paint.
    journal.clear();
    UpdateWindow(main_window);
    EXPECT_TRUE(journal.empty());
}

TEST_F(MessageOrder, SeveralInvalidationsGiveOnePaintAfterPostedMessages) {
    ShowWindow(main_window, SW_SHOWNORMAL);
    UpdateWindow(main_window);
    journal.clear();
    // Both invalidations add to one update region, and WM_PAINT is made from it only when no
    // posted message waits. That is why "user" comes first although this call precedes the post.
    InvalidateRect(main_window, nullptr, FALSE);
    PostMessageA(main_window, WM_USER, 0, 0);
    InvalidateRect(main_window, nullptr, FALSE);
    // The destruction has to run inside the loop: called directly here, it would drop the WM_USER
    // and the paint still pending.
    win32_layer::headless::call([] { DestroyWindow(main_window); });
    EXPECT_EQ(run_loop(), 7);
    EXPECT_EQ(journal, (std::vector<std::string>{"user", "paint", "destroy"}));
}

// PeekMessageA takes the first message within its range (both ends
// included), leaves it queued with PM_NOREMOVE, and gives the quit request
// only when nothing else waits.
TEST_F(MessageOrder, PeekMessageFiltersByRangeAndRemovesOnlyWhenAsked) {
    ShowWindow(main_window, SW_SHOWNORMAL);
    UpdateWindow(main_window);
    PostMessageA(main_window, WM_USER, 1, 0);
    PostMessageA(main_window, WM_APP, 2, 0);
    PostMessageA(main_window, WM_USER, 3, 0);
    // Posted while three messages still wait, so the steps below can show that it is held back
    // until they are gone.
    PostQuitMessage(5);
    struct Step {
        UINT first, last, remove;
        UINT message; // 0: none
        WPARAM w;
    };
    // The steps share one queue, so their order matters. It starts with user 1, app 2, user 3 and
    // the quit request 5. Step 1 takes app 2, so step 2 finds nothing in its range; step 4 takes
    // user 1, step 5 takes user 3, and only then does step 6 see the quit request. A range of 0 to
    // 0 means no filter.
    const std::vector<Step> steps = {
        {WM_APP, WM_APP, PM_NOREMOVE, WM_APP, 2},
        {WM_APP - 1, WM_APP, PM_REMOVE, WM_APP, 2}, // the last of the range is in it
        {WM_APP, WM_APP + 10, PM_REMOVE, 0, 0},
        {WM_USER, WM_USER, PM_NOREMOVE, WM_USER, 1},
        {WM_USER, WM_USER, PM_REMOVE, WM_USER, 1},
        {0, 0, PM_REMOVE, WM_USER, 3},
        {0, 0, PM_NOREMOVE, WM_QUIT, 5},
        {0, 0, PM_REMOVE, WM_QUIT, 5},
        {0, 0, PM_REMOVE, 0, 0},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        MSG msg{};
        const BOOL got = PeekMessageA(&msg, nullptr, step.first, step.last, step.remove);
        EXPECT_EQ(got != FALSE, step.message != 0) << "step " << i;
        // The fields are compared only when a message was both expected and given; the check above
        // already reports a mismatch.
        if (got && step.message != 0) {
            EXPECT_EQ(msg.message, step.message) << "step " << i;
            EXPECT_EQ(msg.wParam, step.w) << "step " << i;
        }
    }
}

TEST_F(MessageOrder, DestroyWindowSendsDestroyAndDropsPendingMessages) {
    ShowWindow(main_window, SW_SHOWNORMAL);
    UpdateWindow(main_window);
    journal.clear();
    PostMessageA(main_window, WM_USER, 0, 0);
    DestroyWindow(main_window);
    EXPECT_EQ(journal, std::vector<std::string>{"destroy"});
    EXPECT_FALSE(IsWindow(main_window));
    MSG msg;
    // The first call already gives the quit request, so WM_USER is gone from the queue and not
    // merely undelivered.
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(MessageOrder, CloseBoxClosesThroughTheDefaultProcessing) {
    ShowWindow(main_window, SW_SHOWNORMAL);
    UpdateWindow(main_window);
    journal.clear();
    // recording_proc has no case for WM_CLOSE; the destruction comes from DefWindowProcA, and the
    // code 7 from WM_DESTROY after it.
    win32_layer::headless::close(main_window);
    EXPECT_EQ(run_loop(), 7);
    EXPECT_EQ(journal, (std::vector<std::string>{"close", "destroy"}));
}

// A posted message comes before input that arrived earlier; a key's character
// comes right after its key.
TEST_F(MessageOrder, PostedMessagesComeBeforeWaitingInput) {
    ShowWindow(main_window, SW_SHOWNORMAL);
    UpdateWindow(main_window);
    journal.clear();
    // Both are queued within one call, so the key and the posted message are waiting together
    // before the loop takes either.
    win32_layer::headless::call([] {
        win32_layer::post_key_message(main_window, WM_KEYDOWN, 'A', 1, 'a');
        PostMessageA(main_window, WM_USER, 0, 0);
    });
    win32_layer::headless::call([] { DestroyWindow(main_window); });
    run_loop();
    EXPECT_EQ(journal, (std::vector<std::string>{"user", "keydown", "char a", "destroy"}));
}

// Messages of the same millisecond still have times of their own: each key's
// character is found by its message's time.
TEST_F(MessageOrder, KeysOfTheSameMillisecondKeepTheirCharacters) {
    ShowWindow(main_window, SW_SHOWNORMAL);
    UpdateWindow(main_window);
    journal.clear();
    // With the clock stopped, both keys are queued at the same reading. If their messages then had
    // equal times, the lookup could not tell 'a' from 'b'.
    win32_layer::headless::stop_clock();
    win32_layer::headless::call([] {
        win32_layer::post_key_message(main_window, WM_KEYDOWN, 'A', 1, 'a');
        win32_layer::post_key_message(main_window, WM_KEYDOWN, 'B', 1, 'b');
    });
    win32_layer::headless::call([] { DestroyWindow(main_window); });
    run_loop();
    EXPECT_EQ(journal, (std::vector<std::string>{"keydown", "char a", "keydown", "char b", "destroy"}));
}

TEST_F(MessageOrder, MouseMessagesCarryClientCoordinates) {
    ShowWindow(main_window, SW_SHOWNORMAL);
    UpdateWindow(main_window);
    journal.clear();
    win32_layer::headless::click(main_window, 10, 20);
    win32_layer::headless::call([] { DestroyWindow(main_window); });
    run_loop();
    EXPECT_EQ(journal, (std::vector<std::string>{"mousemove 10,20", "lbuttondown 10,20", "destroy"}));
}

TEST_F(MessageOrder, DisabledOwnerStillPaintsButTakesNoInput) {
    ShowWindow(main_window, SW_SHOWNORMAL);
    UpdateWindow(main_window);
    // A loop with the owner disabled, as under a modal dialog; the owned
    // window lies elsewhere on the screen and records nothing.
    WNDCLASSEXA quiet{};
    quiet.cbSize = sizeof quiet;
    // With the default procedure, destroying this window posts no quit request, unlike a window of
    // the "Recorder" class.
    quiet.lpfnWndProc = DefWindowProcA;
    quiet.lpszClassName = "Quiet";
    RegisterClassExA(&quiet);
    HWND popup = CreateWindowExA(0, "Quiet", "Owned", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 600,
                                 600, 100, 100, main_window, nullptr, nullptr, nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), main_window);
    EnableWindow(main_window, FALSE);
    UpdateWindow(popup);
    journal.clear();
    // Of the invalidation, the click, the key and the close request, only the first may leave an
    // entry in the journal.
    InvalidateRect(main_window, nullptr, FALSE);
    win32_layer::headless::click(main_window, 10, 10);
    win32_layer::headless::key('A', 'a');
    win32_layer::headless::close(main_window);
    // The code 3 shows that the loop ended here; a main window destroyed by the close request
    // would have given 7.
    win32_layer::headless::call([] { PostQuitMessage(3); });
    MSG msg;
    int quit = -1;
    while (true) {
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            quit = static_cast<int>(msg.wParam);
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(quit, 3);
    EXPECT_EQ(journal, std::vector<std::string>{"paint"});
    // The click on the disabled owner activated the window it owns.
    EXPECT_EQ(GetActiveWindow(), popup);
    // The owner is enabled before the popup goes, because Windows does not hand activation to a
    // disabled window.
    EnableWindow(main_window, TRUE);
    DestroyWindow(popup);
    EXPECT_EQ(GetActiveWindow(), main_window);
    EXPECT_TRUE(IsWindow(main_window));
}

TEST_F(MessageOrder, OwnedWindowsAreDestroyedWithTheirOwner) {
    HWND popup = CreateWindowExA(0, "Recorder", "Owned", WS_POPUP, 0, 0, 10, 10, main_window, nullptr,
                                 nullptr, nullptr);
    // WS_CHILD makes main_window the parent, where WS_POPUP above makes it the owner; the two
    // links are separate, and destruction has to follow both.
    HWND child = CreateWindowExA(0, "Recorder", "Child", WS_CHILD, 0, 0, 10, 10, main_window, nullptr,
                                 nullptr, nullptr);
    journal.clear();
    DestroyWindow(main_window);
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_FALSE(IsWindow(child));
    // Owned window first, then the window, then its child.
    EXPECT_EQ(journal, (std::vector<std::string>{"destroy", "destroy", "destroy"}));
}

} // namespace

namespace {

// Runs `post` on a thread of its own, to its end.
void post_from_another_thread(const std::function<void()>& post) {
    // The thread keeps its own copy of the function. The join blocks the window's thread until the
    // posts are done, so PostMessageA must return without waiting for that thread to handle
    // anything.
    std::thread poster(post);
    poster.join();
}

} // namespace

TEST_F(MessageOrder, MessagesPostedByAnotherThreadArriveInOrderOnTheWindowsThread) {
    ShowWindow(main_window, SW_SHOWNORMAL);
    UpdateWindow(main_window);
    journal.clear();
    win32_layer::headless::call([] {
        post_from_another_thread([] {
            for (WPARAM i = 1; i <= 3; ++i) {
                EXPECT_TRUE(PostMessageA(main_window, WM_APP, i, 0));
            }
        });
        // Nothing reaches the window until its thread looks for messages.
        EXPECT_TRUE(journal.empty());
        // Posted after the join, so it stands behind the three messages of the other thread.
        PostMessageA(main_window, WM_USER, 0, 0);
    });
    win32_layer::headless::call([] { DestroyWindow(main_window); });
    EXPECT_EQ(run_loop(), 7);
    EXPECT_EQ(journal, (std::vector<std::string>{"app 1", "app 2", "app 3", "user", "destroy"}));
}

TEST_F(MessageOrder, MessageFromAnotherThreadForAWindowDestroyedMeanwhileIsDropped) {
    HWND second = CreateWindowExA(0, "Recorder", "Second", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(second, nullptr);
    journal.clear();
    win32_layer::headless::call([second] {
        // The join inside guarantees that the message is posted while the window still exists, so
        // it is the destruction that has to remove it. The handle is captured by value, being a
        // local of the test.
        post_from_another_thread([second] { PostMessageA(second, WM_APP, 9, 0); });
        journal.clear();
        DestroyWindow(second); // its destruction ends the loop
    });
    EXPECT_EQ(run_loop(), 7);
    // The posted message would have come before the quit request.
    EXPECT_EQ(journal, (std::vector<std::string>{"destroy"}));
}
