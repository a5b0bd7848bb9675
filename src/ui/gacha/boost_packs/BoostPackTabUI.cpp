/*
 * Sells boost packs and keeps their cards and the tab's red dot up to date. A tap runs PlayGacha,
 * which checks, pays and draws, then saves; once that is done, ShowOpening plays the result, whose
 * repeat button leads back into PlayGacha. The packs share the album's coins, so each opening
 * refreshes the whole tab and not just the card that was tapped.
 */
#include "ui/gacha/boost_packs/BoostPackTabUI.h"
#include "config/rewards/NewDropConfig.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "core/widgets/ColorChangeController.h"
#include "data/cloud/BFNetworkManager.h"
#include "ui/gacha/album/AlbumRules.h"
#include "ui/gacha/album/CollectionPopups.h"
#include "ui/gacha/boost_packs/BoostPackResultUIController.h"
#include "ui/gacha/odds/ProbabilityPopups.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {

void BoostPackButton::Show(const boostpack::Pack& pack) {
    const ItemCount& price = boostpack::Price(pack);
    costImage->sprite = ItemSpriteContainer::Instance()->GetRewardIcon(price.idx);
    costText->SetText(ToText(price.cnt));
    // Only the coins count here; a lock is checked by CanOpen when the player taps.
    button->interactable = boostpack::IsEnoughDropCost(pack);
    costTextColorCont->SetColor(button->interactable);
}

void BoostPackItem::Initialized(Action onRefresh) {
    OnRefresh = std::move(onRefresh);
    OnTap(buyButton->button, this, &BoostPackItem::PlayGacha);
    if (infoButton) OnTap(infoButton, this, [] { CollectionProbabilityUIController::Instance()->SetOnUI(); });
}

void BoostPackItem::RefreshUI() {
    buyButton->Show(pack);
    lockObj->SetActive(boostpack::IsLockBoostPack(pack));
    if (pack.dropType != Enums::DropType::BoostPack_Collection) return;
    // The text is set even while the pack is open to buy, as the hidden lock then hides it too.
    const bool needsCoins = album::State().is_collection_boost_lock;
    lockText->Localize(needsCoins ? "collection_boost_normal_locked" : "collection_boost_normal_end",
                       CollectionDataArchive::kCoinsToUnlockBoost);
}

void BoostPackItem::PlayGacha() {
    // The result screen's repeat button comes in here as well, so switching off buyButton would
    // not be enough to stop a second opening during a save.
    if (isSaving || !boostpack::CanOpen(pack)) return;
    // Room is checked before Open, which pays and grants in one go.
    if (!purchase::HasRoomFor(NewDropConfig::MostOf(pack.dropType, 1))) return;
    isSaving = true;
    buyButton->button->interactable = false;
    // The capture runs Open while the callback is being made, before SaveData is called, so the
    // payment and the rewards are already in the data to be saved.
    BFNetworkManager::Instance()->SaveData(
        this, [this, opening = boostpack::Open(pack)] { ShowOpening(opening); }, false);
}

void BoostPackItem::ShowOpening(const boostpack::Opening& opening) {
    isSaving = false;
    const auto showDuplicates = [opening] {
        CollectionDuplicatedUIController::Instance()->SetOnUI(opening.rewards, opening.duplicated_reward);
    };
    BoostPackResultUIController::Instance()->SetOnUI(
        pack, opening, [this] { PlayGacha(); }, showDuplicates);
    // This also sets buyButton again, which PlayGacha had switched off, by the coins that are
    // left.
    OnRefresh();
}

void BoostPackTabUI::Initialized() {
    for (const auto& pack : packs) pack->Initialized([this] { RefreshUI(); });
    CollectionDataArchive::Instance()->OnRefreshNormalCoin.Add(this, &BoostPackTabUI::SetNoti);
    CollectionDataArchive::Instance()->OnRefreshEpicCoin.Add(this, &BoostPackTabUI::SetNoti);
}

void BoostPackTabUI::RefreshUI() {
    for (const auto& pack : packs) pack->RefreshUI();
    SetNoti();
}

bool BoostPackTabUI::IsNoti() { return std::ranges::any_of(boostpack::kAll, boostpack::CanOpen); }

void BoostPackTabUI::SetNoti() {
    notiObj->SetActive(IsNoti());
    OnNotiRefresh();
}

}  // namespace bf
