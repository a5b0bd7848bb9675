/*
 * Opens the album's popups and fills their pooled cells. The two season popups read the current
 * season from the album's state, while the duplicates popup is handed its data and keeps the
 * replacements until it closes.
 */
#include "ui/gacha/album/CollectionPopups.h"
#include "core/panel/Controls.h"
#include "core/rewards/InstantRewardUIController.h"
#include "engine/time/Random.h"
#include "ui/gacha/album/AlbumRules.h"

namespace bf {

void CollectionDuplicatedUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &CollectionDuplicatedUIController::CloseUI);
}

void CollectionDuplicatedUIController::SetOnUI(const RewardList& granted, const DuplicateRewards& duplicatedItems) {
    constexpr size_t kMostShown = 5;
    if (duplicatedItems.empty()) return;
    PanelController::SetOnUI();
    // Holds the replacements of all duplicates, not just of the few cards shown.
    replacements = ItemConfig::ArrangeRewardList(duplicatedItems);

    // The keys are positions in the granted list. Of 8 duplicates, 5 random ones are shown; with
    // 3, the min keeps resize from padding the list with zeros, which would show the first granted
    // item.
    std::vector<int> positions = duplicatedItems.Keys();
    Random::Cosmetic().Shuffle(positions);
    positions.resize(std::min(positions.size(), kMostShown));
    cardPool.ReleaseAll(cardList);
    for (const int position : positions) {
        const auto card = cardList.emplace_back(cardPool.Get());
        card->Initialized(granted.at(position).factor);
        card->SetState(AlbumCardItem::State::Complete, false, true);
    }
}

void CollectionDuplicatedUIController::CloseUI() {
    PanelController::CloseUI();
    if (replacements.empty()) return;
    // The exchange empties the list as it is handed over, so closing again does not show the
    // rewards twice.
    InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward, {},
                                                   std::exchange(replacements, {}));
}

void CollectionCompleteUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &CollectionCompleteUIController::CloseUI);
}

void CollectionCompleteUIController::SetOnUI() {
    // Without a season there is nothing to announce, and the popup stays closed.
    if (!album::Season()) return;
    PanelController::SetOnUI();
    CollectionRewardItem::FillFrom(rewardPool, collectionRewards, album::RewardOfRound(*album::Season()));
    scriptText->LocalizeByKey(album::IsFirstRound() ? "collection_season_clear_round1"
                                                    : "collection_season_clear_round2");
}

void CollectionNewSeasonUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &CollectionNewSeasonUIController::CloseUI);
}

void CollectionNewSeasonUIController::SetOnUI() {
    if (!album::Season()) return;
    PanelController::SetOnUI();
    // Takes the first round's rewards directly, whatever complete_count says.
    CollectionRewardItem::FillFrom(rewardPool, collectionRewards, album::Season()->collecting_reward_1);
}

void CollectionInfoUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &CollectionInfoUIController::CloseUI);
}

}  // namespace bf
