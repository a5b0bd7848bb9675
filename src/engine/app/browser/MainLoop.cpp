#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <exception>

#include "engine/app/Application.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Window.h"
#include "engine/app/browser/TextEntry.h"
#include "engine/audio/AudioDevice.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace bf {
namespace {

/// What the browser's frames run, kept from the call that started them.
struct Loop {
    Window* window = nullptr;
    std::function<void(float seconds)> frame;
    std::shared_ptr<void> owner;
    bool focused = true;
    /// Under the page's cover (see `bf_Cover`).
    bool covered = false;
    /// Put away behind another page or application.
    bool hidden = false;
    /// The last frame, by the browser's timer and by its wall clock.
    double lastMilliseconds = 0;
    double lastWallMilliseconds = 0;
    /// The browser calls at the display's rate, which may be 144 or 240 a second.
    FramePace pace;
};

Loop& TheLoop() {
    static Loop loop;
    return loop;
}

// The canvas follows a new pixel ratio before the frame reads its size (see `WatchPixelRatio`).
// clang-format off
EM_JS(void, FollowPixelRatio, (), { if (Module.followPixelRatio) Module.followPixelRatio(); });
// clang-format on

// The page says in the game's place that the game has ended, and how to play again.
// clang-format off
EM_JS(void, TellEnded, (), { if (Module.tellEnded) Module.tellEnded(); });
// clang-format on

void Stop(Loop& loop) {
    emscripten_cancel_main_loop();
    loop.window = nullptr;
    loop.owner.reset();
}

/// Runs the game's own work, and stops the frames with the reason when it throws. A game that quits (a popup's quit
/// button) stops them too and is told ended, since a page cannot close its own tab.
template <typename Work>
void Guarded(Loop& loop, const Work& work) {
    try {
        work();
    } catch (const std::exception& error) {
        Window::Alert("Brackenfell", error.what());
        return Stop(loop);
    }
    if (!Application::IsQuitting()) return;
    TellEnded();
    Stop(loop);
}

/// How far the wall clock may draw ahead of the browser's timer over one frame by the system's own corrections.
constexpr double kWallClockDriftMilliseconds = 1000;

/// The milliseconds that passed for the player since the last frame. The browser's timer is steady, but a phone's
/// system (Android's, Apple's) stops the clock that it reads while the phone sleeps, as a page put away lets it, so
/// the page would wake to the time it went to sleep; the wall clock goes on then. Where it has drawn ahead of the timer
/// since the last frame, the phone slept so long, and that time passed too, as the desktop's clock counts its sleep.
/// A wall clock set on meanwhile counts the same, so the time keeps that lead apart (`Time::WallClockLead`) for a clock
/// that the player must not move.
double PassedMilliseconds(Loop& loop) {
    const double now = emscripten_get_now();
    const double wall = emscripten_date_now();
    const double timed = now - loop.lastMilliseconds;
    const double slept = wall - loop.lastWallMilliseconds - timed;
    loop.lastMilliseconds = now;
    loop.lastWallMilliseconds = wall;
    if (slept <= kWallClockDriftMilliseconds) return timed;
    Time::CountWallClockLead(slept / 1000);
    return timed + slept;
}

void RunGameFrame() {
    Loop& loop = TheLoop();
    if (loop.covered) return;
    FollowPixelRatio();
    const double seconds = PassedMilliseconds(loop) / 1000;
    Guarded(loop, [&] {
        RunFrame(*loop.window, loop.frame, static_cast<float>(seconds), loop.focused);
        FollowTextEntry();
    });
}

void RunBrowserFrame() {
    if (TheLoop().pace.IsDue(emscripten_get_now() / 1000)) RunGameFrame();
}

// Copies what the game has written to the browser's storage, with nothing waiting for the answer.
// clang-format off
EM_JS(void, StoreWrittenFiles, (), { if (Module.storeFiles) Module.storeFiles(() => {}); });
// clang-format on

/// A hidden page is a phone's game put away: no frames come while it is hidden, and it may be closed without a word.
/// So at once its sound stops, the game hears that it lost the focus (unless the window's own focus said so first)
/// and the press that was down, and what it wrote is stored; shown again, the sound and the game go on from where they
/// were, with no finger down, and the first frame back is as long as the absence, as on the desktop: game time holds
/// itself back over it, and real time, which the game's clock follows, loses none of it.
EM_BOOL ChangeVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    Loop& loop = TheLoop();
    if (!loop.window) return EM_FALSE;
    const bool shown = !event->hidden;
    loop.hidden = !shown;
    audio::Pause(loop.hidden || loop.covered);
    if (loop.focused != shown) {
        loop.focused = shown;
        Guarded(loop, [&] { scene::SetFocus(shown); });
    }
    if (!shown) {
        LosePress();
        StoreWrittenFiles();
        return EM_FALSE;
    }
    // What the window said of its focus while hidden is older than this.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    return EM_FALSE;
}

