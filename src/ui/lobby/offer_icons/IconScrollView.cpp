/*
 * Turns the column of offer icons into a scrolling folder when many are shown, and back into a
 * plain column when few are. The icons call for this themselves after a refresh, and the two
 * folder buttons switch the frame between its sizes.
 */
#include "ui/lobby/offer_icons/IconScrollView.h"
#include "core/panel/Controls.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "ui/kit/Box.h"

namespace bf {

namespace {

constexpr int kMostIconsWithoutFolder = 5;

}  // namespace

void IconScrollView::OnCreate() {
    OnTap(folderOpenButton, this, [this] { SetFolderOpen(true); });
    OnTap(folderCloseButton, this, [this] { SetFolderOpen(false); });
}

void IconScrollView::RefreshIcons() {
    chapterPackageIcon->RefreshUI();
    heroPackageIcon->RefreshUI();
    // Does not lay the column out itself; the refresh of day3Icon after it does, and so counts it
    // as it now stands.
    promotionPackageIcon->RefreshUI();
    day3Icon->RefreshUI();
    unitPackageIcon->RefreshUI();
    upgradePackageIcon->RefreshUI();
}

void IconScrollView::SetOnOffLeftScrollView() {
    const Ref<OfferIcon> counted[] = {noAdsIcon,       adsSkipIcon,          chapterPackageIcon, day3Icon,
                                      heroPackageIcon, promotionPackageIcon, upgradePackageIcon};
    int shown = 0;
    bool isAnyLit = false;
    for (const auto& icon : counted) {
        if (!icon->IsActiveSelf()) continue;
        ++shown;
        isAnyLit |= icon->isNotiActive();
    }

    // Five shown icons leave the column plain; a sixth makes it a folder.
    const bool isFolder = shown > kMostIconsWithoutFolder;
    scrollView->SetEnabled(isFolder);
    scrollMask->SetEnabled(isFolder);
    scrollFrameImage->SetEnabled(isFolder);
    folderButtonObj->SetActive(isFolder);
    folderButton_noti->SetActive(isFolder && isAnyLit);
    // Without scrolling the player could not bring back icons that were scrolled away.
    if (!isFolder) scrollContentTransform->SetAnchoredPosition({});
}

void IconScrollView::SetFolderOpen(bool isOpen) {
    isFolderOpen = isOpen;
    kit::Box(scrollFrameRectTransform).Size(isFolderOpen ? kUnfoldedSize : kFoldedSize);
    folderOpenButton->SetActive(!isFolderOpen);
    folderCloseButton->SetActive(isFolderOpen);
}

}  // namespace bf
