#pragma once

#include "engine/scene/Node.h"

namespace bf {

class Image;

/// A coin on the canvas that pops up and flies to a target. Its caller is told of the arrival even when the coin is
/// hidden on the way.
class GoldLootFx : public Component {
public:
    using Completion = std::function<void(GoldLootFx&)>;

    static GoldLootFx& Build(Node& parent);

    void PlayFx(Node& parent, Vec2 startPos, const Node& target, Completion onComplete);
    /// At the top of the scene.
    void PlayFx(Vec2 startPos, const Node& target, Completion onComplete);

    Routine ScaleAni(float startScale, float targetScale, float duration, bool isDelay, Action onComplete);
    Routine MoveAni(Vec2 targetPos, float duration, bool withDelay, Action onComplete);

protected:
    void OnDisable() override { Arrive(); }

private:
    void Arrive();

    Ref<Image> iconImage;
    RoutineHandle scaleCoroutine;
    RoutineHandle moveCoroutine;
    /// Set for as long as a flight is under way.
    Completion OnComplete;
};

}  // namespace bf
