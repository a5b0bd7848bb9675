#pragma once

#include <vector>

#include "core/Enums.h"
#include "engine/scene/Node.h"

namespace bf {

class Collider;
class NeutralHpGaugeController;

/// A building between the fortresses that both sides fight over. Its HP is split into one half per side, and the side
/// whose damage empties the other's half wins it.
class BaseNeutral : public Component {
public:
    Ref<Node> centerAnchor;
    Ref<Node> leftAnchor;
    Ref<Node> rightAnchor;
    Ref<Collider> collider;

    /// The holder.
    Enums::OrganizationType organizationType = Enums::OrganizationType::Neutral;
    /// Fallen, or changing hands: it takes no damage and is nobody's target.
    bool isDestory = false;
    double hp = 0;
    double halfHp = 0;
    double humanHp = 0;
    double enemyHp = 0;

    Vec2 CenterAnchor() const { return centerAnchor->Position(); }
    Vec2 LeftAnchor() const { return leftAnchor->Position(); }
    Vec2 RightAnchor() const { return rightAnchor->Position(); }
    Ref<Node> GetCenterAnchor() const { return centerAnchor; }
    Ref<Node> GetLeftAnchor() const { return leftAnchor; }
    Ref<Node> GetRightAnchor() const { return rightAnchor; }
    /// Standing, and not held by that side.
    bool IsTargetFor(bool isEnemy) const;

    /// `isEnemy` is the attacker's side.
    virtual void SetDamage(bool isEnemy, double damage, bool isCritical = false) = 0;
    /// Columns and rows of the grid.
    void SetCollision(const std::vector<int>& collision_size);

protected:
    /// Standing and neutral, with both halves full.
    void ResetContest(const std::vector<int>& collision_size, double fullHp);
    /// Takes the damage from the half of the attacker's opponent; true when that wins the building.
    bool Contest(bool isEnemy, double damage);
    void ShowContest(NeutralHpGaugeController& gauge) const;
};

}  // namespace bf
