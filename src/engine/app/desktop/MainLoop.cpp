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

void RunMainLoop(Window& window, const std::function<void(float seconds)>& frame, std::shared_ptr<void>) {
    bool focused = true;
    for (auto last = Clock::now(); !Application::IsQuitting();) {
        std::this_thread::sleep_until(last + kShortestFrame);
        const auto now = Clock::now();
        const std::chrono::duration<float> elapsed = now - std::exchange(last, now);
        RunFrame(window, frame, elapsed.count(), focused);
    }
}

}  // namespace bf
