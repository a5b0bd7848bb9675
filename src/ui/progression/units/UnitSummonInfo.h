#pragma once

#include "core/QuenPool.h"
#include "core/panel/PanelController.h"

namespace bf {

class ColorChangeController;
class SpriteChangeController;

/// A self-contained summon slot for a battle's HUD: the figures that one summon brings, a star for each choice taken
/// for the unit, and a cooldown that summons it whenever it runs out. It is empty until it is given a unit.
class UnitSummonInfo : public Component {
public:
    static UnitSummonInfo& Build(Node& parent);

    Enums::UnitType UnitType() const { return unitType; }
    float CurrentCoolTime() const { return currentCoolTime; }
    float MaxCoolTime() const { return maxCoolTime; }
    bool IsSummonable() const { return isSummonable; }

    /// None empties the slot.
    void SetUnit(Enums::UnitType type);
    void RefreshUI();
    void SetMaxCoolTime();
    /// Back to the start of the cooldown.
    void SetAutoSummonMode() { Restart(false); }
    /// Due, and waiting for the button's action.
    void SetModeReset() { Restart(true); }
    void OnChangeGimmickBuff(bool isEnemyBuff);

protected:
    void OnStart() override;

private:
    void OnFrame() override;
    void SetCurrentCoolTime(float seconds);
    void SetSummonable(bool value);
    void Restart(bool isDue);
    void OnChoiceTaken(int choiceId);
    void ShowFigures(int unitId);
    void ShowStars(int unitId);
    void Summon();

    Ref<Button> summonButton;
    Ref<Node> summonButtonActiveObject;
    Ref<Label> costText;
    Ref<ColorChangeController> costColorCont;
    Ref<SpriteChangeController> buttonSpriteCont;
    /// Child k holds the images of k + 1 figures.
    Ref<Node> units;
    Ref<Node> gaugeObj;
    Ref<Image> gaugeFill;
    Ref<Label> remainTimeText;
    QuenPool<Image> starPool;

    std::vector<Ref<Image>> stars;
    Enums::UnitType unitType = Enums::UnitType::None;
    float currentCoolTime = 0;
    float maxCoolTime = 0;
    bool isSummonable = false;
};

}  // namespace bf
