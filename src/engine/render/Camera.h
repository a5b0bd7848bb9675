#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "support/math/Color.h"
#include "support/math/Geometry.h"

namespace bf {

class Painter;
class RenderTexture;

/// Shows the world around its node's position, on the screen or in a texture. Disabling it switches it off.
class Camera : public Component {
public:
    /// Half the height that it sees, in world units.
    float orthographicSize = 5;
    /// Above 1, only the middle of that is shown, enlarged.
    float zoom = 1;
    /// Screen cameras draw in rising order, each over the last, and the UI over all of them.
    int order = 0;
    /// Bit n set: renderers on layer n are seen.
    unsigned layerMask = ~0u;
    /// Filled in before the camera draws.
    Color background{0, 0, 0, 0};
    /// When set, the camera draws here and not on the screen.
    std::shared_ptr<RenderTexture> target;

    /// The enabled screen camera of the lowest order, if any.
    static Ref<Camera> Main();

    /// Width over height.
    float Aspect() const;
    /// The part of the world that it sees: what lies under the screen, or the whole target.
    Rect View() const;
    /// The part of the world that it draws: a screen camera fills the window's margins beside the screen too.
    Rect DrawnView() const;
    /// Screen points are canvas units from the bottom left of the screen, or of the target.
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 point) const;

    /// Draws every enabled camera that has a target, then begins the screen and draws the others.
    static void DrawAll(Painter& painter);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 TargetSize() const;
    void Draw(Painter& painter) const;
};

}  // namespace bf
