#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tarnwick {

// The thread the window posts its hint commands to, so that no reading or search runs on
// the window's own thread. Jobs run one after another; each answers true or false, and the
// window takes the answers when it next polls. A job posted while one of the same kind
// still waits replaces it: a command pressed twice runs once.
class HintThread {
  public:
    struct Finished {
        int kind = 0;
        bool ok = false;
        std::string fault;  // what went wrong when the job threw
    };

    HintThread();
    // Drops the waiting jobs and waits for the running one.
    ~HintThread();
    HintThread(const HintThread&) = delete;
    HintThread& operator=(const HintThread&) = delete;

    void Post(int kind, std::function<bool()> job);
    // The answers of the jobs finished since the last call, in the order they finished.
    std::vector<Finished> TakeFinished();
    // No job waits or runs.
    bool Idle() const;
    // Whether a job of `kind` waits or runs.
    bool Busy(int kind) const;

  private:
    void Run();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<int, std::function<bool()>>> waiting;
    std::vector<Finished> finished;
    int runningKind = 0;
    bool running = false;
    bool ending = false;
    std::thread thread;  // last: it starts when everything above exists
};

}  // namespace tarnwick
