#include "engine/app/MainLoop.h"

#include <csignal>

#include "engine/app/Application.h"

namespace bf {
namespace {

/// Set when the terminal that started the game is closed.
volatile std::sig_atomic_t hungUp = 0;

/// A closed terminal ends the game as a quit does, which keeps the writes on their way and the window's place, where
/// the system's default would end it at once. A hang-up ignored from the start (as under `nohup`) stays ignored.
void QuitOnHangUp() {
    struct sigaction action {};
    if (sigaction(SIGHUP, nullptr, &action) != 0 || action.sa_handler != SIG_DFL) return;
    action.sa_handler = [](int) { hungUp = 1; };
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &action, nullptr);
}

}  // namespace

void RunMainLoop(Window& window, const std::function<void(float seconds)>& frame, std::shared_ptr<void>) {
    QuitOnHangUp();
    FrameLoop loop(window);
    while (!Application::IsQuitting()) {
        loop.Step(frame);
        // Often enough for a hang-up, which no event tells.
        loop.RestWhileAway(std::chrono::seconds(1));
        if (hungUp) Application::Quit();
    }
}

}  // namespace bf
