/*
 * Hands out gimmicks from one pool per type and takes them all back at once in ResetGimmick.
 * GetObstacle also enters neutral buildings in the list that the nearest-building searches go
 * through. A building leaves that list through RemoveNeutralList or with the reset. The bonuses
 * and the fog's range factor are plain fields that hold until the next reset.
 */
#include "battle/combat/gimmicks/GimmickManager.h"

#include "battle/combat/attacks/Strike.h"
#include "battle/combat/fortress/Fortress.h"
#include "core/popups/InstantMsgUIController.h"

namespace bf {
namespace {

constexpr float kRangeInFog = 0.5f;

/// The building of the least measure below `strike::kFar`; the first of equals.
template <class Measure>
Ref<BaseNeutral> Nearest(const std::vector<Ref<BaseNeutral>>& buildings, Measure measure) {
    // Stays empty when there is no building, or when the measure turns each one down by returning
    // kFar.
    Ref<BaseNeutral> nearest;
    float least = strike::kFar;
    for (const auto& building : buildings) {
        const float value = measure(*building);
        if (value < least) nearest = building, least = value;
    }
    return nearest;
}

}  // namespace

void GimmickManager::OnCreate() {
    for (const auto& [type, build] : gimmickContainer) gimmickPool[type] = QuenPool<Component>(build, GetNode(), 1);
}

Ref<Node> GimmickManager::GetObstacle(Enums::GimmickType type, Vec2 pos) {
    // Throws for a type that has no template. The reference stays valid in the release callback
    // below, because map elements do not move.
    auto& pool = gimmickPool.at(type);
    const auto object = pool.Get();
    Node& node = object->GetNode();
    node.SetPosition(pos);
    // Sorts by row first, and the column only settles ties: (2, 3) gives 3.02.
    node.depth = pos.y + pos.x / 100;
    onReturn.Add(this, [&pool, object] { pool.Release(object); });

    if (const auto building = object.As<BaseNeutral>()) neutral.push_back(building);
    if (type == Enums::GimmickType::Fog) decreaseAttackRange = kRangeInFog;
    return node;
}

void GimmickManager::ResetGimmick() {
    onGimmickBuff.Clear();
    humanAttackBuffPercent = humanHpBuffPercent = enemyAttackBuffPercent = enemyHpBuffPercent = 0;
    decreaseAttackRange = 1;
    onReturn();
    // Without this, the next reset would release the same objects a second time.
    onReturn.Clear();
    neutral.clear();
}

void GimmickManager::SetGimmickBuff(float humanAttack, float humanHp, float enemyAttack, float enemyHp) {
    // A call is taken as a gain for one side: (0, 0, 0.1, 0) shows the enemy's message and raises
    // onGimmickBuff with true.
    const bool isPlayersGain = humanAttack > 0 || humanHp > 0;
    if (const auto toast = InstantMsgUIController::Instance()) {
        toast->PlayLocalKeyMsg(isPlayersGain ? "battle_neutral_buff_ally" : "battle_neutral_buff_enemy");
    }
    humanAttackBuffPercent += humanAttack;
    humanHpBuffPercent += humanHp;
    enemyAttackBuffPercent += enemyAttack;
    enemyHpBuffPercent += enemyHp;
    // Raised after the sums, so that listeners read the new totals.
    onGimmickBuff(!isPlayersGain);
}

void GimmickManager::RemoveNeutralList(Ref<BaseNeutral> building) { RemoveFirst(neutral, building); }

Ref<BaseNeutral> GimmickManager::GetNearestNeutral(const BaseUnit& unit) const {
    return Nearest(neutral, [&](const BaseNeutral& building) {
        if (!building.IsTargetFor(unit.IsEnemy)) return strike::kFar;
        return field::SqrDepthDistance(unit.Position(), building.CenterAnchor());
    });
}

Ref<BaseNeutral> GimmickManager::GetNearestNeutral(const BaseNeutral& myNeutral) const {
    return Nearest(neutral, [&](const BaseNeutral& building) {
        // Comparing holders also rules out the asking building, which is in the list itself.
        if (building.isDestory || building.organizationType == myNeutral.organizationType) return strike::kFar;
        return field::SqrDepthDistance(myNeutral.CenterAnchor(), building.CenterAnchor());
    });
}

Ref<BaseNeutral> GimmickManager::GetNearestNeutral(const Fortress& fortress, float attackRange) const {
    const Vec2 barricade = fortress.GetBarricadePoint();
    return Nearest(neutral, [&](const BaseNeutral& building) {
        // The anchor is chosen by straight distance, but only its horizontal distance counts
        // against the range, which is inclusive. An anchor 3 away is accepted at range 3 and
        // turned down at range 2.
        const float distance = std::abs(barricade.x - GetNearestAnchor(barricade, building).x);
        return building.IsTargetFor(fortress.isEnemy) && distance <= attackRange ? distance : strike::kFar;
    });
}

Vec2 GimmickManager::GetNearestAnchor(Vec2 point, const BaseNeutral& building) {
    const auto nearer = [point](Vec2 one, Vec2 other) {
        return (one - point).SqrLength() < (other - point).SqrLength();
    };
    return std::min({building.LeftAnchor(), building.RightAnchor(), building.CenterAnchor()}, nearer);
}

}  // namespace bf
