/*
 * Keeps a hero card in step with the hero's stored data, and clears the hero's notice when the
 * card is tapped. Initialized binds the card to its hero and has to run first, because the other
 * methods look that hero up. RefreshUI redraws the whole card, whereas a refresh of a gem wallet
 * updates only the red dot.
 */
#include "ui/progression/heroes/HeroItem.h"

#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "data/roster/HeroDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/progression/heroes/RainbowGemUI.h"
#include "ui/progression/widgets/Progression.h"
#include "ui/progression/widgets/UpgradeGaugeController.h"

namespace bf {

void HeroItem::Initialized(Enums::HeroType hero, Action onClick) {
    HeroType = hero;
    OnClick = std::move(onClick);
    progression::ShowHero(*hero_active_skeleton, hero);
    progression::ShowHero(*hero_lock_skeleton, hero);
    heroButton->OnClick.Set(this, &HeroItem::Tap);
    nametext->LocalizeByKey(BFR::Constants::GetHeroNameKey(hero));
    for (const auto gem : RainbowGemUI::kGems) {
        WalletDataArchive::Of(gem).OnRefreshWealth.AddOnce(this, &HeroItem::RefreshNoti);
    }
    RefreshUI();
}

void HeroItem::RefreshUI() {
    const auto& hero = HeroDataArchive::Instance()->HeroDict.at(HeroType);
    upgradeGaugeController->SetHeroGauge(HeroType);
    levelText->Localize("text_level", hero.level);
    hero_active->SetActive(hero.is_unlocked);
    hero_lock->SetActive(!hero.is_unlocked);
    RefreshNoti();
}

void HeroItem::RefreshNoti() {
    const auto& hero = HeroDataArchive::Instance()->HeroDict.at(HeroType);
    // A locked hero shows no dot, even if its notice is set.
    notiObject->SetActive(hero.is_unlocked && (hero.AvailableHeroUpgrade() || hero.is_noti));
}

void HeroItem::Tap() {
    SfxController::PlayButtonSound();
    // Runs before the notice is looked at, so the early return below skips only the redraw, never
    // the click action.
    if (OnClick) OnClick();
    auto& hero = HeroDataArchive::Instance()->HeroDict.at(HeroType);
    if (!hero.is_noti) return;
    hero.SetOnOffNoti(false);
    RefreshUI();
    progression::RefreshTabDots();
}

}  // namespace bf
