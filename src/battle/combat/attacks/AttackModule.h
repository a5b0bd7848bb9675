#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Node.h"

namespace bf {

class BaseUnit;
class SkeletonRenderer;

/// Delivers a unit's attacks. The unit decides when to attack and plays the clip; the module strikes at the moment the
/// clip raises its "attack" event, and once more shortly after when the double-shot chance comes up.
class AttackModule : public Component {
public:
    static constexpr std::string_view AttackEventName = "attack";

    /// The owner's figure; set by its template.
    Ref<SkeletonRenderer> skeleton;
    Ref<BaseUnit> myUnit;
    /// Of the latest strike.
    double Damage = 0;
    bool IsCriticalAttack = false;

    virtual void Initialized(Ref<BaseUnit> unit);
    /// Listens for the skeleton's next "attack" event; never twice.
    virtual void AddAttackEvent();
    /// The strike. This one only stops listening.
    virtual void Attack(Action onAttackEnd = {});
    /// Rolls the owner's critical rate.
    bool IsCritical() const;

protected:
    void HandleEvent(const std::string& name);
    void RemoveAttackEvent();

    /// Takes `Damage` from the owner's attack power and rolls `IsCriticalAttack`.
    void BeginStrike();
    /// The strike's own roll as a critical rate, which all its targets then share.
    float RolledRate() const { return IsCriticalAttack ? 1.f : 0.f; }
    /// Calls back, then stops listening.
    void EndStrike(const Action& onAttackEnd);
};

}  // namespace bf
