#pragma once

#include <deque>

#include "core/panel/PanelController.h"

namespace bf {

class ColorChangeController;
class SkeletonGraphic;

/// Presents a newly unlocked unit, hero or skill. Unlocks by pieces wait in queues until a reward screen asks for them;
/// they are then shown one after another, units first, and the last one saves the record before it closes.
class UnitUnlockUIController : public SinglePanel<UnitUnlockUIController> {
public:
    BF_NESTED_ENUM(UnlockType, Unit = 0, Hero = 1, Skill = 2);

    static UnitUnlockUIController& Build(Node& parent);

    void AddUnitUnlockQueue(Enums::UnitType unit) { unitUnlockQueue.push_back(unit); }
    void AddHeroUnlockQueue(Enums::HeroType hero) { heroUnlockQueue.push_back(hero); }
    void AddSkillUnlockQueue(Enums::Skill skill) { skillUnlockQueue.push_back(skill); }
    /// Shows the next queued announcement; false when there is none.
    bool CheckUnlockQueue();
    void ResetQueue();

    // Each is ignored while another announcement shows.
    using PanelController::SetOnUI;
    void SetOnUI(Enums::UnitType unit);
    void SetOnUI(Enums::HeroType hero);
    void SetOnUI(Enums::Skill skill);
    /// Moves on to the next announcement, or saves and closes.
    void CloseUI() override;

protected:
    void OnCreate() override;

private:
    template <class Kind>
    bool ShowNextOf(std::deque<Kind>& queue);
    void Open(UnlockType type, const std::string& titleKey);
    void DescribeSkill();
    void SetUnlockFx();
    void ReportToOnboarding(const std::string& funnel, const std::string& shownStep, const std::string& closedStep);
    void Acknowledge();

    Ref<LocalizedTMP> titleLocalizedTMP;
    Ref<Node> normalUnlockFx, rareUnlockFx, epicUnlockFx, heroUnlockFx, skillUnlockFx;
    Ref<LocalizedTMP> nameLocalizedTMP;
    Ref<LocalizedTMP> scriptLocalizedTMP;
    Ref<Node> unitInformationObject;
    Ref<SkeletonGraphic> unitSpine;
    Ref<Node> gradeTextObject;
    Ref<LocalizedTMP> gradeTextTMP;
    Ref<ColorChangeController> gradeTextColorChangeController;
    Ref<Node> heroInformationObject;
    Ref<SkeletonGraphic> heroSpine;
    Ref<Node> skillInformationObject;
    Ref<Image> skillIconImage;
    Ref<Button> closeButton;

    Enums::HeroType HeroType{};
    Enums::UnitType UnitType{};
    Enums::Skill SKillType{};
    UnlockType unlockType = UnlockType::Unit;
    std::deque<Enums::UnitType> unitUnlockQueue;
    std::deque<Enums::HeroType> heroUnlockQueue;
    std::deque<Enums::Skill> skillUnlockQueue;
    Action OnClose;
    bool isSavingToClose = false;
};

}  // namespace bf
