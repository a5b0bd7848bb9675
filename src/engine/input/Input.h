#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/math/Geometry.h"

namespace bf {

enum class Key { Back, Enter, Backspace, Delete, Left, Right, Home, End };

struct InputEvent {
    /// `PointerLost`: the window lost a press that is still down, and will hear no release of it. `Composition`: what
    /// an input method is composing, whole, not yet typed. `Retype`: what an input method composes, whole, typed as it
    /// grows in place of what its last change typed, or `afresh` at the caret for a new word.
    enum class Type { PointerDown, PointerMove, PointerUp, PointerLost, Wheel, Key, Text, Composition, Retype };

    Type type = Type::PointerMove;
    Vec2 position = {};
    float notches = 0;
    Key key = Key::Back;
    std::string text = {};
    bool afresh = false;
};

/// The one pointer and the few keys that the game knows. The window or the driver posts what happens, and the game sees
/// it during the next frame; a frame takes it up to the end of one press, or short of a second back key, and what came
/// after waits for the next.
/// Positions are screen points: canvas units from the bottom left.
class Input {
public:
    static Vec2 PointerPosition();
    static bool IsPointerHeld();
    /// In this frame, wherever it was.
    static bool WasPointerPressed();
    static bool WasPointerReleased();
    /// Every press so far, a frame's counted as its input is handed out, before any of it reaches the screens: what a
    /// tap opens can tell that tap from the next one, whether or not the two came in the same frame.
    static int64_t Presses();
    static bool WasKeyPressed(Key key);
    /// Hides this frame's press of the key from everyone who asks later.
    static void ConsumeKey(Key key);
    /// This frame's, in order.
    static const std::vector<InputEvent>& Events();

    /// Set while a text field is being edited, for the window to switch text entry on.
    static inline bool WantsText = false;
    /// While it does, where what is typed shows, in screen points, for an input method to open its list of words beside
    /// it rather than in a corner of the desktop.
    static inline std::optional<Rect> TextArea;

    static void PostPointerDown(Vec2 position);
    static void PostPointerMove(Vec2 position);
    static void PostPointerUp(Vec2 position);
    /// The window has gone out of the player's hands (minimised, hidden, its focus taken) with the pointer held.
    /// Its place is where the pointer was last.
    static void PostPointerLost();
    /// Positive notches roll away from the player.
    static void PostWheel(Vec2 position, float notches);
    static void PostKey(Key key);
    static void PostText(std::string text);
    /// What an input method composes now, in place of what it composed before; empty once it has typed it or let it go.
    static void PostComposition(std::string text);
    /// What an input method composes now, typed in place of what its last change typed (see `TextInput::Retype`).
    static void PostRetype(std::string text, bool afresh);

    /// Makes what was posted this frame's events. `UiSystem::ProcessInput` calls it.
    static void BeginFrame();
};

}  // namespace bf
