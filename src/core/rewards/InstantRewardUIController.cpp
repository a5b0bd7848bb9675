/*
 * Turns a list of granted rewards into one opening of the reward panel. The entry points differ in
 * title, merging and flags, which they pack into a Showing; Show then fills the cells, sizes the
 * layout and starts the timers. Those timers have two owners, the panel for the flying effects and
 * touchPanel for the tap gate and the automatic close, so that either group can be cancelled
 * alone. A tap and the timeout both end in CloseUI. Merging reads the roster archives as they
 * stand at the call, so its result depends on what has been recorded there.
 */
#include "core/rewards/InstantRewardUIController.h"

#include <map>
#include <optional>
#include <set>

#include "config/heroes/HeroConfig.h"
#include "config/units/UnitConfig.h"
#include "core/panel/Controls.h"
#include "core/rewards/RewardFxManager.h"
#include "core/rewards/RewardItem.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "ui/gacha/album/CollectionRewardItem.h"
#include "ui/progression/unlock/UnitUnlockUIController.h"

namespace bf {
namespace {

using Enums::InstantRewardType;
using Enums::ItemIndex;

// Real seconds after opening
constexpr float kFlyAfter = 0.1f;
// This is later than kFlyAfter, so the effects have already started when a tap on touchPanel can
// first close the panel.
constexpr float kTappableAfter = 0.3f;
constexpr float kCloseAfter = 2;

/// The kinds that are shown after all others, in this order.
const std::vector kOwnedKinds{ItemIndex::Card, ItemIndex::Unit_Piece, ItemIndex::Skill_Exp, ItemIndex::Skill_Piece,
                              ItemIndex::Hero_Piece};

std::string TitleKey(InstantRewardType rewardType) {
    switch (rewardType) {
        case InstantRewardType::Purchased: return "shop_purchase_pu_title";
        case InstantRewardType::NotReceived: return "shop_purchase_notreceive_title";
        default: return "dungeon_clear_pu_title";
    }
}

// For these two kinds `cnt` holds an id and not an amount, which is why they can't simply be added
// up.
bool IsCharacter(const ItemCount& item) { return item.Kind() == ItemIndex::Unit || item.Kind() == ItemIndex::Hero; }

/// For a reward of a unit or hero that is owned and still new: how many of its rewards have come as its duplicate
/// since it was unlocked. None for any other reward.
std::optional<int> DuplicatesOfNewcomer(const ItemCount& item) {
    // One generic lambda serves both archives, as unit and hero records share these fields. A
    // missing record counts as not owned.
    const auto duplicates = [](const auto* record) -> std::optional<int> {
        if (!record || !record->is_unlocked || !record->is_new) return std::nullopt;
        return record->duplicatesWhileNew;
    };
    if (item.Kind() == ItemIndex::Unit)
        return duplicates(UnitDataArchive::Instance()->UnitDict.Find(UnitConfig::GetUnitType(item.cnt)));
    if (item.Kind() == ItemIndex::Hero)
        return duplicates(HeroDataArchive::Instance()->HeroDict.Find(Enums::HeroType{item.cnt}));
    return std::nullopt;
}

/// What the player got for one entry of a list that did not unlock what it names.
RewardList Granted(const ItemCount& item) {
    // Each entry is converted by itself, so a unit listed twice yields its duplication reward
    // twice.
    if (item.Kind() == ItemIndex::Unit) return UnitConfig::GetDuplicationReward(item.cnt);
    if (item.Kind() == ItemIndex::Hero) return HeroConfig::HeroDict.at(Enums::HeroType{item.cnt}).duplication_reward;
    return {item};
}

RewardList MergeGranted(const RewardList& rewards, const std::vector<ItemIndex>& lastKinds) {
    // A list that holds more rewards of a newcomer than have come as its duplicate holds the one that unlocked it, the
    // first of them, which the unlock's announcement shows; the others show what they became.
    std::map<std::pair<ItemIndex, int>, int> rewardsOf;
    // The totals must be complete before the next loop, because whether the first entry is left
    // out depends on how many follow it.
    for (const auto& item : rewards) {
        if (IsCharacter(item)) ++rewardsOf[{item.Kind(), item.cnt}];
    }
    std::set<std::pair<ItemIndex, int>> unlocksLeftOut;
    RewardList granted;
    for (const auto& item : rewards) {
        const std::pair character{item.Kind(), item.cnt};
        const auto duplicates = DuplicatesOfNewcomer(item);
        // With three entries of one hero and two duplicates recorded, 3 > 2 leaves out the first
        // entry, and the failed insert lets the other two through. With three duplicates recorded,
        // 3 > 3 fails and all three are converted. The insert must stay last, so that it marks a
        // character only when an entry is really skipped.
        if (duplicates && rewardsOf[character] > *duplicates && unlocksLeftOut.insert(character).second) continue;
        std::ranges::copy(Granted(item), std::back_inserter(granted));
    }
    // Merging follows the conversion so that it also covers the items that duplicates turned into.
    granted = ItemConfig::MergeRewards(granted);
    // Kinds outside `lastKinds` come first, which needs IndexOf to give them a value below zero.
    // Ties in rank are ordered by item number and then by factor.
    std::ranges::stable_sort(granted, {}, [&](const ItemCount& item) {
        return std::tuple(IndexOf(lastKinds, item.Kind()), item.idx, item.factor);
    });
    return granted;
}

}  // namespace

void InstantRewardUIController::OnCreate() {
    PanelController::OnCreate();
    // Arrange adds its lift to these built positions and not to the current ones, so repeated
    // openings don't add up.
    origin_title_text_pos_y = rewardTextTransform->AnchoredPosition().y;
    origin_layoutgroup_pos_y = rewardLayoutGroup->AnchoredPosition().y;
    origin_layoutgroup_width = rewardLayoutGroup->Size().x;
    touchPanel->OnClick.Add(this, &InstantRewardUIController::CloseUI);
}

RewardList InstantRewardUIController::ExchangeReward(const RewardList& rewards) {
    return MergeGranted(rewards, kOwnedKinds);
}

void InstantRewardUIController::SetOnUI(InstantRewardType rewardType, Action whenClosed, const RewardList& rewards) {
    Show({TitleKey(rewardType), ExchangeReward(rewards), std::move(whenClosed)});
}

void InstantRewardUIController::SetOnUI(InstantRewardType rewardType, Action onRewardFx, Action whenClosed,
                                        const RewardList& rewards) {
    // Showing takes the close action before the effect action, the reverse of this method's
    // parameters.
    Show(
        {TitleKey(rewardType), MergeGranted(rewards, {ItemIndex::Card}), std::move(whenClosed), std::move(onRewardFx)});
}

void InstantRewardUIController::SetOnUI_NormalMode(InstantRewardType rewardType, Action whenClosed,
                                                   const RewardList& rewards) {
    const bool isVipReward = rewardType == InstantRewardType::Reward &&
                             PurchaseDataArchive::Instance()->IsPurchased(Enums::ProductType::Monthly_Vip);
    Show({isVipReward ? "text_reward_vip" : TitleKey(rewardType), rewards, std::move(whenClosed)});
}

void InstantRewardUIController::SetOnUI_UnitCard(Action whenClosed, const RewardList& rewards) {
    // Without `fliesRewards` the fly delay is never scheduled, so no wallet refresh comes from
    // this opening either.
    Show({.titleKey = TitleKey(InstantRewardType::Reward),
          .rewards = rewards,
          .onClose = std::move(whenClosed),
          .fliesRewards = false});
}

void InstantRewardUIController::SetOnUI_CollectionReward(InstantRewardType rewardType, Action whenClosed,
                                                         const RewardList& rewards) {
    Show({.titleKey = TitleKey(rewardType),
          .rewards = ExchangeReward(rewards),
          .onClose = std::move(whenClosed),
          .isCollection = true});
}

void InstantRewardUIController::CloseUI() {
    if (!IsOpen()) return;
    // This cancels the pending automatic close too, which could otherwise shut a later opening.
    tween::Kill(touchPanel);
    touchPanel->SetActive(false);
    // The action is taken out before anything else runs, since it may open this panel again and
    // store a new one in `onClose`.
    const Action whenClosed = std::exchange(onClose, {});

    PanelController::CloseUI();
    if (const auto announcer = UnitUnlockUIController::Instance()) announcer->CheckUnlockQueue();
    if (whenClosed) whenClosed();
}

void InstantRewardUIController::Show(Showing showing) {
    PanelController::SetOnUI();
    onClose = std::move(showing.onClose);
    rewardText->LocalizeByKey(showing.titleKey);
    // Both pools are filled on every opening. The empty list sends reward cells left from the
    // previous opening back to their pool.
    RewardItem::FillFrom(rewardItemPool, cells, showing.isCollection ? RewardList{} : showing.rewards);
    CollectionRewardItem::FillFrom(collectionPool, collectionCells,
                                   showing.isCollection ? showing.rewards : RewardList{});
    // A collection leaves `cells` empty, so it gets the tall background at full scale however many
    // entries it has.
    Arrange(Count(cells), showing.isCollection || Count(showing.rewards) > kColumns);

    // Delays from an earlier opening must go first, or they would act on this one.
    tween::Kill(this);
    tween::Kill(touchPanel);
    touchPanel->SetActive(false);
    if (showing.fliesRewards) {
        // The action is copied into the delay because `showing` is gone by the time it fires.
        tween::Delay(this, kFlyAfter, [this, onRewardFx = showing.onRewardFx] {
            PlayFlyEffects(onRewardFx);
        }).RealTime();
    }
    tween::Delay(touchPanel, kTappableAfter, [this] { touchPanel->SetActive(true); }).RealTime();
    tween::Delay(touchPanel, kCloseAfter, [this] { CloseUI(); }).RealTime();
}

void InstantRewardUIController::Arrange(int cellCount, bool isLong) {
    const float lift = isLong ? expand_layout_pos_y : 0;
    backgroundPanel->SetHeight(isLong ? background_expand_scale : background_origin_scale);
    rewardTextTransform->SetAnchoredPosition({0, origin_title_text_pos_y + lift});
    rewardLayoutGroup->SetAnchoredPosition({0, origin_layoutgroup_pos_y + lift});

    // The background has room for two rows at full size. Each further row shrinks all cells, which widens the rows too.
    float rows = 2;
    while (kColumns * rows * rows / 2 < static_cast<float>(cellCount)) ++rows;
    // Capacity is 6 * rows * rows / 2: 12 cells for two rows, 27 for three, 48 for four. With 13
    // cells `rows` becomes 3, the scale 2/3 and the width 1.5 times the original, so nine cells
    // fit in a row while the width on screen stays the same.
    rewardLayoutGroup->SetScale(2 / rows);
    rewardLayoutGroup->SetWidth(origin_layoutgroup_width * rows / 2);
}

void InstantRewardUIController::PlayFlyEffects(const Action& onRewardFx) {
    const auto fly = [&](const ItemCount& item, const Node& cell) {
        const ItemIndex kind = item.Kind();
        // The inner lambda copies what it needs, as it runs after this method has returned. It
        // runs once for each cell that flies, and not at all for a kind without a target.
        RewardFxManager::Instance()->PlayCoinFx(kind, item.factor, cell.Position(), [=] {
            if (onRewardFx) onRewardFx();
            if (WalletDataArchive::IsCurrency(kind)) WalletDataArchive::Of(kind).Refresh();
        });
    };
    for (const auto& cell : cells) fly(cell->itemData, cell->GetNode());
    for (const auto& cell : collectionCells) fly(cell->rewardData, cell->GetNode());
}

}  // namespace bf
