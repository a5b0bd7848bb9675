#pragma once

#include "battle/flow/PausingPanel.h"
#include "battle/flow/hud/UnitSummonButton.h"
#include "core/QuenPool.h"

namespace bf {

class ChoiceItem;

/// A unit in the overview. It only shows, and tells of taps.
class UnitSummonButton_Overview : public UnitSlot {
public:
    static Ref<UnitSummonButton_Overview> Build(Node& parent);

    Action OnClick;

    void SetUnit(Enums::UnitType unit, bool isLock);
    void SetSelectedObject(bool isOn) { selectedObject->SetActive(isOn); }

private:
    void OnCreate() override;

    Ref<Node> selectedObject;
};

/// A skill in the overview, or the empty place for one.
class SkillButton_Overview : public Component {
public:
    static Ref<SkillButton_Overview> Build(Node& parent);

    Action OnClick;

    Enums::Skill skillType() const { return skill; }
    void SetSkill(Enums::Skill newSkill);
    void RefreshUI();
    void SetSelectedObject(bool isOn) { selectedObject->SetActive(isOn); }

private:
    void OnCreate() override;

    Enums::Skill skill = Enums::Skill::None;
    Ref<Button> button;
    Ref<Image> skillImage;
    Ref<Node> emptyObject;
    Ref<StarController> starController;
    Ref<Node> selectedObject;
};

/// Everything taken so far in this battle: the units, the skills, and their upgrades as cards. Tapping a unit or a
/// skill narrows the cards to its own, and tapping it again shows all.
class SelectedChoiceOverviewUIController : public WithInstance<SelectedChoiceOverviewUIController, PausingPanel> {
public:
    BF_NESTED_ENUM(HistoryType, None = 0, Unit = 1, Skill = 2);

    static SelectedChoiceOverviewUIController& Build(Node& parent);

    /// Empties both rows for a new battle.
    void Initialize();
    /// Follows a choice that the HUD has dealt with already.
    void RefreshUI(int choiceId);

    void SetOnUI() override;
    void CloseUI() override;

private:
    void OnCreate() override;
    void SetHistory(HistoryType history, int index);
    bool IsListed(int choiceId) const;
    void RefreshChoiceItem();

    std::vector<Ref<UnitSummonButton_Overview>> unitSummonButtonList;
    std::vector<Ref<SkillButton_Overview>> skillButtonList;
    /// Each card stands in a cell of its own, which is what the grid lays out.
    QuenPool<ChoiceItem> choiceItemPool;
    std::vector<Ref<ChoiceItem>> shownCards;
    Ref<Node> emptyText;
    Ref<Button> closeButton;

    HistoryType currentHistory = HistoryType::None;
    int currentIndex = 0;
    int currentSelectedId = 0;
};

}  // namespace bf
