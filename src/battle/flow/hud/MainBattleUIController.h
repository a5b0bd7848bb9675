#pragma once

#include <vector>

#include "core/Enums.h"
#include "core/QuenPool.h"
#include "core/panel/PanelController.h"

namespace bf {

class BaseUnit;
class DisplayUnitSpecUI;
class GainFxController;
class Hero;
class HeroStateObject;
class ReduceCooltimeAdsUIController;
class SelectedChoiceOverviewUIController;
class SkillButton;
class SkillInformationObject;
class UnitSummonButton;

/// The battle screen: the summon slots, skill buttons and hero summon, the experience bar, and the pause, speed and
/// boost buttons. `SetUI` resets all of it and listens afresh, so nothing of an earlier battle shows.
class MainBattleUIController : public WithInstance<MainBattleUIController> {
public:
    BF_NESTED_ENUM(HeroSummonState, Cooltime = 0, Enabled = 1, Active = 2, Disabled = 3);

    /// The widths of the bars when they are full.
    static constexpr float kExpBarWidth = 700;
    static constexpr float kBoostBarWidth = 70;
    /// How far down from the screen's top the widgets along it reach, in canvas units: the experience bar's star is the
    /// lowest of them, and the field's bars stand below it.
    static constexpr float kTopBandDepth = 316;

    /// Builds the HUD and the popups that it opens.
    static MainBattleUIController& Build(Node& parent);

    /// Holds the raid's top bar, and is shown in a raid only.
    Ref<Node> PveTopUI;
    Ref<Button> pauseButton;
    Ref<Button> heroSummonButton;

    void SetUI();
    void CloseUI();
    /// Redraws the summon slots.
    void RefreshUI();

    void SetExp(float currentExp, float maxExp);
    void SetMaxExp();
    /// Lets the amount rise as a number; those of one frame are added up.
    void AddExpList(int exp) { gainedExpQueue.push_back(exp); }
    /// In seconds.
    void SetTimer(float time);
    void RefreshTimerBoostIcon();
    void RefreshTimerBoostRemainTime(float remainTime);

    // Skills
    void AddSkillButton(Enums::Skill skill);
    /// Empty unless this battle has unlocked the skill.
    Ref<SkillButton> GetSkillButton(Enums::Skill skill) const;
    void SetOnSkillInformation(Enums::Skill skill);
    void SetOffSkillInformation();

    // The hero
    HeroSummonState heroSummonState() const { return heroState; }
    /// An enemy champion has come, which may cut the wait for the hero short.
    void ActiveHeroSummonButton();
    void SelectHeroEvent(Enums::HeroType heroType);
    void AddHeroStateObject(Ref<Hero> hero, bool usableSkill, float skillCooltime);

    // Developer tools
    bool IsCheatSpeedUp() const { return cheatSpeedUp; }
    bool IsDisplayUnitSpecUI() const;
    void AddUnitSpecUI(const BaseUnit& unit);

private:
    friend struct BattleHudLayout;

    void OnCreate() override;
    void OnFrame() override;

    void OnChoiceTaken(int choiceId);
    void UnlockUnit(int unitId);
    void UnlockSkill(Enums::Skill skill);
    void ApplyGameMode();
    void ShowGainedExp();
    void SetSpeedUp(bool isOn);
    void RefreshSpeedUp();
    void OpenPause();
    void TakeTimerBoost();
    void SetSkillButton();

    void SetHeroSummonObject();
    void EnterHeroState(HeroSummonState state);
    void StartHeroCooldown(float seconds);
    void CountHeroCooldown();
    void SummonHero();
    void RefreshHeroSummonObject();

    void BindDeveloperTools();
    void SetCheatButton();
    void SetCheatSpeedUpButton();
    void ShowUnitSpecs(bool isOn);

    /// All that shows; the controller's own node stays active.
    Ref<Node> screen;
    Ref<LocalizedTMP> titleText;
    std::vector<Ref<UnitSummonButton>> unitSummonButtonList;
    Ref<Button> selectedChoiceButton;
    Ref<SelectedChoiceOverviewUIController> selectedChoiceOverviewUI;

    Ref<Node> needPointGauge;
    Ref<Label> gaugeText;
    Ref<Label> choiceLevelText;
    std::vector<Ref<GainFxController>> gainedExpFxList;
    size_t currentGainedExpListIndex = 0;
    std::vector<int> gainedExpQueue;

    Ref<Node> timerObject;
    Ref<Label> timerText;
    Ref<Node> cannonGaugeObject;
    Ref<Image> cannonGaugeFillImage;

    Ref<Node> speedupButtonObject;
    Ref<Button> speedup_purchasedButton_on;
    Ref<Button> speedup_purchasedButton_off;

    Ref<ReduceCooltimeAdsUIController> timerBoostUI;
    Ref<Button> timerBoostAdsButton;
    Ref<Node> timerBoostAdsButton_adsIconObject;
    Ref<Node> timerBoostActiveObject;
    Ref<Node> timerBoostRemainGauge;
    Ref<Label> timerBoostRemainText;

    QuenPool<SkillButton> skillButtonPool;
    std::vector<Ref<SkillButton>> currentSkillButtonList;
    Ref<Node> skillInformationObject;
    /// Entry i is that of skill i + 1.
    std::vector<Ref<SkillInformationObject>> skillInformationObjectList;

    HeroSummonState heroState = HeroSummonState::Disabled;
    int heroSummonCount = 0;
    float heroSummonCooltime = 0;
    float heroSummonTimer = 0;
    Ref<Node> heroCooltimeObject;
    Ref<Image> heroSummonCooltimeShadowGauge;
    Ref<Node> heroSummonCooltimeGaugeBarRect;
    Ref<Label> heroSummonCooltimeText;
    Ref<Node> heroSummonObject;
    Ref<HeroStateObject> heroStateObject;

    bool cheatSpeedUp = false;
    Ref<Node> developerTools;
    Ref<Button> stageClearButton;
    Ref<Button> stageDefeatButton;
    Ref<Button> choiceLevelUpButton;
    Ref<Button> attackAreaButton;
    Ref<Image> attackAreaButtonImage;
    Ref<Button> unitSpecButton;
    Ref<Image> unitSpecButtonImage;
    Ref<Button> speedUpButton;
    Ref<Label> speedUpText;
    Ref<Label> cheatTimerText;
    Ref<DisplayUnitSpecUI> displayUnitSpecUI;
};

}  // namespace bf
