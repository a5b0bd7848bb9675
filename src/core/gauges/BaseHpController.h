#pragma once

#include "engine/scene/Node.h"

namespace bf {

class SpriteRenderer;

/// The base of the health bars over the battlefield's buildings.
class BaseHpController : public Component {
public:
    virtual void SetGauge(double /*hp*/, double /*maxHp*/) {}

    /// Fades the whole bar.
    float Alpha() const { return alpha; }
    void SetAlpha(float value);

private:
    float alpha = 1;
};

/// The bar of a captured tower: red while the enemy holds it, green while the player does.
class TowerHpGaugeController : public BaseHpController {
public:
    static TowerHpGaugeController& Build(Node& parent);

    /// Also fills the bar.
    void SetIsEnemy(bool isEnemy);
    void SetGauge(double hp, double maxHp) override;

    Ref<SpriteRenderer> bar;
};

/// The bar of a neutral building: the player's green half on the left and the enemy's red half on the right.
class NeutralHpGaugeController : public BaseHpController {
public:
    static NeutralHpGaugeController& Build(Node& parent);

    using BaseHpController::SetGauge;
    void SetGauge(double total_red, double current_red, double total_green, double current_green);

    Ref<SpriteRenderer> redGaugeRect;
    Ref<SpriteRenderer> greenGaugeRect;
};

}  // namespace bf
