#pragma once

#include "engine/scene/Node.h"
#include "support/event/Event.h"

namespace bf {

class SkeletonRenderer;

/// The Seraph's heal area. Once it has grown it heals the troops of its side around it at a fixed period, until its
/// time is up, another takes its place or the battle ends.
class WorldTree : public Component {
public:
    /// How long it grows before its first heal.
    static constexpr float kGrowSeconds = 1;

    static WorldTree& Build(Node& parent);

    /// Starts the animations, which last for the growth and `seconds` more.
    void Grow(float seconds, bool unscaleTime);
    /// Starts the healing.
    void Initialized(bool enemySide, float seconds, float amount, float range, float period, bool unscaleTime);
    /// Ends it; harmless on one that has ended.
    void WorldTreeReset();

    Ref<SkeletonRenderer> fx;
    /// Raised once, and then cleared.
    Event<> OnSkillEnd;

private:
    Routine HealPeriodically();
    void Heal() const;

    bool isEnemy = false;
    float skillDuration = 0;
    float healAmount = 0;
    float healRange = 0;
    float healPeriod = 0;
    bool unscaledTime = false;
    RoutineHandle healing;
};

}  // namespace bf
