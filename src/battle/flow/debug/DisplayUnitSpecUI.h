#pragma once

#include "core/QuenPool.h"
#include "core/panel/PanelController.h"
#include "support/collections/OrderedMap.h"

namespace bf {

class Status;

/// One line of the developers' unit table: the stats that a kind of unit last spawned with.
class DisplayUnitSpecItem : public Component {
public:
    static Ref<DisplayUnitSpecItem> Build(Node& parent);

    /// `timeLine` is the battle clock.
    void SetUnitSpec(float timeLine, int unitId, const Status& stat);

private:
    Ref<Image> backgroundImage;
    /// Time, name, attack, HP, attack speed, attack range and move speed.
    std::vector<Ref<Label>> columns;
};

/// The developers' table of the units of this battle. Enemies are listed on request, and it can stop the game.
class DisplayUnitSpecUI : public Component {
public:
    static Ref<DisplayUnitSpecUI> Build(Node& parent);
    static Ref<Button> DeveloperButton(Node& parent, const std::string& caption);
    /// Colours a developer button by whether its switch is on.
    static void ShowSwitch(Image& button, bool isOn);

    void AddUnitSpecItem(float timeLine, int unitId, const Status& stat);
    void Reset();

private:
    void OnCreate() override;
    void ShowEnemies(bool isOn);
    void RefreshSpecItems();

    Ref<Button> stopButton;
    Ref<Button> enemySpecButton;
    Ref<Image> enemySpecButtonImage;
    QuenPool<DisplayUnitSpecItem> unitSpecItemPool;
    OrderedMap<int, Ref<DisplayUnitSpecItem>> unitSpecItemDict;
    bool displayEnemySpec = false;
};

}  // namespace bf
