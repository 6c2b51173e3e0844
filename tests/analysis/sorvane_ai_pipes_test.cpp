// sorvane-ai as another program drives it, through pipes: the solve mode's
// answer to a line (or its message) arrives before the next line is written,
// and --help tells every mode and option.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The longest wait for an answer: a solve of a few milliseconds on a machine
// far slower than any the tests run on.
constexpr std::chrono::seconds answer_wait{30};

// The program running with its three standard streams on pipes of ours.
class Tool {
  public:
    explicit Tool(const std::vector<std::string>& args) {
        int in[2];
        int out[2];
        int err[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) {
            return;
        }
        ::signal(SIGPIPE, SIG_IGN);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
                ::close(fd);
            }
            std::vector<char*> argv{const_cast<char*>(SORVANE_AI_PROGRAM)};
            for (const std::string& arg : args) {
                argv.push_back(const_cast<char*>(arg.c_str()));
            }
            argv.push_back(nullptr);
            ::execv(SORVANE_AI_PROGRAM, argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
    }
    ~Tool() {
        close_input();
        if (pid_ > 0 && status_ < 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (int fd : {out_, err_}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    bool started() const { return pid_ > 0; }

    void write_line(const std::string& line) {
        const std::string text = line + "\n";
        ASSERT_EQ(::write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void close_input() {
        if (in_ >= 0) {
            ::close(in_);
            in_ = -1;
        }
    }

    // The next whole line of standard output (or error), without its line
    // end; nothing when none came within the wait or the stream ended.
    std::optional<std::string> answer() { return next_line(out_, out_text_); }
    std::optional<std::string> message() { return next_line(err_, err_text_); }

    // Everything the program writes on standard output until it ends, and its
    // exit status (-1 when it did not end in time).
    std::string rest_of_output(int& status) {
        std::string all = out_text_;
        out_text_.clear();
        char buffer[4096];
        for (ssize_t n; wait_readable(out_) && (n = ::read(out_, buffer, sizeof buffer)) > 0;) {
            all.append(buffer, static_cast<std::size_t>(n));
        }
        int raw = 0;
        status = ::waitpid(pid_, &raw, 0) == pid_ && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        status_ = status;
        return all;
    }

  private:
    static bool wait_readable(int fd) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, static_cast<int>(std::chrono::milliseconds(answer_wait).count())) == 1;
    }
    static std::optional<std::string> next_line(int fd, std::string& text) {
        while (text.find('\n') == std::string::npos) {
            if (!wait_readable(fd)) {
                return std::nullopt;
            }
            char buffer[4096];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) {
                return std::nullopt;
            }
            text.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t end = text.find('\n');
        std::string line = text.substr(0, end);
        text.erase(0, end + 1);
        return line;
    }

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int err_ = -1;
    int status_ = -1;
    std::string out_text_;
    std::string err_text_;
};

// Each line is written only once the answer to the one before it has come
// back: a program that waits for it before going on would otherwise hang.
TEST(SolveThroughPipes, EachAnswerComesBeforeTheNextLineIsWritten) {
    struct Exchange {
        const char* line;
        const char* answer;  // on standard output, or
        const char* message; // on standard error
    };
    // 5 x 4, lines of 4: small enough that each answer takes milliseconds.
    const Exchange exchanges[] = {
        {"", " 0", nullptr},
        {"3", "3 0", nullptr},
        {"3x", nullptr, "sorvane-ai: line 3: character 2, 'x', is not a column"},
        {"33", "33 0", nullptr},
    };
    for (const bool analyse : {false, true}) {
        SCOPED_TRACE(analyse ? "--analyse" : "the score");
        std::vector<std::string> args{"solve", "--width", "5", "--height", "4"};
        if (analyse) {
            args.push_back("--analyse");
        }
        Tool tool(args);
        ASSERT_TRUE(tool.started());
        for (const Exchange& e : exchanges) {
            SCOPED_TRACE(e.line);
            tool.write_line(e.line);
            if (e.message != nullptr) {
                const std::optional<std::string> message = tool.message();
                ASSERT_TRUE(message.has_value()) << "no message before the next line";
                EXPECT_EQ(message->rfind(e.message, 0), 0u) << *message;
                continue;
            }
            const std::optional<std::string> answer = tool.answer();
            ASSERT_TRUE(answer.has_value()) << "no answer before the next line";
            if (analyse) {
                // The line, then one field for each of the five columns.
                EXPECT_EQ(answer->rfind(std::string(e.line) + " ", 0), 0u) << *answer;
                EXPECT_EQ(std::count(answer->begin(), answer->end(), ' '), 5) << *answer;
            } else {
                EXPECT_EQ(*answer, e.answer);
            }
        }
        tool.close_input();
        int status = -1;
        EXPECT_EQ(tool.rest_of_output(status), "");
        EXPECT_EQ(status, 1) << "a line was refused";
    }
}

// Both ways of asking print the same usage, which names every mode and
// option, and end with status 0 before reading any input.
TEST(SorvaneAiHelp, EveryModeAndOptionIsTold) {
    const char* const told[] = {"sorvane-ai solve", "engine",     "board",     "--literal",
                                "--threads",        "--time",     "--width",   "--height",
                                "--lines",          "--ceiling",  "--analyse", "--budget-ms",
                                "--budget-nodes",   "--table-mb", "--help"};
    std::string first;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"solve", "--help"},
          std::vector<std::string>{"--literal", "--help"}}) {
        SCOPED_TRACE(args.back() + " after " + args.front());
        Tool tool(args);
        ASSERT_TRUE(tool.started());
        int status = -1;
        const std::string usage = tool.rest_of_output(status);
        EXPECT_EQ(status, 0);
        for (const char* word : told) {
            EXPECT_NE(usage.find(word), std::string::npos) << word << " is not told";
        }
        if (first.empty()) {
            first = usage;
        }
        EXPECT_EQ(usage, first);
    }
}

} // namespace
