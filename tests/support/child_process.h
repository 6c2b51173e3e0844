#pragma once
// A piece of a test run in a child process with a bound on its time (and,
// outside the sanitizer builds, on its memory): a call that waits for ever or
// reads without bound fails the test instead of hanging it or exhausting the
// machine.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool address_sanitizer = true;
#else
constexpr bool address_sanitizer = false;
#endif
#else
constexpr bool address_sanitizer = false;
#endif

// Runs `body` in a child process and gives its exit status, or -1 when it was
// ended by a signal or had not ended after `limit` (it is then killed): a load
// that waits for ever fails the test instead of hanging it. Outside the
// sanitizer builds the child's memory is held to 1 GiB, so that reading
// without bound fails there instead of exhausting the machine's.
inline int run_in_child(const std::function<int()>& body,
                        std::chrono::seconds limit = std::chrono::seconds(20)) {
    const pid_t child = ::fork();
    if (child < 0) {
        return -2;
    }
    if (child == 0) {
        if (!address_sanitizer) {
            const rlimit memory{rlim_t{1} << 30, rlim_t{1} << 30};
            ::setrlimit(RLIMIT_AS, &memory);
        }
        int code = 100;
        try {
            code = body();
        } catch (...) {
            code = 101;
        }
        std::_Exit(code);
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace test_support
