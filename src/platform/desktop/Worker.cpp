/*
 * Runs posted jobs from a queue, on its own threads or, when it has none, inside `Step` on the
 * caller's, and calls a tick function at intervals of at least `kTickPeriod`. Jobs run after the
 * lock is released, so a job may post others.
 */
#include "platform/Worker.h"

namespace bf::platform {

Worker::Worker(int threadCount) {
    for (int i = 0; i < threadCount; ++i) threads.emplace_back([this] { Serve(); });
}

Worker::~Worker() { Finish(); }

void Worker::Post(Job job) {
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
    }
    wake.notify_one();
}

void Worker::SetTick(Job newTick) {
    std::lock_guard lock(mutex);
    tick = std::move(newTick);
}

void Worker::Step(std::chrono::microseconds elapsed) {
    if (!threads.empty()) return;
    while (Job job = TakeJob()) job();
    sinceTick += elapsed;
    if (sinceTick < kTickPeriod) return;
    // Surplus time is dropped: a step of three periods ticks once.
    sinceTick = {};
    if (tick) tick();
}

void Worker::Finish() {
    {
        std::lock_guard lock(mutex);
        finishing = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads) thread.join();
    // Lets the destructor call this again after an explicit finish without joining twice.
    threads.clear();
    while (Job job = TakeJob()) job();
}

Worker::Job Worker::TakeJob() {
    std::lock_guard lock(mutex);
    if (jobs.empty()) return nullptr;
    Job job = std::move(jobs.front());
    jobs.pop_front();
    return job;
}

void Worker::Serve() {
    using Clock = std::chrono::steady_clock;
    auto nextTick = Clock::now() + kTickPeriod;
    while (true) {
        Job dueTick;
        {
            std::unique_lock lock(mutex);
            wake.wait_until(lock, nextTick, [this] { return finishing || !jobs.empty(); });
            if (finishing && jobs.empty()) return;
            if (Clock::now() >= nextTick) {
                nextTick = Clock::now() + kTickPeriod;
                dueTick = tick;
            }
        }
        // Empty when the wait ended for a tick or another thread took the job first.
        if (Job job = TakeJob()) job();
        if (dueTick) dueTick();
    }
}

}  // namespace bf::platform
