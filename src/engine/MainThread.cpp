/*
 * Holds posted steps in a mutex-guarded queue, which `RunPosted` empties as a batch; copies of a
 * `MainThread` share one queue.
 */
#include "engine/MainThread.h"

#include <mutex>
#include <vector>

#include "core/AppScope.h"

struct MainThread::Queue {
    std::vector<Callback<>> TakeAll() {
        const std::lock_guard lock(mutex);
        return std::exchange(steps, {});
    }

    std::mutex mutex;
    std::vector<Callback<>> steps;
};

MainThread::MainThread() : queue(std::make_shared<Queue>()) {}

MainThread& MainThread::Get() {
    return PerApp<MainThread>();
}

void MainThread::Post(Callback<> step) const {
    const std::lock_guard lock(queue->mutex);
    queue->steps.push_back(std::move(step));
}

void MainThread::RunPosted() {
    // The lock is released before the first step runs, so a step may itself call `Post` without
    // deadlock.
    for (const Callback<>& step : queue->TakeAll()) step();
}
