#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class CardUIController;
class HeroUIController;
class RosterList;
class SkillUIController;

/// The lobby's army screen, whose three tabs list the units, the heroes and the skills. Each tab has a dot that tells
/// that something can be done there now; screens that change any of that have it recomputed.
class UnitHeroUIController : public SinglePanel<UnitHeroUIController> {
public:
    BF_NESTED_ENUM(TabType, Unit = 0, Hero = 1, Skill = 2);

    static UnitHeroUIController& Build(Node& parent);

    TabType currentTabType = TabType::Unit;
    Ref<Button> unitTabButton;
    Ref<Button> heroTabButton;
    Ref<Button> skillTabButton;

    Ref<CardUIController> UnitUI_Instance() const { return unitUI; }

    /// Opens at once, on the Unit tab.
    void SetOnUI_CustomSortingOrder() override;
    void CloseUI() override { ClosePanelImmediate(); }
    /// Shows a locked tab too: it is the tab buttons that refuse.
    void SetTab(TabType tabType);
    /// Redraws the current list and the three dots.
    void RefreshUI();

    // Each recomputes one dot and tells whether it shows.
    bool RefreshUnitTabNoti();
    bool RefreshHeroTabNoti();
    bool RefreshSkillTabNoti();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void TapUnitTab();
    void TapHeroTab();
    void TapSkillTab();
    void RefreshDots();
    RosterList& CurrentList() const;

    Ref<Node> unitTabActiveObject;
    Ref<Node> heroTabActiveObject;
    Ref<Node> heroTabLockObject;
    Ref<Node> skillTabActiveObject;
    Ref<Node> skillTabLockObject;
    Ref<CardUIController> unitUI;
    Ref<Node> unitUINotiObject;
    Ref<HeroUIController> heroUI;
    Ref<Node> heroUINotiObject;
    Ref<SkillUIController> skillUI;
    Ref<Node> skillUINotiObject;
};

}  // namespace bf
