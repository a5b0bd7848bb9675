/*
 * Filters reward lists and labels rank bands for the raid's screens.
 */
#include "ui/events/raid/RaidRewards.h"

#include "config/units/NewCardConfig.h"
#include "core/localization/LocalizedTMP.h"

namespace bf {

RewardList WithoutUnreleasedCards(RewardList rewards) {
    std::erase_if(rewards, [](const ItemCount& item) {
        // A card that CardDict does not know counts as unreleased and is dropped; items of other
        // kinds stay.
        const auto* card = NewCardConfig::CardDict.Find(item.factor);
        return item.Kind() == Enums::ItemIndex::Card && !(card && card->release);
    });
    return rewards;
}

void ShowRankBand(LocalizedTMP& label, const RaidConfig::RaidRankReward& band, const std::string& rangeKey,
                  const std::string& percentKey) {
    if (band.reward_type != Enums::RaidBossRewardType::Fixed) {
        // Here max is a fraction of the board, so 0.25 is shown as 25.
        label.Localize(percentKey, static_cast<int>(band.max * 100));
    } else {
        label.Localize(rangeKey, static_cast<int>(band.min), static_cast<int>(band.max));
    }
}

}  // namespace bf
