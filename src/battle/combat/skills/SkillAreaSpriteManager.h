#pragma once

#include "core/QuenPool.h"
#include "core/Singleton.h"

namespace bf {

/// The circle that shows where a dragged skill would land: green where it may, red where it may not.
class SkillAreaSprite : public Component {
public:
    /// Hidden until its first `SetAreaColor`.
    static SkillAreaSprite& Build(Node& parent);

    void SetArea(float radius);
    void SetPosition(Vec2 position) { GetNode().SetPosition(position); }
    void SetAreaColor(bool isEnabled);

    Ref<Node> greenAreaObject;
    Ref<Node> redAreaObject;
};

/// Hands out the circle of a skill drag, one at a time, and knows where on the field a skill may be let go.
class SkillAreaSpriteManager : public WithInstance<SkillAreaSpriteManager> {
public:
    /// For the finger, not for the circle above it.
    static Rect AllowedArea();

    Ref<SkillAreaSprite> GetSkillAreaSprite_Circle(float radius);
    /// Takes back the circle that is out, if one is.
    void ReleaseAreaSprite() { circleSpritePool.Release(std::exchange(shown, {})); }

protected:
    void OnAttach() override { circleSpritePool = {SkillAreaSprite::Build, GetNode()}; }

private:
    QuenPool<SkillAreaSprite> circleSpritePool;
    Ref<SkillAreaSprite> shown;
};

}  // namespace bf
