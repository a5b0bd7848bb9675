#include <chrono>
#include <thread>
#include <utility>

#include "engine/app/Application.h"
#include "engine/app/MainLoop.h"

namespace bf {
namespace {

using Clock = std::chrono::steady_clock;

/// Just under a sixtieth of a second, so that a display that paces the frames itself is never missed.
constexpr std::chrono::microseconds kShortestFrame{16'400};

}  // namespace

FrameLoop::FrameLoop(Window& window) : window(window), last(Clock::now()) {}

void FrameLoop::Step(const std::function<void(float seconds)>& frame) {
    std::this_thread::sleep_until(last + kShortestFrame);
    const auto now = Clock::now();
    const std::chrono::duration<float> elapsed = now - std::exchange(last, now);
    RunFrame(window, frame, elapsed.count(), focused);
}

void RunMainLoop(Window& window, const std::function<void(float seconds)>& frame, std::shared_ptr<void>) {
    FrameLoop loop(window);
    while (!Application::IsQuitting()) loop.Step(frame);
}

}  // namespace bf
