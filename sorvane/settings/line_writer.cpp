#include "line_writer.h"

#include "pending_lines.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>

namespace {

struct Entry {
    std::string path;
    std::string line;
};

// The lines of the queue's first entries that go to the first one's file.
std::vector<std::string> first_batch(const std::deque<Entry>& queue, std::string& path) {
    path = queue.front().path;
    std::vector<std::string> lines;
    for (const Entry& e : queue) {
        if (e.path != path) {
            break;
        }
        lines.push_back(e.line);
    }
    return lines;
}

} // namespace

struct LineWriter::State {
    explicit State(LineFileRules r) : rules(std::move(r)) {}
    const LineFileRules rules;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<Entry> queue;
    std::size_t being_written = 0; // the queue's first entries, under way
    bool finishing = false;
    bool working = false; // a worker thread runs
    std::uint64_t busy_tries = 0;
};

void LineWriter::work(const std::shared_ptr<State>& s) {
    std::unique_lock<std::mutex> lock(s->mutex);
    while (true) {
        if (s->queue.empty()) {
            if (s->finishing) {
                break;
            }
            s->changed.wait(lock, [&] { return !s->queue.empty() || s->finishing; });
            continue;
        }
        std::string path;
        const std::vector<std::string> lines = first_batch(s->queue, path);
        s->being_written = lines.size();
        const bool last_try = s->finishing;
        lock.unlock();
        // The lines earlier runs left pending go first; they are taken from
        // their files under the file's lock, and put back if they cannot be
        // written.
        std::vector<std::string> taken;
        const LineAppend result =
            append_lines(path, lines, s->rules.tail_bytes, s->rules.kept, s->rules.try_wait, [&] {
                taken = take_pending_lines(path, s->rules.tail_bytes);
                return taken;
            });
        if (result == LineAppend::failed && !taken.empty()) {
            keep_pending_lines(path, taken);
        }
        lock.lock();
        s->being_written = 0;
        if (result != LineAppend::busy) {
            s->queue.erase(s->queue.begin(), s->queue.begin() + static_cast<std::ptrdiff_t>(lines.size()));
            s->changed.notify_all();
            continue;
        }
        ++s->busy_tries;
        for (auto line = taken.rbegin(); line != taken.rend(); ++line) {
            s->queue.push_front({path, *line});
        }
        s->changed.notify_all();
        if (last_try) {
            // Another run still holds the file: every line still waiting is
            // kept for the next run, each file's in a pending file of its own.
            std::deque<Entry> left;
            left.swap(s->queue);
            lock.unlock();
            while (!left.empty()) {
                std::string left_path;
                const std::vector<std::string> kept = first_batch(left, left_path);
                keep_pending_lines(left_path, kept);
                left.erase(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(kept.size()));
            }
            lock.lock();
        }
    }
    s->working = false;
    s->changed.notify_all();
}

std::thread LineWriter::start_thread(std::function<void()> work) {
    return std::thread(std::move(work));
}

LineWriter::LineWriter(LineFileRules rules, ThreadStart start)
    : state_(std::make_shared<State>(std::move(rules))), start_(std::move(start)) {}

LineWriter::~LineWriter() {
    {
        const std::lock_guard<std::mutex> lock(state_->mutex);
        state_->finishing = true;
    }
    state_->changed.notify_all();
    if (worker_.joinable()) {
        worker_.detach();
    }
}

void LineWriter::add(const std::string& path, const std::string& line) {
    bool without_thread = false;
    {
        const std::lock_guard<std::mutex> lock(state_->mutex);
        state_->queue.push_back({path, line});
        if (!state_->working) {
            // The worker of an earlier run that was not waited for to its end
            // has ended by now.
            if (worker_.joinable()) {
                worker_.join();
            }
            state_->working = true;
            state_->finishing = false;
            try {
                worker_ = start_([state = state_] { work(state); });
            } catch (const std::system_error&) {
                without_thread = true;
            }
        }
        state_->changed.notify_all();
    }
    if (without_thread) {
        // The lines get their last try here and now: those another run keeps
        // out go to a pending file, as at the end of a run.
        {
            const std::lock_guard<std::mutex> lock(state_->mutex);
            state_->finishing = true;
        }
        work(state_);
        const std::lock_guard<std::mutex> lock(state_->mutex);
        state_->finishing = false;
    }
}

LineWriter::Unwritten LineWriter::unwritten(const std::string& path) const {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    Unwritten found;
    for (std::size_t i = 0; i < state_->queue.size(); ++i) {
        const Entry& e = state_->queue[i];
        if (e.path == path) {
            found.lines.push_back(e.line);
            if (i < state_->being_written) {
                ++found.being_written;
            }
        }
    }
    return found;
}

std::uint64_t LineWriter::busy_tries() const {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->busy_tries;
}

bool LineWriter::finish(std::chrono::milliseconds bound) {
    std::unique_lock<std::mutex> lock(state_->mutex);
    state_->finishing = true;
    state_->changed.notify_all();
    const bool ended = state_->changed.wait_for(lock, bound, [&] { return !state_->working; });
    const bool none_left = state_->queue.empty();
    lock.unlock();
    if (ended && worker_.joinable()) {
        worker_.join();
    }
    return ended && none_left;
}

bool LineWriter::wait_until_written(std::chrono::milliseconds bound) {
    std::unique_lock<std::mutex> lock(state_->mutex);
    return state_->changed.wait_for(lock, bound, [&] { return state_->queue.empty(); });
}
