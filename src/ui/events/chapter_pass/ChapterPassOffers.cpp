/*
 * Runs the two popups that sell premium tracks, one for all chapters and one for a single chapter.
 * Each RefreshUI names the product through Sell and lists its rewards. After a purchase, both pass
 * the refresh on to ChapterPassUIController, which also updates the lobby.
 */
#include "ui/events/chapter_pass/ChapterPassOffers.h"

#include "config/passes/ChapterPassConfig.h"
#include "core/localization/LocalizationManager.h"
#include "data/passes/ChapterPassDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "engine/ui/ScrollView.h"
#include "support/collections/Lists.h"
#include "ui/events/chapter_pass/ChapterPassUIController.h"
#include "ui/shop/purchase/RewardRow.h"

namespace bf {

namespace {

// The order matters: ProductOnSale takes index 1 for players with IsNewChapterPass and index 0 for
// the others.
constexpr std::array kAllChapters{Enums::ProductType::All_Chapter_Pass, Enums::ProductType::All_Chapter_Pass_C};

}  // namespace

Enums::ProductType ChapterPassOfferUIController::ProductOnSale() {
    return kAllChapters[PlayerDataArchive::Instance()->IsNewChapterPass ? 1 : 0];
}

bool ChapterPassOfferUIController::IsOwned() {
    return std::ranges::any_of(kAllChapters,
                               [](auto product) { return PurchaseDataArchive::Instance()->IsPurchased(product); });
}

void ChapterPassOfferUIController::SetOnUI() {
    // Comes before the panel opens, so an owner never sees it flash up.
    if (IsOwned()) return;
    PanelController::SetOnUI();
    RefreshUI();
    scrollRect->SetVerticalPosition(1);
}

void ChapterPassOfferUIController::RefreshUI() {
    Sell(ProductOnSale());
    rewards->Show(ChapterPassConfig::GetAllReward());
}

void ChapterPassOfferUIController::ProcessPurchaseSuccess(const std::string& product_id, Action onSuccess) {
    // The purchase that arrives may be of the generation not on sale to this player. ProductType
    // is set to the one bought before the base class handles it; an id that matches neither leaves
    // it as it was.
    for (const auto product : kAllChapters) {
        if (purchase::HasId(product, product_id)) ProductType = product;
    }
    OneTimeSalePopup::ProcessPurchaseSuccess(product_id, std::move(onSuccess));
}

std::string ChapterPassOfferUIController::NameBought() const {
    return LocalizationManager::Instance()->GetText("chapter_pass_all_title");
}

void ChapterPassOfferUIController::ShowPurchase(const RewardList&) {
    ChapterPassUIController::Instance()->ShowPurchase();
}

void ChapterPassUnlockUIController::SetOnUI(int shownChapter) {
    PanelController::SetOnUI();
    // The lobby may be past the last chapter of the pass: chapter 12 of a pass with 10 offers
    // chapter 10. This must be set before RefreshUI, which takes product, title and rewards from
    // it.
    chapter = std::min(shownChapter, Count(ChapterPassDataArchive::Instance()->ChapterPassDict));
    RefreshUI();
}

void ChapterPassUnlockUIController::RefreshUI() {
    Sell(ChapterPassDataArchive::Instance()->GetProductType(chapter));
    titleText->Localize("popup_chapter_title", chapter);
    rewards->Show(ChapterPassConfig::GetAllReward(chapter));
}

bool ChapterPassUnlockUIController::CanBuy() const {
    return !ChapterPassDataArchive::Instance()->IsPremiumOwned(chapter);
}

std::string ChapterPassUnlockUIController::NameBought() const {
    return LocalizationManager::Instance()->Format("popup_chapter_title", chapter);
}

void ChapterPassUnlockUIController::ShowPurchase(const RewardList&) {
    ChapterPassUIController::Instance()->ShowPurchase();
}

}  // namespace bf
