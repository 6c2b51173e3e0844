/*
 * Runs one program per call and gathers what it writes. The input is first put into a temporary
 * file and the output channel opened, then a forked child takes both as its standard streams and
 * becomes the program. The parent reads the output until it ends and only then collects the exit
 * status. A system call that fails in the parent raises an exception naming the step.
 */
#include "program_runner.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(what);
    }
}

// A file holding the input, rewound, so the program reads it at its own pace.
int input_file(const std::string& input) {
    std::FILE* file = std::tmpfile();
    check(file != nullptr, "tmpfile");
    check(std::fwrite(input.data(), 1, input.size(), file) == input.size(), "fwrite");
    check(std::fflush(file) == 0, "fflush");
    // The duplicate keeps the unnamed file alive after fclose. It shares the file's offset, which
    // stands at the end after writing, so without the rewind the program would meet end of input
    // at once.
    const int descriptor = dup(fileno(file));
    std::fclose(file);
    check(descriptor >= 0 && lseek(descriptor, 0, SEEK_SET) == 0, "input file");
    return descriptor;
}

// Opens a pseudo-terminal in raw mode, so line breaks come through unchanged.
void open_terminal(int& reading_end, int& writing_end) {
    reading_end = posix_openpt(O_RDWR | O_NOCTTY);
    check(reading_end >= 0 && grantpt(reading_end) == 0 && unlockpt(reading_end) == 0, "posix_openpt");
    const char* name = ptsname(reading_end);
    check(name != nullptr, "ptsname");
    writing_end = open(name, O_RDWR | O_NOCTTY);
    check(writing_end >= 0, "open terminal");
    termios settings{};
    check(tcgetattr(writing_end, &settings) == 0, "tcgetattr");
    cfmakeraw(&settings);
    check(tcsetattr(writing_end, TCSANOW, &settings) == 0, "tcsetattr");
}

} // namespace

ProgramRun run_program(const std::string& path, const std::string& input_text, const std::string& seed,
                       OutputTo output_to) {
    const int input = input_file(input_text);
    int reading_end = -1;
    int writing_end = -1;
    if (output_to == OutputTo::terminal) {
        open_terminal(reading_end, writing_end);
    } else {
        int ends[2];
        check(pipe(ends) == 0, "pipe");
        reading_end = ends[0];
        writing_end = ends[1];
    }

    const pid_t child = fork();
    check(child >= 0, "fork");
    if (child == 0) {
        dup2(input, STDIN_FILENO);
        dup2(writing_end, STDOUT_FILENO);
        close(input);
        close(writing_end);
        close(reading_end);
        if (!seed.empty()) {
            setenv("GUESSCODE2_TEST_SEED", seed.c_str(), 1);
        }
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. Leaving by _exit keeps the child from flushing stdio
        // buffers copied from the parent or running its exit handlers.
        _exit(127);
    }
    close(input);
    // The parent must give up its own writing end, or the read loop would never see the end of the
    // output.
    close(writing_end);

    ProgramRun run;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(reading_end, buffer, sizeof buffer);
        if (count > 0) {
            run.output.append(buffer, static_cast<std::size_t>(count));
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            // End of the pipe, or EIO once the terminal's last writer is gone.
            break;
        }
    }
    close(reading_end);

    int status = 0;
    // Waiting comes after reading: a program with more output than the pipe holds would block on
    // writing and never exit.
    check(waitpid(child, &status, 0) == child, "waitpid");
    // An exit with 1 gives 1; an end by signal 11 gives -11.
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return run;
}
