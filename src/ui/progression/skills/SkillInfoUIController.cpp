/*
 * Runs the skill info popup: it shows one skill's stats, gauge and matching action button,
 * switches between the effect and preview tabs, and pays for level-ups. SetOnUI picks the skill,
 * and RefreshUI redraws from skillType and currentTab. SetGauge has to run before SetButton, which
 * uses the state that SetGauge derives. LevelUp pays, raises the skill and commits;
 * CelebrateLevelUp then refreshes this popup and the screens around it.
 */
#include "ui/progression/skills/SkillInfoUIController.h"

#include "config/skills/SkillConfig.h"
#include "core/Constants.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "data/roster/SkillDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "preview/PreviewUIController.h"
#include "support/text/NumberFormat.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/progression/roster/UnitHeroUIController.h"
#include "ui/progression/skills/SkillInfoTabs.h"
#include "ui/progression/widgets/CostButton.h"
#include "ui/progression/widgets/Progression.h"
#include "ui/progression/widgets/StatRow.h"
#include "ui/progression/widgets/UpgradeGaugeController.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {
namespace {

using Enums::Skill;
using progression::GuideType;

constexpr float kBubblePopSeconds = 0.1f;
constexpr float kBubbleSeconds = 1.5f;

// Returns a reference into the archive, so Upgrade on the result changes the stored record. A
// skill without a record makes at() throw.
SkillDataArchive::SkillData& StateOf(Skill skill) { return SkillDataArchive::Instance()->SkillDict.at(skill); }

/// The skills that strengthen troops do so by a share of their stats.
std::string WriteEffect(Skill skill, float amount) {
    const bool isShare = skill == Skill::ForTheKing || skill == Skill::Attack;
    // A share of 0.25 is written as 25.0%, while a plain amount of 12.5 stays 12.5.
    return isShare ? FormatFixed(amount * 100, 1) + "%" : FormatFixed(amount, 1);
}

}  // namespace

void SkillInfoUIController::OnCreate() {
    PanelController::OnCreate();
    // Makes a click handler for one guide type. The type is fixed here, but skillType is read at
    // the tap, so the handler also fits skills opened later.
    const auto leadToGuide = [this](GuideType type) {
        return [this, type] {
            if (purchase::IsGuideUnlocked()) SfxController::PlayButtonSound();
            progression::OpenGuide(*this, type, ToInt(skillType));
        };
    };
    OnTap(closeButton, this, &SkillInfoUIController::CloseUI);
    effectTabButton->OnClick.Add(this, [this] { ClickTab(Tab::Effect); });
    previewTabButton->OnClick.Add(this, [this] { ClickTab(Tab::Preview); });
    OnTap(upgradeButton->button, this, &SkillInfoUIController::LevelUp);
    notEnoughExpButton->button->OnClick.Add(this, leadToGuide(GuideType::Skill_Exp_Common));
    pieceButton->button->OnClick.Add(this, leadToGuide(GuideType::Skill_Piece_Common));
    skillDescriptionButton->OnClick.Add(this, &SkillInfoUIController::ShowDescription);
    // A preview plays on under a new language; only what is written beside it is written again.
    RedrawOnLanguageChange([this] {
        // The gauge comes before the button here too, for the same reason as in RefreshUI.
        SetStat();
        SetGauge();
        SetButton();
        if (currentTab != Tab::Preview) effectTab->RefreshUI(skillType);
    });
}

void SkillInfoUIController::SetOnUI(Skill skill) {
    // The top bar remembers one state only, which a second opening must not overwrite.
    if (IsOpen()) {
        // Must come before currentTab is reset below, because LeavePreview does nothing unless
        // that field still says Preview.
        LeavePreview();
    } else {
        TopUIController::Instance()->SetTopUI(TopUIController::TopState::SkillInfo);
    }
    PanelController::SetOnUI();
    HideDescription();
    upgradeFxObject->SetActive(false);
    // Set before RefreshUI, since each of its steps looks up the config and the record by this
    // field.
    skillType = skill;
    currentTab = Tab::Effect;
    effectTab->ResetScroll();
    RefreshUI();
}

void SkillInfoUIController::CloseUI() {
    // Without this check a second close would put the top bar back a second time.
    if (!IsOpen()) return;
    TopUIController::Instance()->SetPreviousState();
    LeavePreview();
    PanelController::CloseUI();
}

void SkillInfoUIController::ClickTab(Tab tab) {
    if (tab == currentTab) return;
    // The old tab has to be left while currentTab still names it; after the assignment a running
    // preview would not be stopped.
    LeavePreview();
    currentTab = tab;
    RefreshUI();
}

void SkillInfoUIController::LeavePreview() {
    if (currentTab != Tab::Preview) return;
    PreviewUIController::Instance()->CloseUI();
    previewTab->OffPreview();
}

void SkillInfoUIController::RefreshUI() {
    SetSkillInformation();
    SetStat();
    SetGauge();
    SetButton();

    const bool isPreview = currentTab == Tab::Preview;
    effectTabActiveObject->SetActive(!isPreview);
    effectTab->SetActive(!isPreview);
    previewTabActiveObject->SetActive(isPreview);
    previewTab->SetActive(isPreview);
    if (isPreview) {
        previewTab->RefreshUI(skillType);
    } else {
        effectTab->RefreshUI(skillType);
    }
}

void SkillInfoUIController::SetSkillInformation() {
    skillNameTMP->LocalizeByKey(BFR::Constants::GetSkillNameKey(skillType));
    // Skill numbers start at 1 and sprites at 0, so skill 3 uses sprite 2.
    skillIconSpriteController->SetSprite(ToInt(skillType) - 1);
    skillLevelTMP->Localize("text_level", StateOf(skillType).level + 1);
    skillScriptTMP->LocalizeByKey(fmt::format("skill_{}_concept_info", ToInt(skillType)));
}

