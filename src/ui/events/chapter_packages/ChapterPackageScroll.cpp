/*
 * Lays the active package cards side by side and slides the strip to the current page. Buttons,
 * swipes and holds all end in Turn, which moves the page number and has RefreshUI count and place
 * everything afresh.
 */
#include "ui/events/chapter_packages/ChapterPackageScroll.h"

#include "support/collections/Lists.h"
#include "ui/events/chapter_packages/ChapterPackageItem.h"
#include "ui/lobby/stage/DeathTipBanner.h"
#include "ui/lobby/widgets/SnapScroll.h"

namespace bf {

void ChapterPackageScroll::OnCreate() {
    OnTap(leftButton, this, [this] { Turn(-1); });
    OnTap(rightButton, this, [this] { Turn(1); });
    snapScroll->OnDrag_LeftToRight = [this] { Turn(-1); };
    snapScroll->OnDrag_RightToLeft = [this] { Turn(1); };
    snapScroll->OnHold = [this] { Turn(0); };
}

void ChapterPackageScroll::Turn(int pages) {
    // There is no wrap-around: the number stops at the first and the last page. Turn(0) keeps the
    // page and slides the strip back onto it.
    currentScrollIndex = std::clamp(currentScrollIndex + pages, 1, std::max(1, contentCount));
    RefreshUI();
}

void ChapterPackageScroll::RefreshUI() {
    contentCount = 0;
    for (int card = 0; card < Count(chapterPackageItemList); ++card) {
        ChapterPackageItem& item = *chapterPackageItemList[card];
        item.Initialized(card + 1);
        // An inactive card takes no slot, so with only cards 1 and 3 active they stand at 0 and
        // 1080.
        if (item.IsActiveSelf())
            item.GetNode().SetAnchoredPosition({contentWidth * static_cast<float>(contentCount++), 0});
    }
    // The count may have shrunk since the page was chosen, for example after a purchase.
    if (currentScrollIndex > contentCount) currentScrollIndex = 1;
    SetActive(contentCount > 0);

    tween::Kill(contentRect);
    tween::AnchorMoveX(contentRect, -contentWidth * static_cast<float>(currentScrollIndex - 1), 0.3f)
        .SetEase(Ease::OutExpo);
    RefreshDots();
}

void ChapterPackageScroll::RefreshDots() {
    leftButton->SetActive(contentCount > 1);
    rightButton->SetActive(contentCount > 1);
    dotsObject->SetActive(contentCount > 1);
    const int shown = std::min(contentCount, Count(dots));
    // Of five pages, page 1 lights dot 0, pages 2 to 4 light dot 1, and page 5 lights dot 2. Of
    // two, page 2 is the last and lights dot 1.
    const int lit = currentScrollIndex == contentCount ? shown - 1 : std::min(currentScrollIndex - 1, 1);
    for (int dot = 0; dot < Count(dots); ++dot) {
        dots[dot]->SetActive(dot < shown);
        dots[dot]->SetOnOffDot(dot == lit);
    }
}

}  // namespace bf