// A touch that the system takes back (a call coming in, a gesture of the browser's or the phone's own) ends with no
// release, and so does one on a page that is left for another: each is heard ahead of the canvas's own handlers, for
// which a touch taken back is one lifted where it was. A touch taken back alone (a palm that rests beside the finger)
// is the game's only when it is the pointer's: the pointer of a second finger is never the primary one, and the game
// hears one finger at a time.
// clang-format off
EM_JS(void, WatchLostPresses, (), {
    addEventListener("touchcancel", (event) => {
        if (!event.changedTouches) return Module._bf_LosePress();
        for (const touch of event.changedTouches) Module._bf_LoseTouch(touch.identifier);
    }, { capture: true });
    addEventListener("pointercancel", (event) => {
        if (event.isPrimary !== false) Module._bf_LosePress();
    }, { capture: true });
    addEventListener("pagehide", () => Module._bf_LosePress(), { capture: true });
});
// clang-format on

}  // namespace

/// The press that is down is lost, or the touch of a finger, by the browser's `identifier`, which is SDL's `fingerId`
/// (see `WatchLostPresses`).
extern "C" EMSCRIPTEN_KEEPALIVE void bf_LosePress() { LosePress(); }
extern "C" EMSCRIPTEN_KEEPALIVE void bf_LoseTouch(int identifier) { LoseTouch(identifier); }

/// A tap that has just ended, which the game takes at once in a frame of its own (see `InstallTextEntry`).
extern "C" EMSCRIPTEN_KEEPALIVE void bf_TakeTap() {
    if (TheLoop().window) RunGameFrame();
}

/// The page covers the game with a sign while the phone is held sideways, where the portrait game would be too small
/// to read or to tap. Under it the game waits unheard, and the time it waited counts as real time in its next frame.
/// A finger that rests on the game as the phone turns (a thumb holding it) is lost there, so that lifted under the
/// sign it presses nothing that the player no longer sees. A phone may be turned while the page is put away, which
/// stays unheard all the same.
extern "C" EMSCRIPTEN_KEEPALIVE void bf_Cover(int covered) {
    Loop& loop = TheLoop();
    if (!loop.window || loop.covered == (covered != 0)) return;
    loop.covered = covered != 0;
    audio::Pause(loop.covered || loop.hidden);
    if (loop.covered) LosePress();
}

/// The phone's back gesture or button, which the page turns into a call. Under the page's cover the game waits unheard,
/// and a back pressed there is gone with it: kept, it would close a popup or ask to leave the battle the moment the
/// phone was upright again, long after the press.
extern "C" EMSCRIPTEN_KEEPALIVE void bf_PressBack() {
    if (!TheLoop().covered) Input::PostKey(Key::Back);
}

// The browser calls each frame when it draws the page, so the loop never waits inside the program.
void RunMainLoop(Window& window, const std::function<void(float seconds)>& frame, std::shared_ptr<void> owner) {
    Loop& loop = TheLoop();
    loop = {.window = &window,
            .frame = frame,
            .owner = std::move(owner),
            .lastMilliseconds = emscripten_get_now(),
            .lastWallMilliseconds = emscripten_date_now()};
    emscripten_set_visibilitychange_callback(nullptr, false, ChangeVisibility);
    WatchLostPresses();
    InstallTextEntry();
    emscripten_set_main_loop(RunBrowserFrame, 0, false);
}

}  // namespace bf
