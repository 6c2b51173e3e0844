// run_program() on Windows: standard input from a file, standard output
// through a pipe, the seed in the environment the program inherits. There is
// no pseudo-terminal: only OutputTo::pipe is run.
//
// The C library writes each line feed of a console program as CR LF on
// Windows; the pairs are turned back into line feeds, so that the expected
// transcripts are those of every system.
#include "program_runner.h"

#include <windows.h>

#include <fstream>
#include <stdexcept>

namespace {

constexpr const char* seed_variable = "GUESSCODE2_TEST_SEED";

void check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(what);
    }
}

// A file holding the input, so the program reads it at its own pace.
std::string input_file(const std::string& input) {
    char folder[MAX_PATH];
    char name[MAX_PATH];
    check(GetTempPathA(MAX_PATH, folder) != 0 && GetTempFileNameA(folder, "gc", 0, name) != 0, "input file");
    std::ofstream(name, std::ios::binary) << input;
    return name;
}

std::string without_carriage_returns_before_line_feeds(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            result += text[i];
        }
    }
    return result;
}

} // namespace

ProgramRun run_program(const std::string& path, const std::string& input_text, const std::string& seed,
                       OutputTo output_to) {
    check(output_to == OutputTo::pipe, "no pseudo-terminal on Windows");
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const std::string input_name = input_file(input_text);
    HANDLE input = CreateFileA(input_name.c_str(), GENERIC_READ, FILE_SHARE_READ, &inherited, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    check(input != INVALID_HANDLE_VALUE, "open input file");
    HANDLE reading_end = nullptr;
    HANDLE writing_end = nullptr;
    check(CreatePipe(&reading_end, &writing_end, &inherited, 0) &&
              SetHandleInformation(reading_end, HANDLE_FLAG_INHERIT, 0),
          "pipe");

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = writing_end;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    SetEnvironmentVariableA(seed_variable, seed.empty() ? nullptr : seed.c_str());
    std::string command = "\"" + path + "\"";
    PROCESS_INFORMATION child{};
    const bool started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &startup, &child);
    SetEnvironmentVariableA(seed_variable, nullptr);
    CloseHandle(writing_end);
    CloseHandle(input);
    check(started, "CreateProcess");

    ProgramRun run;
    char buffer[4096];
    DWORD count = 0;
    while (ReadFile(reading_end, buffer, sizeof buffer, &count, nullptr) && count > 0) {
        run.output.append(buffer, count);
    }
    CloseHandle(reading_end);
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(child.hProcess, &status);
    CloseHandle(child.hProcess);
    CloseHandle(child.hThread);
    DeleteFileA(input_name.c_str());
    run.output = without_carriage_returns_before_line_feeds(run.output);
    run.exit_status = static_cast<int>(status);
    return run;
}
