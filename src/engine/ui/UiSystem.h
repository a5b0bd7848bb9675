#pragma once

#include <optional>

#include "engine/scene/Node.h"

namespace bf {

class Painter;

/// A text or control that is on the screen.
struct UiItem {
    Ref<Node> node;
    /// The names from below the scene's root, unnamed nodes left out. Repeats of a path end in "#2", "#3" and so on.
    std::string path;
    /// Without markup; for a control, the first text inside it.
    std::string text;
    /// The part that shows, in screen points.
    Rect rect;
    /// All of it, in screen points, before the screen's edges and the masks cut it.
    Rect bounds;
    bool isControl = false;
    /// A control that takes taps: enabled, interactable, and not under a group that lets taps through.
    bool answers = false;
    /// A tap at `tapPoint` reaches it or, for a text, the control that it stands on.
    bool tappable = false;
    Vec2 tapPoint;
    /// The text does not fit its box, even shrunk.
    bool overflow = false;
    /// A text's letters, their em as drawn (shrunk to fit), in screen points; 0 for a control.
    float letterSize = 0;
};

/// All canvases as one: what the frame loop and the driver ask of the UI.
class UiSystem {
public:
    /// Takes up what was posted to `Input` and hands it to the controls. Once per frame, before `scene::RunFrame`.
    static void ProcessInput();
    /// Over whatever the painter has drawn on the screen. It sets the view itself.
    static void Draw(Painter& painter);

    /// The topmost node that stops a tap at this screen point.
    static Ref<Node> HitTest(Vec2 point);
    /// A press here now on this node would be the second half of a double tap, which reaches no window but the one
    /// that its first half clicked.
    static bool WouldIgnorePress(Vec2 point, const Ref<Node>& node);
    /// Bottom first.
    static std::vector<UiItem> List();
    /// The item of this path. Names may be left out of it, but not the last ("Shop/buy", "Shop/buy#2"); of several
    /// matches a tappable control is taken first.
    static std::optional<UiItem> Find(std::string_view path);
};

}  // namespace bf
