#pragma once

#include <map>

#include "battle/combat/gimmicks/BaseNeutral.h"
#include "core/QuenPool.h"
#include "core/Singleton.h"

namespace bf {

class BaseUnit;
class Fortress;

using GimmickContainer = std::map<Enums::GimmickType, scene::Template<Component>>;

/// Places the rocks, swamps, fog and neutral buildings of a battle. It answers which building is nearest, and holds
/// what they do to the armies: the armories' bonuses and the fog's shortened range.
class GimmickManager : public WithInstance<GimmickManager> {
public:
    /// Fills the templates.
    GimmickManager();

    GimmickContainer gimmickContainer;
    // Fractions won from armories
    float humanAttackBuffPercent = 0;
    float humanHpBuffPercent = 0;
    float enemyAttackBuffPercent = 0;
    float enemyHpBuffPercent = 0;
    /// Multiplies the reach of all but melee units.
    float decreaseAttackRange = 1;
    /// True when the enemy's side has gained.
    Event<bool> onGimmickBuff;
    std::vector<Ref<BaseNeutral>> neutral;

    /// The caller sets up the component of its kind: `GetObstacle(type, pos)->Get<Gimmick_Rock>()->SetRock(id)`.
    Ref<Node> GetObstacle(Enums::GimmickType type, Vec2 pos);
    /// Clears the field, the bonuses and the listeners of `onGimmickBuff`.
    void ResetGimmick();
    /// Adds to the bonuses.
    void SetGimmickBuff(float humanAttack, float humanHp, float enemyAttack, float enemyHp);
    void RemoveNeutralList(Ref<BaseNeutral> building);

    /// The nearest standing building that the asker's side does not hold, if any.
    Ref<BaseNeutral> GetNearestNeutral(const BaseUnit& unit) const;
    Ref<BaseNeutral> GetNearestNeutral(const BaseNeutral& myNeutral) const;
    Ref<BaseNeutral> GetNearestNeutral(const Fortress& fortress, float attackRange) const;
    /// The building's left, right or centre anchor; ties go in that order.
    static Vec2 GetNearestAnchor(Vec2 point, const BaseNeutral& building);

protected:
    void OnCreate() override;

private:
    std::map<Enums::GimmickType, QuenPool<Component>> gimmickPool;
    Event<> onReturn;
};

}  // namespace bf
