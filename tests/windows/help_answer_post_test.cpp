// The help's answers reach the window as the program wires them on Windows:
// the solver's thread posts a message to the window (PostMessageA from
// another thread), whose thread wakes in its message loop and takes the
// answers. One message per answer, none once the worker is idle.
#include "help_worker.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

constexpr UINT answer_message = WM_APP + 1;

// A message-only window of the calling thread: no display needed.
class MessageWindow {
  public:
    MessageWindow()
        : handle(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {}
    ~MessageWindow() { DestroyWindow(handle); }
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;
    const HWND handle;
};

// Waits in the thread's message loop, as the game's window does, for a
// message posted to `window`: the message, or 0 when none came within
// `limit_ms`.
UINT next_posted_message(HWND window, DWORD limit_ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        if (PeekMessageA(&message, window, 0, 0, PM_REMOVE)) {
            return message.message;
        }
        const DWORD waited = GetTickCount() - start;
        if (waited >= limit_ms) {
            return 0;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, limit_ms - waited, QS_POSTMESSAGE);
    }
}

HelpRequest analysis_of(const char* moves) {
    SolverRules rules;
    rules.width = 4;
    rules.height = 4;
    SolverPosition position(rules);
    parse_moves(rules, moves, &position);
    return HelpRequest{HelpQuestion::analysis, position, 0, 5000};
}

TEST(HelpAnswerPost, EachAnswerWakesTheWindowsThreadWhichFindsItWaiting) {
    MessageWindow window;
    ASSERT_NE(window.handle, nullptr);
    std::atomic<DWORD> posting_thread{0};
    HelpWorker worker(
        [&] {
            posting_thread = GetCurrentThreadId();
            PostMessageA(window.handle, answer_message, 0, 0);
        },
        std::size_t{1} << 20);

    const std::vector<HelpRequest> questions = {analysis_of("1"), analysis_of("12"), analysis_of("123")};
    worker.ask(questions);
    std::vector<HelpAnswer> taken;
    for (std::size_t woken = 1; woken <= questions.size(); ++woken) {
        SCOPED_TRACE(woken);
        ASSERT_EQ(next_posted_message(window.handle, 20000), answer_message);
        for (HelpAnswer& answer : worker.take_answers()) {
            taken.push_back(std::move(answer));
        }
        EXPECT_GE(taken.size(), woken) << "woken before the answer was there";
    }
    worker.wait_until_idle();
    EXPECT_EQ(next_posted_message(window.handle, 0), 0u) << "more messages than answers";
    EXPECT_EQ(taken.size(), questions.size());
    EXPECT_NE(posting_thread.load(), GetCurrentThreadId());
}

} // namespace
