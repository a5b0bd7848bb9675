#include <emscripten.h>

#include "drive/view/ScreenView.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

// The test build's door: the page's tests ask the game what the driver's `ui` and `hand` show and act on it, in the
// window's pixels from the top left. What is posted reaches the game at its next frame.

namespace bf {
namespace {

/// Valid until the next answer, which the page copies at once.
const char* Answer(const Json& answer) {
    static std::string text;
    text = answer.dump();
    return text.c_str();
}

template <typename Asking>
const char* Answering(const Asking& ask) {
    try {
        return Answer(ask());
    } catch (const std::exception& error) {
        return Answer({{"error", error.what()}});
    }
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* bf_door_ui() { return Answering(DescribeScreen); }

EMSCRIPTEN_KEEPALIVE const char* bf_door_hand() { return Answering(DescribeHand); }

EMSCRIPTEN_KEEPALIVE const char* bf_door_item(const char* path) {
    return Answering([path] { return DescribeItem(path); });
}

/// Where a tap on this path lands, or why none would reach it.
EMSCRIPTEN_KEEPALIVE const char* bf_door_tap_pixel(const char* path) {
    return Answering([path] {
        const Vec2 at = TapPixel(path);
        return Json{{"at", {at.x, at.y}}};
    });
}

/// The frames that the game has run, so that a place read twice can be told to have held over frames.
EMSCRIPTEN_KEEPALIVE double bf_door_frame() { return static_cast<double>(Time::Frame()); }

/// The seconds that the game has played, before its time scale: a wait for a moment of the game counts these, which
/// fall behind the wall clock while frames are slow.
EMSCRIPTEN_KEEPALIVE double bf_door_clock() { return Time::UnscaledElapsed(); }

EMSCRIPTEN_KEEPALIVE void bf_door_press(float x, float y) { Input::PostPointerDown(Screen::FromPixel({x, y})); }

EMSCRIPTEN_KEEPALIVE void bf_door_move(float x, float y) { Input::PostPointerMove(Screen::FromPixel({x, y})); }

EMSCRIPTEN_KEEPALIVE void bf_door_release(float x, float y) { Input::PostPointerUp(Screen::FromPixel({x, y})); }

/// Into the text field that has the focus, as the driver's `type` reads the text.
EMSCRIPTEN_KEEPALIVE void bf_door_type(const char* text) {
    for (const InputEvent& event : TypedInput(text)) Post(event);
}

}  // extern "C"

}  // namespace bf
