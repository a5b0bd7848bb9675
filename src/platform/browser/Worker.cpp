#include "platform/Worker.h"

#include <emscripten/eventloop.h>

namespace bf::platform {

// A page has one thread. A worker asked for threads runs its jobs on it between frames, as soon as the page's event
// loop comes round; one asked for none runs them in `Step`, as on the desktop.
Worker::Worker(int threadCount) : served(threadCount > 0) {
    if (served) {
        tickTimer = emscripten_set_interval([](void* self) { static_cast<Worker*>(self)->RunTick(); },
                                            static_cast<double>(kTickPeriod.count()), this);
    }
}

Worker::~Worker() { Finish(); }

void Worker::Post(Job job) {
    jobs.push_back(std::move(job));
    if (!served || jobTimer) return;
    jobTimer = emscripten_set_timeout([](void* self) { static_cast<Worker*>(self)->RunJobs(); }, 0, this);
}

void Worker::SetTick(Job newTick) { tick = std::move(newTick); }

void Worker::Step(std::chrono::microseconds elapsed) {
    if (served) return;
    while (Job job = TakeJob()) job();
    sinceTick += elapsed;
    if (sinceTick < kTickPeriod) return;
    sinceTick = {};
    if (tick) tick();
}

void Worker::Finish() {
    if (tickTimer) emscripten_clear_interval(tickTimer);
    if (jobTimer) emscripten_clear_timeout(jobTimer);
    tickTimer = jobTimer = 0;
    served = false;
    while (Job job = TakeJob()) job();
}

Worker::Job Worker::TakeJob() {
    if (jobs.empty()) return nullptr;
    Job job = std::move(jobs.front());
    jobs.pop_front();
    return job;
}

void Worker::RunJobs() {
    jobTimer = 0;
    while (Job job = TakeJob()) job();
}

void Worker::RunTick() {
    if (tick) tick();
}

}  // namespace bf::platform
