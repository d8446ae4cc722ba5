/*
 * Exercises HintThread, which runs posted jobs one after another on its own thread and keeps their
 * answers until TakeFinished collects them. Gates hold a job in place, so that the tests decide
 * what is still waiting when something else is posted or the thread ends.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "assistant/HintThread.h"
#include "tests/support/WaitFor.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;

// Answers are gathered over several calls because TakeFinished hands each one out once. The result
// may be shorter than count if the wait gives up, so callers check the size before indexing.
std::vector<HintThread::Finished> WaitForAnswers(HintThread& thread, std::size_t count) {
    std::vector<HintThread::Finished> answers;
    test::WaitFor([&] {
        for (HintThread::Finished& answer : thread.TakeFinished()) {
            answers.push_back(std::move(answer));
        }
        return answers.size() >= count;
    });
    return answers;
}

// A job that blocks the thread until the test lets it go, so that what is posted meanwhile
// waits.
struct Gate {
    std::promise<void> open;
    // Shared, because std::function needs a job that can be copied and a plain future cannot be.
    // It must be declared after open, from which it is initialised.
    std::shared_future<void> opened = open.get_future().share();
    std::function<bool()> Job() {
        return [future = opened] {
            future.wait();
            return true;
        };
    }
};

TEST(HintThread, RunsJobsInOrderAndAPressRepeatedWhileWaitingRunsOnce) {
    HintThread thread;
    Gate gate;
    std::atomic<int> runs = 0;
    thread.Post(1, gate.Job());
    thread.Post(2, [&] { return ++runs > 0; });
    thread.Post(3, [] { return false; });
    thread.Post(2, [&] { return ++runs > 0; });  // replaces the waiting one
    EXPECT_TRUE(thread.Busy(1));
    EXPECT_TRUE(thread.Busy(2));
    EXPECT_FALSE(thread.Idle());
    gate.open.set_value();

    // Four posts give three answers, and kind 2 keeps its place ahead of kind 3.
    const std::vector<HintThread::Finished> answers = WaitForAnswers(thread, 3);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].kind, 1);
    EXPECT_EQ(answers[1].kind, 2);
    EXPECT_TRUE(answers[1].ok);
    EXPECT_EQ(answers[2].kind, 3);
    EXPECT_FALSE(answers[2].ok);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(thread.Idle());
    EXPECT_TRUE(thread.TakeFinished().empty());
}

TEST(HintThread, AJobThatThrowsAnswersWithWhatWentWrongAndTheThreadGoesOn) {
    HintThread thread;
    thread.Post(1, []() -> bool { throw std::runtime_error("no picture"); });
    thread.Post(2, [] { return true; });
    const std::vector<HintThread::Finished> answers = WaitForAnswers(thread, 2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[0].ok);
    EXPECT_EQ(answers[0].fault, "no picture");
    EXPECT_TRUE(answers[1].ok);
    EXPECT_TRUE(answers[1].fault.empty());
}

TEST(HintThread, EndingDropsTheWaitingJobsAndWaitsForTheRunningOne) {
    std::atomic<bool> waitingRan = false;
    std::atomic<bool> runningStarted = false;
    std::atomic<bool> runningEnded = false;
    Gate gate;
    std::thread opener;
    {
        HintThread thread;
        thread.Post(1, [&, job = gate.Job()] {
            runningStarted = true;
            job();
            runningEnded = true;
            return true;
        });
        thread.Post(2, [&] { return waitingRan = true; });
        // Without this wait job 1 might still be queued when the thread ends and be dropped like
        // job 2.
        ASSERT_TRUE(test::WaitFor([&] { return runningStarted.load(); }));
        // The destructor blocks on job 1, so the gate has to be opened from another thread.
        opener = std::thread([&gate] {
            std::this_thread::sleep_for(20ms);
            gate.open.set_value();
        });
    }  // ends while job 1 still waits at the gate
    opener.join();
    EXPECT_TRUE(runningEnded);
    EXPECT_FALSE(waitingRan);
}

}  // namespace
}  // namespace tarnwick
