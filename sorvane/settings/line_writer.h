#pragma once
// Lines added to line files (line_file.h) by a thread of their own, in the
// order they were given, so that the thread that gives them (the window's)
// never waits for the file, nor for another run that holds its lock.
//
// - A line waits in memory until it is in the file. While another run holds
//   the file's lock, the writer tries again and again, each try waiting a
//   moment for the lock, as long as the run goes on: a run that holds the
//   file for a long time delays the lines, and loses none.
// - A file that cannot be written at all (a folder at its name, no right to
//   write it, the disk full) loses the lines given for it, as it always did:
//   the game goes on without its record.
// - At the end of the run, finish() gives the writer one last try; the lines
//   that another run still keeps from the file then go to a pending file
//   beside it (pending_lines.h), which the next run that writes the file adds
//   first.
#include "line_file.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct LineFileRules {
    std::size_t tail_bytes = 0; // as for append_lines
    LinesKeptWhenCut kept;
    // How long one try waits for another run's lock.
    std::chrono::milliseconds try_wait{100};
};

class LineWriter {
  public:
    // How the writer's thread is started; it throws std::system_error where
    // no thread can be had (a page without threads): the lines then get
    // their last try at once, on the thread that gives them.
    using ThreadStart = std::function<std::thread(std::function<void()>)>;
    static std::thread start_thread(std::function<void()> work);

    explicit LineWriter(LineFileRules rules, ThreadStart start = start_thread);
    // The end of the run, if finish() was not called: a last try, not waited for.
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Adds `line` (without its line end) to the file at `path`, after every
    // line given before it. Never waits for a file.
    void add(const std::string& path, const std::string& line);

    // The lines of `path` not known to be in the file yet, oldest first: the
    // first `being_written` of them may be in the file already.
    struct Unwritten {
        std::vector<std::string> lines;
        std::size_t being_written = 0;
    };
    Unwritten unwritten(const std::string& path) const;

    // The tries that found the file's lock held by another run, since the
    // writer was made.
    std::uint64_t busy_tries() const;

    // The end of the run: a last try for the lines still waiting, then those
    // that another run's lock keeps out go to a pending file. Waits at most
    // `bound` for it (the writer goes on with it afterwards, as long as the
    // process lives). True when every line is in the file or a pending file.
    bool finish(std::chrono::milliseconds bound);

    // Waits at most `bound` for every line given so far to be in its file (or
    // lost with a file that cannot be written). True when none is left.
    bool wait_until_written(std::chrono::milliseconds bound);

  private:
    struct State;
    static void work(const std::shared_ptr<State>& state);
    std::shared_ptr<State> state_;
    ThreadStart start_;
    std::thread worker_;
};
