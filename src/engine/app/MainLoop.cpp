#include "engine/app/MainLoop.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace bf {
namespace {

using Clock = std::chrono::steady_clock;

/// Just under a sixtieth of a second, so that a display that paces the frames itself is never missed.
constexpr std::chrono::microseconds kShortestFrame{16'400};
/// After a stall the game slows down rather than jumps.
constexpr float kLongestFrameSeconds = 0.1f;

void PassKey(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    // Editing keys repeat while held.
    static constexpr std::pair<SDL_Keycode, Key> kEditing[] = {
        {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete}, {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},         {SDLK_HOME, Key::Home},     {SDLK_END, Key::End}};
    for (const auto& [code, editing] : kEditing) {
        if (key == code) Input::PostKey(editing);
    }
    if (event.repeat) return;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) Input::PostKey(Key::Back);
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) Input::PostKey(Key::Enter);
    if (key == SDLK_v && (event.keysym.mod & KMOD_CTRL)) Input::PostText(Application::Clipboard());
}

void PassButton(const Window& window, const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT) return;
    const auto post = event.state == SDL_PRESSED ? Input::PostPointerDown : Input::PostPointerUp;
    post(window.ToScreen(event.x, event.y));
}

void PassWheel(const Window& window, const SDL_MouseWheelEvent& event) {
    Input::PostWheel(window.ToScreen(event.mouseX, event.mouseY), event.preciseY);
}

void PassFocus(const SDL_WindowEvent& event, bool& focused) {
    const bool changed = event.event == (focused ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED);
    if (!changed) return;
    focused = !focused;
    scene::SetFocus(focused);
}

void PassEvents(const Window& window, bool& focused) {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_WINDOWEVENT: PassFocus(event.window, focused); break;
            case SDL_KEYDOWN: PassKey(event.key); break;
            case SDL_TEXTINPUT: Input::PostText(event.text.text); break;
            case SDL_MOUSEMOTION: Input::PostPointerMove(window.ToScreen(event.motion.x, event.motion.y)); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: PassButton(window, event.button); break;
            case SDL_MOUSEWHEEL: PassWheel(window, event.wheel); break;
        }
    }
}

void SwitchTextEntry(bool on) {
    if (on && !SDL_IsTextInputActive()) SDL_StartTextInput();
    if (!on && SDL_IsTextInputActive()) SDL_StopTextInput();
}

}  // namespace

FrameLoop::FrameLoop(Window& window) : window(window), last(Clock::now()) {}

void FrameLoop::Step(const std::function<void(float seconds)>& frame) {
    std::this_thread::sleep_until(last + kShortestFrame);
    const auto now = Clock::now();
    const std::chrono::duration<float> elapsed = now - std::exchange(last, now);
    PassEvents(window, focused);
    window.FitScreen();
    frame(std::min(elapsed.count(), kLongestFrameSeconds));
    SwitchTextEntry(Input::WantsText);
    if (window.IsMinimised()) return;
    window.Draw();
    window.Present();
}

void RunMainLoop(Window& window, const std::function<void(float seconds)>& frame) {
    FrameLoop loop(window);
    while (!Application::IsQuitting()) loop.Step(frame);
}

}  // namespace bf
