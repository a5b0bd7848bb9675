/*
 * Fills two read-only displays with trait bonuses: a panel with the full list and a strip with
 * just attack and HP. Neither keeps a copy of the numbers; RefreshUI reads them from
 * NewTraitDataArchive each time it runs. The panel refreshes itself on opening and on a language
 * change, while the strip does so on ShowUI or when its owner asks. A tap on the strip's button
 * opens the panel.
 */
#include "ui/progression/traits/UpgradeTotalInfoUIController.h"

#include "config/castle/CastleConfig.h"
#include "core/QuenUtility.h"
#include "core/panel/Controls.h"
#include "data/trait/NewTraitDataArchive.h"

namespace bf {
namespace {

void ShowPercent(Label& label, float bonus) {
    label.SetText(fmt::format("+{}%", QuenUtility::GetPercentString(bonus)));
}

// The castle's own value is cut to a whole number, while the bonus is rounded. The bonus label
// disappears at exactly 0, so a small fraction still keeps it on screen.
void ShowCastleStat(Label& originText, double origin, Label& bonusText, float bonus) {
    originText.SetText(std::to_string(static_cast<int64_t>(origin)));
    bonusText.SetActive(bonus != 0);
    bonusText.SetText(fmt::format("+{}", QuenUtility::RoundToInt(bonus)));
}

}  // namespace

void UpgradeTotalInfoUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &UpgradeTotalInfoUIController::CloseUI);
    RedrawOnLanguageChange([this] { RefreshUI(); });
}

void UpgradeTotalInfoUIController::SetOnUI() {
    PanelController::SetOnUI();
    RefreshUI();
}

void UpgradeTotalInfoUIController::RefreshUI() {
    const auto traits = NewTraitDataArchive::Instance();
    const auto& castle = CastleConfig::Castle;
    ShowPercent(*atkText, traits->Normal_GetAllUnitAtkUp());
    ShowPercent(*hpText, traits->Normal_GetAllUnitHpUp());
    ShowCastleStat(*fortressOriginAtkText, castle.castle_atk, *fortressAtkText, traits->Normal_FortressAtkUp());
    ShowCastleStat(*fortressOriginHpText, castle.castle_hp, *fortressHpText, traits->Normal_FortressHpUp());
    ShowPercent(*criticalPerText, traits->Special_CriticalPerUp());
    ShowPercent(*criticalDamageText, traits->Special_CriticalDamageUp());
    ShowPercent(*skillValueUpText, traits->Special_GetSkillUpgrade());
    ShowPercent(*skillCoolTimeText, traits->Special_DecreaseSkillCoolTime());
    ShowPercent(*coolTimeText, traits->Special_DecreaseUnitCoolTime());
    ShowPercent(*xpUpText, traits->Special_Xp_Up());
    addBuffText->SetText(traits->Special_GetIsChoiceImmediately() ? "+1" : "+0");
}

void UpgradeSimpleInfoUI::OnCreate() {
    OnTap(infoButton, this, [] { UpgradeTotalInfoUIController::Instance()->SetOnUI(); });
}

void UpgradeSimpleInfoUI::ShowUI() {
    tween::Kill(canvasGroup);
    // Input is blocked from the start of the fade, but the button reacts only when it ends, half a
    // second later.
    canvasGroup->blocksInput = true;
    infoButton->interactable = false;
    tween::Fade(canvasGroup, 1, 0.5f).RealTime().OnComplete([this] { infoButton->interactable = true; });
    RefreshUI();
}

void UpgradeSimpleInfoUI::HideUI() {
    // A fade-in that is still running must end here, or its OnComplete would make the button of a
    // hidden strip interactable again.
    tween::Kill(canvasGroup);
    canvasGroup->blocksInput = false;
    infoButton->interactable = false;
    tween::Fade(canvasGroup, 0, 0.2f).RealTime();
}

void UpgradeSimpleInfoUI::HideImmediately() {
    // With the alpha at zero and no fade left running, the next ShowUI fades in from nothing.
    tween::Kill(canvasGroup);
    canvasGroup->alpha = 0;
}

void UpgradeSimpleInfoUI::RefreshUI() {
    ShowPercent(*atkText, NewTraitDataArchive::Instance()->Normal_GetAllUnitAtkUp());
    ShowPercent(*hpText, NewTraitDataArchive::Instance()->Normal_GetAllUnitHpUp());
}

}  // namespace bf
