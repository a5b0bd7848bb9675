/*
 * Grants the unclaimed free steps of ended packages. A report that a package's time has run out
 * starts a routine, which waits until the player is idle on the lobby's battle tab and then
 * collects, grants and commits the rewards in one go.
 */
#include "ui/shop/offers/timed/PackageManager.h"
#include "battle/flow/GameManager.h"
#include "core/rewards/InstantRewardUIController.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/lobby/tutorial/TutorialManager.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {

namespace {

bool IsIdleInLobby() {
    return GameManager::Instance()->CurrentGameState() == Enums::GameState::Main &&
           !TutorialManager::Instance()->IsTutorialPlay() &&
           BottomTabUIController::Instance()->CurrentTab() == BottomTabUIController::Tab::Battle;
}

}  // namespace

void PackageManager::OnStart() {
    for (auto& [type, package] : PurchaseDataArchive::Instance()->PackageDict) {
        package.OnTimeChangeExpired.Add(this, [this](TimeSpan left) {
            if (left <= TimeSpan::Zero()) GetAllNotReceivedFreeProduct();
        });
    }
}

void PackageManager::GetAllNotReceivedFreeProduct() {
    // Stopping the earlier routine keeps at most one waiting, however often the reports come in.
    receivedFreeProductCoroutine.Stop();
    receivedFreeProductCoroutine = StartRoutine(GrantWhenIdle());
}

Routine PackageManager::GrantWhenIdle() {
    co_await WaitUntil(IsIdleInLobby);
    GrantUnclaimedSteps();
}

void PackageManager::GrantUnclaimedSteps() {
    RewardList unclaimed;
    for (const auto& [type, package] : PurchaseDataArchive::Instance()->PackageDict) {
        // A running package counts as having no step, so its rewards stay for the player to claim.
        const auto step = package.IsExpired() ? package.NotReceivedFreeProduct() : Enums::ProductType::None;
        if (step == Enums::ProductType::None) continue;
        std::ranges::copy(purchase::Row(step).items, std::back_inserter(unclaimed));
        purchase::Record(step).GetFreeProduct();
    }
    // Repeated runs end here without a commit or a popup when nothing is left to grant.
    if (unclaimed.empty()) return;

    const RewardList total = ItemConfig::MergeRewards(unclaimed);
    for (const ItemCount& item : total) ItemConfig::ReceiveReward(item, "");
    // The popup is opened from the commit's callback, which holds its own copy of the merged
    // rewards because this method may have returned by then.
    purchase::Commit(this, [total] {
        InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::NotReceived, {}, total);
    });
}

}  // namespace bf
