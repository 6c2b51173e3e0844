#include "help_worker.h"

#include "help_texts.h"
#include "hint_judgement.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <new>
#include <system_error>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#elif defined(_WIN32)
#include <processthreadsapi.h>
#endif

namespace {

// The help yields to the game: its threads run at a lower priority, so that
// the window and the computer's answer never wait for it.
void lower_this_threads_priority() {
#if defined(__linux__)
    constexpr int help_niceness = 10;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), help_niceness);
#elif defined(_WIN32)
    constexpr int below_normal = -1; // THREAD_PRIORITY_BELOW_NORMAL
    SetThreadPriority(GetCurrentThread(), below_normal);
#endif
}

// The share of a hint's time the solver may spend; when it proves too little,
// the look-ahead has the rest.
constexpr std::int64_t hint_solver_percent = 75;

bool all_proven(const std::vector<std::optional<SolvedValue>>& values) {
    return std::all_of(values.begin(), values.end(), [](const auto& v) { return !v || v->proven; });
}

// The solver shares each question out between two threads (the two cores of
// a modest machine).
constexpr int help_threads = 2;

bool same_rules(const SolverRules& a, const SolverRules& b) {
    return a.width == b.width && a.height == b.height && a.line_length[0] == b.line_length[0] &&
           a.line_length[1] == b.line_length[1] && a.ceiling == b.ceiling;
}

} // namespace

HelpWorker::HelpWorker(std::function<void()> answer_ready, std::size_t table_bytes,
                       QuestionTaken question_taken)
    : answer_ready_(std::move(answer_ready)), table_bytes_(table_bytes),
      question_taken_(std::move(question_taken)) {}

HelpWorker::~HelpWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
        pending_.clear();
        stop_.store(true);
    }
    changed_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void HelpWorker::ask(std::vector<HelpRequest> requests) {
    bool answered_here = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++ticket_;
        stop_.store(true);
        answers_.clear();
        if (!thread_.joinable() && !requests.empty()) {
            try {
                thread_ = std::thread([this] { run(); });
            } catch (const std::system_error&) {
                // No thread to be had: the help is unavailable this time.
                HelpAnswer failed(requests.front());
                failed.failure = HelpFailure::other;
                answers_.push_back(std::move(failed));
                requests.clear();
                answered_here = true;
            }
        }
        pending_ = std::move(requests);
    }
    changed_.notify_all();
    if (answered_here) {
        answer_ready_();
    }
}

void HelpWorker::stop() {
    ask({});
}

std::vector<HelpAnswer> HelpWorker::take_answers() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<HelpAnswer> taken;
    taken.swap(answers_);
    return taken;
}

bool HelpWorker::idle() {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.empty() && !busy_;
}

void HelpWorker::wait_until_idle() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return pending_.empty() && !busy_; });
}

HelpAnswer HelpWorker::answer(std::unique_ptr<Solver>& solver, HelpRequest request) {
    const auto taken = std::chrono::steady_clock::now();
    HelpAnswer a(request);
    try {
        if (question_taken_) {
            question_taken_(request);
        }
        const bool hint = request.question == HelpQuestion::hint;
        SolverBudget budget{request.time_ms, request.solver_nodes, &stop_};
        if (hint && request.time_ms > 0) {
            budget.time_ms = std::max<std::int64_t>(request.time_ms * hint_solver_percent / 100, 1);
        }
        if (!solver || !same_rules(solver->rules(), request.position.rules())) {
            solver.reset();
            solver = std::make_unique<Solver>(request.position.rules(), table_bytes_, help_threads);
            solver->set_thread_start(lower_this_threads_priority);
        }
        if (request.question == HelpQuestion::review_step) {
            a.value = solver->solve(request.position, budget);
            return a;
        }
        a.columns = solver->analyse(request.position, budget);
        // A stopped question's answer is dropped: nothing more is worked out.
        if (stop_.load()) {
            return a;
        }
        std::vector<int> look_ahead_scores;
        if (hint && !all_proven(a.columns)) {
            LookAheadLimits limits{&stop_, std::nullopt, request.look_ahead_position};
            if (request.time_ms > 0) {
                limits.deadline = taken + std::chrono::milliseconds(request.time_ms);
            }
            look_ahead_scores = look_ahead(request.position, limits).scores;
            if (stop_.load()) {
                return a;
            }
        }
        const int best = hint ? judged_column(a.columns, look_ahead_scores, open_board(request.position))
                              : advised_column(a.columns);
        a.advised_column = best;
        if (best >= 0) {
            a.value = *a.columns[static_cast<std::size_t>(best)];
        }
        return a;
    } catch (const std::bad_alloc&) {
        a = HelpAnswer(request);
        a.failure = HelpFailure::out_of_memory;
    } catch (...) {
        a = HelpAnswer(request);
        a.failure = HelpFailure::other;
    }
    // Whatever the solver held is given back; the next question makes it anew.
    solver.reset();
    return a;
}

void HelpWorker::run() {
    lower_this_threads_priority();
    std::unique_ptr<Solver> solver;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return closing_ || !pending_.empty(); });
        if (closing_) {
            return;
        }
        const HelpRequest request = pending_.front();
        pending_.erase(pending_.begin());
        const std::uint64_t ticket = ticket_;
        stop_.store(false);
        busy_ = true;
        lock.unlock();

        HelpAnswer found = answer(solver, request);

        lock.lock();
        // A question asked meanwhile makes this answer useless.
        if (ticket == ticket_ && !closing_) {
            // The questions asked with a failed one would fail alike.
            if (found.failure != HelpFailure::none) {
                pending_.clear();
            }
            answers_.push_back(std::move(found));
            lock.unlock();
            answer_ready_();
            lock.lock();
        }
        // Idle only once the window has been told.
        busy_ = false;
        changed_.notify_all();
    }
}
