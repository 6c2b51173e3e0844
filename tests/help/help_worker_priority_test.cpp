// The solver's thread yields to the window's: it runs at a lower priority
// than the thread that asks, on each system by its own means.
#include "help_worker.h"

#include <gtest/gtest.h>

#include <atomic>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// Higher is more urgent, on both systems.
int this_threads_urgency() {
#ifdef _WIN32
    return GetThreadPriority(GetCurrentThread());
#else
    return -getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
#endif
}

TEST(HelpWorkerPriority, TheSolversThreadRunsBelowTheAskingThread) {
#ifndef _WIN32
    if (this_threads_urgency() <= -10) {
        GTEST_SKIP() << "the tests already run at the solver's niceness or lower";
    }
#endif
    std::atomic<int> worker_urgency{0};
    HelpWorker worker([&] { worker_urgency = this_threads_urgency(); }, std::size_t{1} << 20);
    SolverRules rules;
    rules.width = 4;
    rules.height = 4;
    worker.ask({HelpRequest{HelpQuestion::analysis, SolverPosition(rules), 0, 1000}});
    worker.wait_until_idle();
    EXPECT_LT(worker_urgency.load(), this_threads_urgency());
}

} // namespace
