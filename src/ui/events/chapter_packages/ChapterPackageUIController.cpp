/*
 * Opens and closes the two package popups. Both go through ChapterPackagePopup, which handles the
 * top bar and the lobby icon's dot, and then fill their own cards by chapter number.
 */
#include "ui/events/chapter_packages/ChapterPackageUIController.h"

#include "data/player/PlayerDataArchive.h"
#include "engine/ui/ScrollView.h"
#include "support/collections/Lists.h"
#include "ui/events/chapter_packages/ChapterPackageItem.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/lobby/offer_icons/IconScrollView.h"
#include "ui/shop/offers/shared/Offers.h"

namespace bf {

void ChapterPackagePopup::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &ChapterPackagePopup::CloseUI);
}

void ChapterPackagePopup::SetOnUI() {
    // Only the step from closed to open switches the top bar, so calling this on an open popup
    // does not set AllOff again. CloseUI restores the bar under the same check.
    if (!IsOpen()) TopUIController::Instance()->SetTopUI(TopUIController::TopState::AllOff);
    PanelController::SetOnUI();
    PlayerDataArchive::Instance()->ResetChapterPackageNotiTime();
    offers::Icons()->chapterPackageIcon->NotiOnOff(false);
}

void ChapterPackagePopup::CloseUI() {
    if (IsOpen()) TopUIController::Instance()->SetPreviousState();
    PanelController::CloseUI();
}

void ChapterPackageUIController::SetOnUI(int chapter) {
    PlaySfx(&SfxController::Sfx_ChapterPackage);
    ChapterPackagePopup::SetOnUI();
    titleTMP->Localize("main_package_popup_chapter_title", chapter);
    chapterPackageItem->Initialized(chapter);
}

void ChapterPackageUIController_All::SetOnUI() {
    ChapterPackagePopup::SetOnUI();
    RefreshUI();
}

void ChapterPackageUIController_All::RefreshUI() {
    for (int card = 0; card < Count(chapterPackageItemList); ++card)
        chapterPackageItemList[card]->Initialized(card + 1);
    scrollRect->SetVerticalPosition(1);
    // Comes last because it may close the popup: opened with nothing left to buy, it fills its
    // cards and closes at once.
    if (!PurchaseDataArchive::Instance()->IsPurchasableChapterPackage()) CloseUI();
}

}  // namespace bf
