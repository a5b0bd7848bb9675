#pragma once

#include "engine/scene/Node.h"

namespace bf {

class SkeletonRenderer;

/// A patch of flame that burns the other side's units at a fixed interval, then dies down and releases itself.
class DOTField : public Component {
public:
    /// The side that made it.
    bool isEnemy = false;
    Ref<SkeletonRenderer> skeleton;
    // Game seconds
    float duration = 0;
    float tickInterval = 0;
    /// Per unit and tick.
    double damage = 0;
    float range = 0;
    Action OnRelease;

    void PlayDOTField(bool enemySide, float seconds, float interval, double tickDamage, float radius);
    void SetReleaseAction(Action onRelease) { OnRelease = std::move(onRelease); }
};

}  // namespace bf
