#pragma once
// Where the help's thread takes its questions, for tests: each question taken
// is noted, and while the gate is shut the thread waits there, so that a test
// knows whether a question had started.
#include "help_worker.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace test_support {

class QuestionGate {
  public:
    HelpWorker::QuestionTaken hook() {
        return [this](HelpRequest& request) {
            std::unique_lock<std::mutex> lock(mutex_);
            taken_.push_back(request.position.tokens());
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
        };
    }
    void shut() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = false;
    }
    void open() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    void wait_until_taken(std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this, count] { return taken_.size() >= count; });
    }
    // The token counts of the positions taken, in order.
    std::vector<int> taken() {
        std::lock_guard<std::mutex> lock(mutex_);
        return taken_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> taken_;
    bool open_ = true;
};

} // namespace test_support
