#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class SpriteChangeController;
class StarController;

/// The seconds between two summons of a unit, with the traits and the choices taken in this battle.
float SummonCooldownOf(int unitId);

/// A place for one kind of unit, on the HUD or in the overview: empty, locked, or showing the unit with its tier,
/// promotion, squad size and choice stars.
class UnitSlot : public Component {
public:
    static constexpr Vec2 kSize{162, 188};

    /// None in an empty slot.
    Enums::UnitType unitType() const { return type; }
    int unitId() const { return id; }
    bool IsEmpty() const { return type == Enums::UnitType::None; }

    /// Follows the choices taken so far.
    virtual void RefreshUI();

protected:
    /// Builds what every slot shows on this component's node; `face` is where a subclass adds its own.
    void BuildFace();
    void ShowUnit(Enums::UnitType unit, bool isLock);

    Ref<Button> button;
    Ref<Node> face;

private:
    void SetBackgroundAndFrame();
    void SetSummonCount();

    Enums::UnitType type = Enums::UnitType::None;
    int id = 0;

    Ref<Node> disabledObject;
    Ref<Node> enabledObject;
    Ref<Node> activeObject;
    /// One for each tier, then that of the finest Epic units.
    Ref<SpriteChangeController> background;
    /// For the first promotion and the second.
    Ref<SpriteChangeController> promotionFrame;
    Ref<Image> unitImage;
    Ref<Label> summonCountText;
    Ref<StarController> starController;
};

/// A slot of the HUD. It summons its unit each time its cooldown has run out; a tap only shows the unit's bonuses.
class UnitSummonButton : public UnitSlot {
public:
    static Ref<UnitSummonButton> Build(Node& parent);

    /// The full cooldown, in game seconds.
    float summonCooltime() const { return fullCooldown; }

    /// None empties the slot.
    void SetUnit(Enums::UnitType unit, bool isLock);
    void RefreshUI() override;

private:
    void OnCreate() override;
    void OnFrame() override;
    void SetMaxCoolTime();
    void RefreshCooltime();
    void SummonUnit();
    void SetOnChoiceInformationBubble();

    float fullCooldown = 0;
    float currentCooltime = 0;

    Ref<Image> cooltimeGauge;
    Ref<Image> cooltimeBar;
    Ref<Label> cooltimeText;
    Ref<Node> bubble;
    Ref<Label> hpBonusText;
    Ref<Label> attackBonusText;
};

}  // namespace bf
