#include "engine/app/MainLoop.h"

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>
#include <utility>

#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/audio/AudioDevice.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace bf {
namespace {

using Clock = PassingClock;

/// Just under a sixtieth of a second, so that a display that paces the frames itself is never missed.
constexpr std::chrono::microseconds kShortestFrame{16'400};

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

/// The finger that is the pointer, while it is down.
std::optional<SDL_FingerID> pointer;
/// Whether the mouse's button holds the press that is down.
bool mouseHolds = false;

/// Where the mouse was last told, in the window's coordinates.
SDL_Point mouseAt{};
/// Where the mouse that holds the press has gone, out of a window that does not follow it there, until it comes back.
/// A browser's canvas keeps the mouse at its edge once it has left: SDL tells none of its moves outside, and its
/// release where it left, which would press a button that lies at the edge or drop an aimed skill there. So the game
/// hears the mouse go as far again beyond that edge, and let go there, as a window that follows it out tells.
std::optional<Vec2> mouseOut;

void FollowMouseOut(const Window& window, const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_ENTER) mouseOut.reset();
    if (event.event != SDL_WINDOWEVENT_LEAVE || !mouseHolds) return;
    const WindowPlace size = window.Place();
    const auto beyond = [](int at, int length) { return at <= 0 ? at - length : at >= length - 1 ? at + length : at; };
    mouseOut = window.ToScreen(beyond(mouseAt.x, size.width), beyond(mouseAt.y, size.height));
    Input::PostPointerMove(*mouseOut);
}

/// The game has one pointer: a press is the mouse's or a finger's, whichever came first, until it ends, and the other
/// is left out meanwhile, so that neither moves, ends or taps through the other's drag.
void PassButton(const Window& window, const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT || event.which == SDL_TOUCH_MOUSEID || pointer) return;
    const bool pressed = event.state == SDL_PRESSED;
    if (!pressed && !std::exchange(mouseHolds, false)) return;
    if (pressed) mouseHolds = true;
    mouseAt = {event.x, event.y};
    const Vec2 at = std::exchange(mouseOut, std::nullopt).value_or(window.ToScreen(event.x, event.y));
    (pressed ? Input::PostPointerDown : Input::PostPointerUp)(at);
}

void PassMotion(const Window& window, const SDL_MouseMotionEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID || pointer || mouseOut) return;
    mouseAt = {event.x, event.y};
    Input::PostPointerMove(window.ToScreen(event.x, event.y));
}

/// The first finger down is the pointer until it lifts; the others, which would be a second pointer, are left out. A
/// mouse button that SDL makes of a finger is left out as well, so that a tap is one press.
void PassFinger(const Window& window, const SDL_TouchFingerEvent& event) {
    if (event.type == SDL_FINGERDOWN && !pointer && !mouseHolds) pointer = event.fingerId;
    if (pointer != event.fingerId) return;
    const Vec2 position = window.FingerToScreen(event.x, event.y);
    if (event.type == SDL_FINGERDOWN) Input::PostPointerDown(position);
    if (event.type == SDL_FINGERMOTION) Input::PostPointerMove(position);
    if (event.type == SDL_FINGERUP) {
        Input::PostPointerUp(position);
        pointer.reset();
    }
}

void PassWheel(const Window& window, const SDL_MouseWheelEvent& event) {
    Input::PostWheel(window.ToScreen(event.mouseX, event.mouseY), event.preciseY);
}

/// The press that is down ends with no release: the next finger or button down is the pointer, and what else comes of
/// the one that was is left out.
void EndPressHere() {
    Input::PostPointerLost();
    pointer.reset();
    mouseHolds = false;
    mouseOut.reset();
}

/// A window put away or left for another takes no more of a press that is down, whose release goes elsewhere or
/// nowhere.
void LosePressIfAway(const SDL_WindowEvent& event) {
    static constexpr Uint8 kAway[] = {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED};
    if (std::ranges::find(kAway, event.event) != std::end(kAway)) EndPressHere();
}

/// The event that `LosePress` and `LoseTouch` put among the window's own: with `code` 1 it is the touch of the finger
/// in `data1` that was lost.
Uint32 PressLostEvent() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

void PushPressLost(std::optional<SDL_FingerID> finger) {
    SDL_Event event{};
    event.type = PressLostEvent();
    if (finger) {
        event.user.code = 1;
        event.user.data1 = reinterpret_cast<void*>(static_cast<std::intptr_t>(*finger));
    }
    SDL_PushEvent(&event);
}

/// Whether what was lost is the press that is down: any press, or a finger's touch when that finger is the pointer.
bool EndsThePress(const SDL_UserEvent& lost) {
    return lost.code == 0 || (pointer && *pointer == reinterpret_cast<std::intptr_t>(lost.data1));
}

/// The event that `PostRetype` puts among the window's own: `data1` holds the text, which it owns, and `code` is 1 for
/// a new word.
Uint32 RetypeEvent() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

void PassRetype(const SDL_UserEvent& event) {
    Input::PostRetype(static_cast<const char*>(event.data1), event.code != 0);
    SDL_free(event.data1);
}

