#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>

#include "assistant/Board.h"

namespace tarnwick {

namespace {
// The board whose worker is the calling thread, and that run's stop; none on every other
// thread. Plain pointers: a thread_local with a destructor is run at thread exit by the
// Windows toolchain's runtime after its storage is gone, which corrupts the heap.
thread_local const Board* workerBoard = nullptr;
thread_local const std::stop_token* workerStop = nullptr;
}  // namespace

Board::~Board() {
    EndWorker();
}

void Board::StartWorker() {
    if (lastGameWindow != NoWindow && desktop.IsWindow(lastGameWindow)) {
        desktop.BringToFront(lastGameWindow);
    }
    std::lock_guard lock(workerMutex);
    // A worker stays until it is stopped, also one that ended by a fault.
    if (worker && !worker->stopped) {
        return;
    }
    // One that was stopped but is still finishing ends by itself, acting on nothing; the
    // new one does not wait for it.
    if (worker) {
        finishing.push_back(std::move(worker));
    }
    {
        const auto locked = State();
        locked->tracker.ForgetGameOver();
        locked->workerFault.clear();
    }
    worker = std::make_unique<WorkerRun>();
    WorkerRun& run = *worker;
    run.thread = std::thread([this, &run] { WorkerThreadProc(run); });
}

void Board::StopWorker(bool resetCounters) {
    std::unique_lock lock(workerMutex);
    if (worker) {
        worker->stopped = true;
        worker->stop.Signal();
        WorkerRun& run = *worker;
        const bool ended = workerEndedSignal.wait_for(lock, std::chrono::milliseconds(StopWaitMs),
                                                      [&run] { return run.ended; });
        if (ended) {
            std::unique_ptr<WorkerRun> done = std::move(worker);
            lock.unlock();
            done->thread.join();
            lock.lock();
        }
    }
    JoinFinishedRuns();
    lock.unlock();
    if (resetCounters) {
        ResetCounters();
    }
}

bool Board::WorkerRunning() const {
    std::lock_guard lock(workerMutex);
    return worker && !worker->ended;
}

void Board::JoinFinishedRuns() {
    for (auto it = finishing.begin(); it != finishing.end();) {
        if ((*it)->ended) {
            (*it)->thread.join();
            it = finishing.erase(it);
        } else {
            ++it;
        }
    }
}

void Board::EndWorker() {
    std::vector<std::unique_ptr<WorkerRun>> runs;
    {
        std::lock_guard lock(workerMutex);
        runs = std::move(finishing);
        if (worker) {
            runs.push_back(std::move(worker));
        }
        for (auto& run : runs) {
            run->stopped = true;
            run->stop.Signal();
        }
    }
    for (auto& run : runs) {
        run->thread.join();
    }
}

void Board::RecordWorkerFault(const std::string& what) {
    std::string text = "Auto-play stopped: " + what;
    std::fprintf(stderr, "tarnwick: %s\n", text.c_str());
    State()->workerFault = std::move(text);
}

std::stop_token Board::CurrentStopToken() const {
    return workerBoard == this && workerStop != nullptr ? *workerStop : std::stop_token();
}

void Board::WorkerThreadProc(WorkerRun& run) {
    const std::stop_token stop = run.stop.Token();
    workerBoard = this;
    workerStop = &stop;
    // A fault in a cycle ends the worker; the dialog sees no more progress and the status
    // line says what went wrong.
    try {
        ResetBoard();
        std::uint32_t wait = 0;
        while (!run.stop.Wait(desktop, wait)) {
            const std::uint32_t started = desktop.TickCount();
            const std::int32_t period = cycleTime / 3;
            {
                // Checked and set together, so that a stopped worker never sets it again.
                std::lock_guard lock(workerMutex);
                if (run.stop.Wait(desktop, 0)) {
                    break;
                }
                playMoves = true;
            }
            ComputeHint(true);
            SleepUnlessStopped(desktop, static_cast<std::uint32_t>(std::max(0, hintDelay.load())),
                               stop);
            if (period >= SlowCyclePeriodMs) {
                RefreshBoard();
            }
            if (stop.stop_requested()) {
                break;
            }
            ++progressCounter;
            const std::int64_t left =
                std::int64_t{period} - std::int64_t{desktop.TickCount() - started};
            wait = left > 0 ? static_cast<std::uint32_t>(left) : OverrunWaitMs;
        }
    } catch (const std::exception& fault) {
        RecordWorkerFault(fault.what());
    } catch (...) {
        RecordWorkerFault("unknown fault");
    }
    workerBoard = nullptr;
    workerStop = nullptr;
    std::lock_guard lock(workerMutex);
    run.ended = true;
    workerEndedSignal.notify_all();
}

}  // namespace tarnwick
