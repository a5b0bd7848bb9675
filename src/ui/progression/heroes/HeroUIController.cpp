/*
 * Builds one card per hero record, sorts the cards into an owned and an unowned section, and keeps
 * the free gem ad's timer current. OnCreate makes the cards once and stores them in heroItemDict;
 * RefreshUI then moves and redraws those same cards and refills ownedList and unownedList. Opening
 * the tab, a call from the free shard screen and the end of the ad timer lead to RefreshUI.
 * GetHeroItem answers from ownedList, so it reflects the last refresh.
 */
#include "ui/progression/heroes/HeroUIController.h"

#include "config/units/GetBonusConfig.h"
#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "core/widgets/NotiObject.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "support/collections/Lists.h"
#include "ui/events/dungeons/DungeonOffer.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/progression/heroes/FreeShardUIController.h"
#include "ui/progression/heroes/HeroInfoUIController_New.h"
#include "ui/progression/heroes/HeroItem.h"
#include "ui/progression/heroes/RainbowGemUI.h"

namespace bf {

void HeroUIController::OnCreate() {
    auto heroTypes = HeroDataArchive::Instance()->HeroDict.Keys();
    // The sort fixes the order in which cards enter heroItemDict, which RefreshUI later walks to
    // lay them out.
    std::ranges::sort(heroTypes);
    for (const auto hero : heroTypes) {
        Ref<HeroItem> item;
        // The lambda fills item by reference and the next line uses it, so BuildApart has to run
        // it before returning.
        scene::BuildApart([&] { item = HeroItem::Build(*owned.parent); });
        item->GetNode().name = fmt::format("hero_{}", ToInt(hero));
        item->Initialized(hero, [hero] { HeroInfoUIController_New::Instance()->SetOnUI(hero); });
        heroItemDict.Set(hero, item);
    }
    gemMoreButton->OnClick.Add(this, &HeroUIController::LeadToMorePieces);
    OnTap(heroGemAdsFreeButton, this, [] { FreeShardUIController::Instance()->SetOnUI(); });
}

void HeroUIController::OnStart() {
    FreeShardUIController::Instance()->OnHeroUIRefresh = Owner(this).Bind([this] { RefreshUI(); });
    PlayerDataArchive::Instance()->OnAdsHeroGemRemainTimeChange.Add(this, [this](TimeSpan remainTime) {
        UpdateFreeAdsButtonState(remainTime);
        // A hidden tab skips the redraw, since Show refreshes it on the next opening.
        if (remainTime <= TimeSpan::Zero() && IsActiveInHierarchy()) RefreshUI();
    });
}

void HeroUIController::SetOnUI() {
    TopUIController::Instance()->SetTopUI(TopUIController::TopState::HeroTab);
    Show();
}

void HeroUIController::RefreshUI() {
    ownedList.clear();
    unownedList.clear();
    for (const auto& [hero, item] : heroItemDict) {
        const bool isOwned = HeroDataArchive::Instance()->IsUnlocked(hero);
        (isOwned ? ownedList : unownedList).push_back(item);
        // Place moves the card to the end of its section, so the order of this walk becomes the
        // order on screen.
        Place(item->GetNode(), isOwned, 0.9f);
        item->RefreshUI();
    }
    SetAdsHeroGemButton();
    ShowBonus("ui_unit_total_lv_effect_hero", GetBonusConfig::GetHeroBonus());
    // Gems are a retired currency, which few players still hold.
    gemUI->SetActive(RainbowGemUI::HasAnyGem());
    // The integer division counts full groups of three: 7 unowned heroes leave 100 + 50 * 2 = 200
    // of room, and 2 leave 100.
    FinishSections(!unownedList.empty(), static_cast<float>(100 + 50 * (Count(unownedList) / 3)));
}

Ref<HeroItem> HeroUIController::GetHeroItem(Enums::HeroType heroType) const {
    const Ref<HeroItem> item = heroItemDict.ValueOr(heroType);
    // A hero unlocked since the last RefreshUI still yields an empty reference, because ownedList
    // is refilled only there.
    return Contains(ownedList, item) ? item : Ref<HeroItem>();
}

void HeroUIController::SetAdsHeroGemButton() {
    heroGemAdsButtonNotiObject->SetNoti(true);
    heroGemAdsFreeButton->SetActive(PlayerDataArchive::Instance()->GetHeroGemAdsCount <
                                    BFR::Constants::MaxHeroGemAdsCount);
}

void HeroUIController::UpdateFreeAdsButtonState(TimeSpan remainTime) {
    const bool isWaiting = remainTime >= TimeSpan::Zero();
    adsFree_freeTextObject->SetActive(!isWaiting);
    adsFree_remainTimeText->SetActive(isWaiting);
    if (isWaiting)
        adsFree_remainTimeText->SetText(fmt::format("{:02}:{:02}", remainTime.Minutes(), remainTime.Seconds()));
}

// A lair that holds only ad tickets still leads there, where the defeat screen's hero tip counts free ones alone.
void HeroUIController::LeadToMorePieces() { DungeonOffer::Of(Enums::Dungeon::Boss).LeadToMoreWhileAnyTicket(); }

}  // namespace bf