void PassFocus(const SDL_WindowEvent& event, bool& focused) {
    const bool changed = event.event == (focused ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED);
    if (!changed) return;
    focused = !focused;
    scene::SetFocus(focused);
}

void PassEvents(const Window& window, bool& focused) {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == PressLostEvent() && EndsThePress(event.user)) EndPressHere();
        if (event.type == RetypeEvent()) PassRetype(event.user);
        switch (event.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_WINDOWEVENT:
                LosePressIfAway(event.window);
                PassFocus(event.window, focused);
                FollowMouseOut(window, event.window);
                break;
            case SDL_KEYDOWN: PassKey(event.key); break;
            case SDL_TEXTINPUT: Input::PostText(event.text.text); break;
            case SDL_TEXTEDITING: Input::PostComposition(event.edit.text); break;
            case SDL_TEXTEDITING_EXT:
                Input::PostComposition(event.editExt.text ? event.editExt.text : "");
                SDL_free(event.editExt.text);
                break;
            case SDL_MOUSEMOTION: PassMotion(window, event.motion); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: PassButton(window, event.button); break;
            case SDL_MOUSEWHEEL: PassWheel(window, event.wheel); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: PassFinger(window, event.tfinger); break;
        }
    }
}

void SwitchTextEntry(Window& window) {
    const bool on = Input::WantsText;
    if (on && !SDL_IsTextInputActive()) SDL_StartTextInput();
    if (!on && SDL_IsTextInputActive()) SDL_StopTextInput();
    window.ShowTypingAt(on ? Input::TextArea : std::nullopt);
}

void ShowFrame(Window& window, const std::function<void(float seconds)>& frame, float seconds) {
    window.FitScreen();
    // The whole of it: game time holds itself back after a stall, and real time, which the clock and the screens'
    // own motions follow, loses nothing however slow the frames come.
    frame(seconds);
    if (window.LostItsDisplay()) return;
    SwitchTextEntry(window);
    if (window.IsMinimised()) return;
    window.Draw();
    window.Present();
}

}  // namespace

void LosePress() { PushPressLost(std::nullopt); }

void LoseTouch(std::int64_t finger) { PushPressLost(finger); }

void PostRetype(const std::string& composed, bool afresh) {
    SDL_Event event{};
    event.type = RetypeEvent();
    event.user.code = afresh ? 1 : 0;
    event.user.data1 = SDL_strdup(composed.c_str());
    if (SDL_PushEvent(&event) != 1) SDL_free(event.user.data1);
}

PassingClock::time_point PassingClock::now() noexcept {
#if defined(CLOCK_BOOTTIME)
    timespec since{};
    if (clock_gettime(CLOCK_BOOTTIME, &since) == 0) {
        return time_point(std::chrono::seconds(since.tv_sec) + std::chrono::nanoseconds(since.tv_nsec));
    }
#endif
    return time_point(std::chrono::duration_cast<duration>(std::chrono::steady_clock::now().time_since_epoch()));
}

bool FramePace::IsDue(double seconds) {
    // A display's frame may come a little before its time; one of a 60 Hz display is never skipped for that. The due
    // time moves on a sixtieth at each frame run, so that however early a frame may run, there are sixty a second. The
    // leeway is no whole share of a common display's frame, whose frames would each fall at its edge.
    constexpr double kGameFrame = 1. / 60, kEarly = 0.005;
    if (due && seconds < *due - kEarly) return false;
    // After a stall the frames go on from now, with no burst of short ones to catch up.
    due = due && *due + kGameFrame > seconds ? *due + kGameFrame : seconds + kGameFrame;
    return true;
}

FrameLoop::FrameLoop(Window& window) : window(window), last(Clock::now()), paced(last) {}

void FrameLoop::Step(const std::function<void(float seconds)>& frame) {
    std::this_thread::sleep_until(paced + kShortestFrame);
    paced = Clock::now();
    // A display that has gone away is asked nothing more, and the game quits after this pass.
    if (window.LostItsDisplay()) return;
    PassEvents(window, focused);
    if (window.LostItsDisplay()) return;
    const bool wasAway = std::exchange(away, window.IsPutAway());
    if (away != wasAway) FollowAway();
    // The frame in which the window goes takes what it heard of that, the press it lost among it.
    if (away && wasAway) return;
    audio::FollowDevice();
    const std::chrono::duration<float> elapsed = paced - std::exchange(last, paced);
    ShowFrame(window, frame, elapsed.count());
}

void FrameLoop::RestWhileAway(std::chrono::milliseconds most) {
    // The event is left where it is, for the next pass.
    if (away && !window.LostItsDisplay()) SDL_WaitEventTimeout(nullptr, static_cast<int>(most.count()));
}

/// A window put away is a phone's game put away: its sound stands still and the game hears that it lost the focus, and
/// no frames come until it is back, whose first is as long as the absence. Back, the game hears that it has the focus
/// again, which the window's own events may take back.
void FrameLoop::FollowAway() {
    audio::Pause(away);
    if (focused != away) return;
    focused = !away;
    scene::SetFocus(focused);
}

void RunFrame(Window& window, const std::function<void(float seconds)>& frame, float seconds, bool& focused) {
    PassEvents(window, focused);
    ShowFrame(window, frame, seconds);
}

}  // namespace bf