void SkillInfoUIController::SetStat() {
    const auto& row = SkillConfig::SkillDict.at(skillType);
    const auto& skill = StateOf(skillType);
    // The stored level starts at 0, where the base factor applies alone. With a base of 10 and 0.5
    // per level, level 4 gives 10 + 0.5 * 4 = 12.
    const float effect = row.factor_1 + row.factor_1_level_value * static_cast<float>(skill.level);
    // The gain in brackets is left out for a locked skill and for one at its highest level.
    const bool canGain = skill.is_unlocked && skill.level < row.skill_max_level;

    const auto effectStat = effectStats.at(ToInt(skillType) - 1);
    // There is one effect row per skill, in the order of the skill numbers; the others are hidden
    // because the last skill shown may have used one of them.
    for (const auto& stat : effectStats) stat->SetActive(stat == effectStat);
    effectStat->Show(WriteEffect(skillType, effect),
                     canGain ? fmt::format("(+{})", WriteEffect(skillType, row.factor_1_level_value)) : "");
    areaStat->SetActive(skillType != Skill::Attack);
    areaStat->Show(FormatFixed(row.skill_area, 1));
    cooltimeStat->Show(FormatFixed(row.skill_cooltime, 1));
}

void SkillInfoUIController::SetGauge() {
    const auto& row = SkillConfig::SkillDict.at(skillType);
    const auto& skill = StateOf(skillType);
    gauge->SetSkillGauge(skillType, " / ");
    // A locked skill leaves the button state as it was for an earlier skill, so SetButton must
    // check the lock before it reads that state.
    if (!skill.is_unlocked) return;
    // The highest level is tested first, so no experience is looked up for a step beyond it.
    // Experience equal to the need is enough: 20 of 20 enables the upgrade, 19 does not.
    currentUpgradeButtonState = skill.level >= row.skill_max_level    ? UpgradeButtonState::MaxLevel
                                : skill.exp < row.GetExp(skill.level) ? UpgradeButtonState::UpgradeDisabled
                                                                      : UpgradeButtonState::UpgradeEnabled;
}

void SkillInfoUIController::SetButton() {
    const auto& row = SkillConfig::SkillDict.at(skillType);
    const auto& skill = StateOf(skillType);
    const auto art = ItemSpriteContainer::Instance();
    // All four buttons are hidden first, and then the one that fits the skill's state is shown.
    for (const auto& button : {upgradeButton, notEnoughExpButton, pieceButton}) button->SetActive(false);
    maxLevelButton->SetActive(false);
    // Stored for LevelUp, so the amount charged is the one last worked out for the button.
    upgradeCost = row.GetUpgradeCost(skill.level);

    // A locked skill shows its pieces against the unlock price, whatever its level and experience.
    if (!skill.is_unlocked)
        return pieceButton->ShowProgress(art->skillPieceDict[skillType], skill.piece, row.unlock_price);
    switch (currentUpgradeButtonState) {
        case UpgradeButtonState::MaxLevel: return maxLevelButton->SetActive(true);
        case UpgradeButtonState::UpgradeEnabled: return upgradeButton->ShowGoldPrice(upgradeCost);
        case UpgradeButtonState::UpgradeDisabled:
            return notEnoughExpButton->ShowProgress(art->skillExpDict[skillType], skill.exp, row.GetExp(skill.level));
    }
}

void SkillInfoUIController::LevelUp() {
    // Ignores taps while a purchase is still running, so that one level-up is not paid for twice.
    if (purchase::IsUnderWay()) return;
    // When the payment fails, the gold guide opens and the skill stays as it is.
    if (!purchase::Pay({Enums::ItemIndex::Gold, upgradeCost}, "skill_upgrade")) {
        return progression::OpenGuide(*this, GuideType::Gold, ToInt(skillType));
    }
    StateOf(skillType).Upgrade();
    purchase::Commit(this, [this] { CelebrateLevelUp(); });
}

void SkillInfoUIController::CelebrateLevelUp() {
    PlaySfx(&SfxController::Sfx_Levelup);
    WalletDataArchive::Of(Enums::ItemIndex::Gold).Refresh();
    UnitHeroUIController::Instance()->RefreshUI();
    progression::RefreshTabDots();
    // The popup may have been closed while the commit was running; the screens behind it are
    // refreshed in either case.
    if (IsOpen()) RefreshUI();
    progression::Replay(*upgradeFxObject);
    // Reads the level after Upgrade, so the effect tab receives the level just reached.
    PlayUpgradeFx(StateOf(skillType).level);
}

void SkillInfoUIController::PlayUpgradeFx(int currentLevel) { effectTab->PlayUpgradeFx(currentLevel); }

void SkillInfoUIController::ShowDescription() {
    // Starts from a clean bubble, so a second tap during the display restarts it and leaves no
    // older shrink pending.
    HideDescription();
    skillDescriptionTMP->LocalizeByKey(fmt::format("skill_{}_detail_info", ToInt(skillType)));
    tween::Scale(descriptionBubbleRect, 1, kBubblePopSeconds).RealTime();
    // Both tweens are created at once and the delay keeps them apart: the bubble grows until 0.1
    // s, stays, and shrinks from 1.5 s to 1.6 s.
    tween::Scale(descriptionBubbleRect, 0, kBubblePopSeconds).SetDelay(kBubbleSeconds).RealTime();
}

void SkillInfoUIController::HideDescription() {
    // The tweens are killed before the scale is set, since a running one would overwrite the 0.
    tween::Kill(descriptionBubbleRect);
    descriptionBubbleRect->SetScale(0);
}

}  // namespace bf
