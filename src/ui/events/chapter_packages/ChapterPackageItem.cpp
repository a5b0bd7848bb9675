/*
 * Fills the card of one chapter's package and follows up its purchase. A chapter number is turned
 * into its product first, and the chapter is then worked out from the product, so both ways in set
 * the same state. Refreshing uses that chapter to decide whether the card shows and what is on it.
 */
#include "ui/events/chapter_packages/ChapterPackageItem.h"

#include "core/assets/ItemSpriteContainer.h"
#include "data/stage/StageDataArchive.h"
#include "ui/events/chapter_packages/ChapterPackageUIController.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/shop/packages/RewardDetailInfoUIController.h"
#include "ui/shop/purchase/RewardRow.h"
#include "ui/shop/purchase/ValueMark.h"

namespace bf {

void ChapterPackageItem::OnCreate() {
    OneTimeSale::OnCreate();
    OnTap(infoButton, this, [this] { RewardDetailInfoUIController::Instance()->SetOnUI(ProductType); });
}

void ChapterPackageItem::Initialized(int shownChapter) {
    if (shownChapter < 1 || shownChapter > kChapters) return;
    Initialized(PurchaseDataArchive::GetChapterPackageProductType(shownChapter));
}

void ChapterPackageItem::Initialized(Enums::ProductType product) {
    // Relies on the chapter products having consecutive values: the one two after the first gives
    // 2 + 1 = 3.
    chapter = static_cast<int>(product) - static_cast<int>(Enums::ProductType::Chapter_Package_1_B) + 1;
    ProductSale::Initialized(product);
}

void ChapterPackageItem::RefreshUI() {
    SetActive(CanBuy() && StageDataArchive::Instance()->IsChapterClear(Enums::StageDifficulty::Normal, chapter));
    // A hidden card is left unfilled.
    if (!IsActiveSelf()) return;
    Sell(ProductType);
    titleTMP->Localize("main_package_item_chapter_title", chapter);
    artwork->sprite = ItemSpriteContainer::Instance()->chapterArtworkDict[chapter];
    valueMark->Show(Product().value_tag);
    rewards->Show(Product().items);
}

void ChapterPackageItem::ProcessPurchaseSuccess(const std::string& product_id, Action onSuccess) {
    if (!Sells(product_id)) return;
    ProductSale::ProcessPurchaseSuccess(product_id, std::move(onSuccess));
    // The list stays open and is refreshed without the bought package, while the single window has
    // nothing left to offer and closes.
    if (const auto all = ChapterPackageUIController_All::Instance(); all->IsOpen()) all->RefreshUI();
    if (const auto single = ChapterPackageUIController::Instance(); single->IsOpen()) single->CloseUI();
    MainMenuUIController::Instance()->RefreshOfferIcons();
}

}  // namespace bf
