#include <emscripten.h>

#include <exception>

#include "engine/app/Application.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Window.h"
#include "engine/input/Input.h"

namespace bf {
namespace {

/// What the browser's frames run, kept from the call that started them.
struct Loop {
    Window* window = nullptr;
    std::function<void(float seconds)> frame;
    std::shared_ptr<void> owner;
    bool focused = true;
    double lastMilliseconds = 0;
};

Loop& TheLoop() {
    static Loop loop;
    return loop;
}

void Stop(Loop& loop) {
    emscripten_cancel_main_loop();
    loop.owner.reset();
}

void RunBrowserFrame() {
    Loop& loop = TheLoop();
    const double now = emscripten_get_now();
    const double seconds = (now - loop.lastMilliseconds) / 1000;
    loop.lastMilliseconds = now;
    try {
        RunFrame(*loop.window, loop.frame, static_cast<float>(seconds), loop.focused);
    } catch (const std::exception& error) {
        Window::Alert("Brackenfell", error.what());
        return Stop(loop);
    }
    if (Application::IsQuitting()) Stop(loop);
}

}  // namespace

/// The phone's back gesture or button, which the page turns into a call.
extern "C" EMSCRIPTEN_KEEPALIVE void bf_PressBack() { Input::PostKey(Key::Back); }

// The browser calls each frame when it draws the page, so the loop never waits inside the program.
void RunMainLoop(Window& window, const std::function<void(float seconds)>& frame, std::shared_ptr<void> owner) {
    Loop& loop = TheLoop();
    loop = {&window, frame, std::move(owner), true, emscripten_get_now()};
    emscripten_set_main_loop(RunBrowserFrame, 0, false);
}

}  // namespace bf
