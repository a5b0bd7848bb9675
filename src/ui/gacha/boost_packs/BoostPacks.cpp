/*
 * Works out the price and lock of a boost pack and opens it, from the pack's row in NewDropConfig
 * and the coins in CollectionDataArchive. Open takes the price first, then chooses the groups for
 * ordinary and album rewards, draws from both lists and grants the result.
 */
#include "ui/gacha/boost_packs/BoostPacks.h"
#include "config/rewards/NewDropConfig.h"
#include "ui/gacha/album/AlbumRules.h"

namespace bf {

namespace boostpack {

namespace {

using Enums::DropType;
using Enums::ItemIndex;

// Whatever is not priced in epic coins is taken from the normal ones. IsEnoughDropCost refuses
// other kinds of price, so they do not get this far once CanOpen has passed.
void Pay(const ItemCount& price) {
    const auto archive = CollectionDataArchive::Instance();
    if (price.Kind() == ItemIndex::Collection_Coin_Epic) return archive->AddEpicCoin(-price.cnt);
    archive->AddNormalCoin(-price.cnt);
}

// The groups of each draw are appended without removing repeats; zero draws give an empty list.
std::vector<int> ChooseGroups(DropType dropType, int draws, bool isCollection) {
    std::vector<int> groups;
    for (int draw = 0; draw < draws; ++draw)
        std::ranges::copy(NewDropConfig::GetGuaranteedRandomGroupIndex(dropType, isCollection),
                          std::back_inserter(groups));
    return groups;
}

}  // namespace

const ItemCount& Price(const Pack& pack) { return NewDropConfig::DropTypeDict.at(pack.dropType).drop_price; }

bool IsLockBoostPack(const Pack& pack) {
    const auto archive = CollectionDataArchive::Instance();
    switch (pack.dropType) {
        case DropType::BoostPack_Epic: return archive->IsEpicBoostLock();
        case DropType::BoostPack_Collection: return archive->IsCollectionBoostLock();
        case DropType::BoostPack_Resource: return archive->IsResourceBoostLock();
        // An unlisted drop type counts as locked, so CanOpen refuses it.
        default: return true;
    }
}

bool IsEnoughDropCost(const Pack& pack) {
    const ItemCount& price = Price(pack);
    if (price.Kind() == ItemIndex::Collection_Coin_Epic) return album::State().epic_coin >= price.cnt;
    // The exact price is enough: at 50 coins, 50 will do and 49 will not.
    return price.Kind() == ItemIndex::Collection_Coin_Normal && album::State().normal_coin >= price.cnt;
}

Opening Open(const Pack& pack) {
    const auto& row = NewDropConfig::DropTypeDict.at(pack.dropType);
    Pay(row.drop_price);
    const std::vector<int> groups = ChooseGroups(pack.dropType, row.rewards_variation, false);
    const std::vector<int> albumGroups = ChooseGroups(pack.dropType, row.collection_variation, true);
    std::vector<int> drawnIds;
    const RewardList drawn = NewDropConfig::GetRandomReward(groups, albumGroups, pack.dropType, drawnIds);

    Opening opening;
    // ReceiveReward fills duplicated_reward through its last argument while its result becomes the
    // rewards.
    opening.rewards = NewDropConfig::ReceiveReward(pack.dropType, drawn, opening.duplicated_reward);
    return opening;
}

}  // namespace boostpack

}  // namespace bf
