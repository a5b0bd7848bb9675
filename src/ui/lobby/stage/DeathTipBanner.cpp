/*
 * Gathers the unit offers that apply now and pages through them. SetOnOffBanner rebuilds
 * totalBanner and activeDotList side by side, so index i means the same offer in both, and then
 * SetBanner shows the one at currentBannerIdx. Turn checks no bounds: the index stays in range
 * because SetBanner hides the arrow that would leave it.
 */
#include "ui/lobby/stage/DeathTipBanner.h"

#include "core/panel/Controls.h"
#include "data/roster/UnitDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "ui/shop/offers/units/UnitPackageUIController.h"

namespace bf {

void PackageBanner::OnCreate() {
    OnTap(goBuyButton, this, [this] { UnitPackageUIController::Instance()->SetOnUI(unitType); });
}

bool PackageBanner::IsOffered() const {
    return StageDataArchive::Instance()->IsSameStageState(unlockStage) &&
           !UnitDataArchive::Instance()->IsUnlocked(unitType);
}

void DeathTipBanner::OnCreate() {
    OnTap(leftButton, this, [this] { Turn(-1); });
    OnTap(rightButton, this, [this] { Turn(+1); });
}

void DeathTipBanner::SetOnOffBanner() {
    dotPool.ReleaseAll(activeDotList);
    totalBanner.clear();
    currentBannerIdx = 0;
    for (const auto& banner : banners) {
        banner->SetActive(false);
        if (!banner->IsOffered()) continue;
        totalBanner.push_back(banner);
        // A reused dot may still hold an old place in the row, so it is moved to the end to match
        // its banner.
        activeDotList.emplace_back(dotPool.Get())->GetNode().SetAsLastSibling();
    }
    SetActive(!totalBanner.empty());
    SetBanner();
}

void DeathTipBanner::SetBanner() {
    leftButton->SetActive(currentBannerIdx >= 1);
    rightButton->SetActive(currentBannerIdx < Count(totalBanner) - 1);
    for (int i = 0; i < Count(totalBanner); ++i) {
        totalBanner[i]->SetActive(i == currentBannerIdx);
        activeDotList[i]->SetOnOffDot(i == currentBannerIdx);
    }
}

void DeathTipBanner::Turn(int pages) {
    currentBannerIdx += pages;
    SetBanner();
}

}  // namespace bf
