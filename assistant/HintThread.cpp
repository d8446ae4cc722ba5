/*
 * Runs posted jobs one at a time on a thread of its own and keeps their answers until they are
 * collected. Post fills the queue, Run empties it and TakeFinished hands over the results, all
 * under one mutex that is released while a job runs.
 */
#include "assistant/HintThread.h"

#include <algorithm>
#include <exception>

namespace tarnwick {

HintThread::HintThread() : thread([this] { Run(); }) {}

HintThread::~HintThread() {
    {
        std::lock_guard lock(mutex);
        ending = true;
        waiting.clear();
    }
    wake.notify_all();
    thread.join();
}

void HintThread::Post(int kind, std::function<bool()> job) {
    {
        std::lock_guard lock(mutex);
        // A replacement keeps its place in the queue: with kinds 1 and 2 waiting, a new job of
        // kind 1 still runs first. A running job has left the queue and is not replaced.
        const auto same = std::find_if(waiting.begin(), waiting.end(),
                                       [kind](const auto& entry) { return entry.first == kind; });
        if (same != waiting.end()) {
            same->second = std::move(job);
        } else {
            waiting.emplace_back(kind, std::move(job));
        }
    }
    wake.notify_all();
}

std::vector<HintThread::Finished> HintThread::TakeFinished() {
    std::lock_guard lock(mutex);
    return std::exchange(finished, {});
}

bool HintThread::Idle() const {
    std::lock_guard lock(mutex);
    return waiting.empty() && !running;
}

bool HintThread::Busy(int kind) const {
    std::lock_guard lock(mutex);
    return (running && runningKind == kind) ||
           std::any_of(waiting.begin(), waiting.end(),
                       [kind](const auto& entry) { return entry.first == kind; });
}

void HintThread::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return ending || !waiting.empty(); });
        if (ending) {
            return;
        }
        auto [kind, job] = std::move(waiting.front());
        waiting.pop_front();
        // Set before the lock is released, so Idle never sees a taken job as neither waiting nor
        // running.
        running = true;
        runningKind = kind;
        lock.unlock();
        Finished answer;
        answer.kind = kind;
        // An exception leaving the thread's function would end the program.
        try {
            answer.ok = job();
        } catch (const std::exception& fault) {
            answer.fault = fault.what();
        } catch (...) {
            answer.fault = "unknown fault";
        }
        lock.lock();
        running = false;
        finished.push_back(std::move(answer));
    }
}

}  // namespace tarnwick
