#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace bf::platform {

/// Runs jobs away from the main thread, oldest first. A worker made with no threads runs nothing
/// until `Step` is called, which makes the frame in which a result arrives repeatable.
class Worker {
public:
    using Job = std::function<void()>;
    static constexpr std::chrono::milliseconds kTickPeriod{200};

    explicit Worker(int threadCount);
    /// Finishes the jobs already posted, so that a write on its way is not lost at exit.
    ~Worker();

    void Post(Job job);
    /// Sets the job that runs every `kTickPeriod`.
    void SetTick(Job tick);
    /// Runs what is waiting on the calling thread, as if `elapsed` had passed. Does nothing on a
    /// worker that has threads.
    void Step(std::chrono::microseconds elapsed);
    /// Runs the remaining jobs and ends the threads.
    void Finish();

private:
    Job TakeJob();

    std::deque<Job> jobs;
    Job tick;
    std::chrono::microseconds sinceTick{0};
#ifdef __EMSCRIPTEN__
    // The page's event loop serves the worker.
    void RunJobs();
    void RunTick();

    bool served;
    long tickTimer = 0;
    long jobTimer = 0;
#else
    void Serve();

    std::mutex mutex;
    std::condition_variable wake;
    bool finishing = false;
    std::vector<std::thread> threads;
#endif
};

}  // namespace bf::platform
