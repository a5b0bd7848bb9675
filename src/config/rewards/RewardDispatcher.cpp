// ItemConfig: granting rewards. Each item kind goes to the archive that keeps it.

#include <functional>
#include <map>
#include <optional>
#include <set>

#include "config/heroes/HeroConfig.h"
#include "config/rewards/CollectionConfig.h"
#include "config/rewards/ItemConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/collection/CollectionDataArchive.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/profile/ProfileDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "support/log/Log.h"
#include "support/math/Counts.h"

namespace bf {
namespace {

using Enums::ItemIndex;

UnitDataArchive::ResponseUnitData* FindUnit(int unitId) {
    const auto* unit = UnitConfig::UnitDict.Find(unitId);
    return unit ? UnitDataArchive::Instance()->UnitDict.Find(unit->unit_type) : nullptr;
}

HeroDataArchive::HeroDataInGame* FindHero(int type) {
    return HeroDataArchive::Instance()->HeroDict.Find(static_cast<Enums::HeroType>(type));
}

SkillDataArchive::SkillData* FindSkill(int skill) {
    return SkillDataArchive::Instance()->SkillDict.Find(static_cast<Enums::Skill>(skill));
}

void GrantEach(const RewardList& list, const std::string& source) {
    for (const ItemCount& item : list) ItemConfig::ReceiveReward(item, source);
}

void GrantCardExperience(const ItemCount& item) {
    // A pooled entry names no card yet.
    for (const ItemCount& card : NewCardConfig::RepairsReward_ToUnitCard({item})) {
        ItemConfig::ReceiveReward_UnitCard(card.factor, card.cnt);
    }
}

// ---- The counts of the record that grants raise ----

/// One count of the record, what it holds and how a grant raises it. A count that names nothing that exists has no
/// place: a grant of it gives nothing, and so loses nothing.
struct RaisedCount {
    const void* place = nullptr;  ///< tells the count apart from every other, so that a list that raises it twice sums
    int held = 0;
    std::function<void(int gain)> raise;
};

using UnitData = UnitDataArchive::ResponseUnitData;
using OwnedHero = HeroDataArchive::HeroDataInGame;
using SkillData = SkillDataArchive::SkillData;
using CollectionData = CollectionDataArchive::CollectionData;

template <class Holder>
RaisedCount Field(Holder* holder, int Holder::*field, void (Holder::*add)(int)) {
    if (!holder) return {};
    return {&(holder->*field), holder->*field, [=](int gain) {
                (holder->*add)(gain);
                PlayerDataArchive::MarkDirty();
            }};
}

RaisedCount Tickets(Enums::Dungeon dungeon, const std::string& source) {
    auto& record = DungeonDataArchive::Of(dungeon);
    return {&record.free_ticket, record.free_ticket, [&record, source](int gain) {
                record.AddFreeTicket(gain, source);
                BFNetworkManager::PrepareForSave(DungeonDataArchive::dbkey);
            }};
}

RaisedCount Coins(int CollectionData::*coins, void (CollectionDataArchive::*add)(int)) {
    const int& held = CollectionDataArchive::Instance()->Collection.*coins;
    return {&held, held, [add](int gain) { (*CollectionDataArchive::Instance().*add)(gain); }};
}

/// The count that a grant of the item raises, for every kind that raises one count of the record; none for the other
/// kinds, which `Grant` gives out itself. Granting and the room check both go by this one table, so that a kind that
/// raises a count is never granted unchecked.
std::optional<RaisedCount> CountRaisedBy(const ItemCount& item, const std::string& source) {
    if (WalletDataArchive::IsCurrency(item.Kind())) {
        WealthController& currency = WalletDataArchive::Of(item.Kind());
        return RaisedCount{&currency, currency.Value(), [&currency, source](int gain) { currency.Add(gain, source); }};
    }
    switch (item.Kind()) {
        case ItemIndex::Unit_Piece: return Field(FindUnit(item.factor), &UnitData::piece, &UnitData::AddPiece);
        case ItemIndex::Hero_Piece: return Field(FindHero(item.factor), &OwnedHero::piece, &OwnedHero::AddPiece);
        case ItemIndex::Skill_Piece: return Field(FindSkill(item.factor), &SkillData::piece, &SkillData::AddPiece);
        case ItemIndex::Skill_Exp: return Field(FindSkill(item.factor), &SkillData::exp, &SkillData::AddExp);
        case ItemIndex::Card: {
            // A pooled entry, or one of a card that does not exist, is the draw's to resolve.
            const auto* card = CardDataArchive::Instance()->CardDict.Find(item.factor);
            if (!card) return std::nullopt;
            return RaisedCount{card, card->gauge.Value(),
                               [id = item.factor](int gain) { ItemConfig::ReceiveReward_UnitCard(id, gain); }};
        }
        case ItemIndex::DungeonTicket_Gold: return Tickets(Enums::Dungeon::GoldRush, source);
        case ItemIndex::DungeonTicket_Conqueror: return Tickets(Enums::Dungeon::Conqueror, source);
        case ItemIndex::DungeonTicket_Boss: return Tickets(Enums::Dungeon::Boss, source);
        case ItemIndex::DungeonTicket_Raid: return Tickets(Enums::Dungeon::Raid, source);
        case ItemIndex::Collection_Coin_Normal:
            return Coins(&CollectionData::normal_coin, &CollectionDataArchive::AddNormalCoin);
        case ItemIndex::Collection_Coin_Epic:
            return Coins(&CollectionData::epic_coin, &CollectionDataArchive::AddEpicCoin);
        default: return std::nullopt;
    }
}

// ---- Granting ----

// The next two answer false when the reward names a unit or hero that does not exist. A duplicate of a unit or hero
// that is still new is counted, so that the reward screens tell the reward that unlocked it from the later ones.

bool GrantUnit(int unitId, const std::string& source) {
    auto* unit = FindUnit(unitId);
    if (!unit) return false;
    if (unit->is_unlocked) {
        unit->duplicatesWhileNew += unit->is_new;
        GrantEach(UnitConfig::GetDuplicationReward(unitId), source);
    } else {
        unit->Unlock();
    }
    return true;
}

bool GrantHero(int type, const std::string& source) {
    auto* hero = FindHero(type);
    if (!hero) return false;
    if (hero->is_unlocked) {
        hero->duplicatesWhileNew += hero->is_new;
        GrantEach(HeroConfig::HeroDict.at(hero->hero_type).duplication_reward, source);
    } else {
        hero->Unlock();
    }
    return true;
}

/// False when the reward names nothing that exists.
bool Grant(const ItemCount& item, const std::string& source) {
    if (const auto count = CountRaisedBy(item, source)) {
        if (!count->place) return false;
        count->raise(item.cnt);
        return true;
    }
    switch (item.Kind()) {
        case ItemIndex::Unit: return GrantUnit(item.cnt, source);
        case ItemIndex::Hero: return GrantHero(item.cnt, source);
        case ItemIndex::Card: GrantCardExperience(item); break;
        case ItemIndex::Collection_Card: CollectionDataArchive::Instance()->GetCard(item.factor); break;
        case ItemIndex::Cosmetic_Profile_Image:
        case ItemIndex::Cosmetic_Frame:
        case ItemIndex::Cosmetic_Name_Effect:
        case ItemIndex::Cosmetic_Trophy: ProfileDataArchive::Instance()->AddCosmetic(item.Kind(), item.factor); break;
        case ItemIndex::Temporary_NoAds: PlayerDataArchive::Instance()->SetTemporaryNoAds(); break;
        default: break;  // Random kinds are resolved before they get here; quest points are kept by their quests.
    }
    return true;
}

/// What a list would add to each count of the record, each count once however often the list raises it, and the
/// units and heroes that it would unlock, so that a second of them counts as the duplicate that it becomes.
class Room {
public:
    bool TakesEach(const RewardList& list) {
        return std::ranges::all_of(list, [this](const ItemCount& item) { return Takes(item); });
    }

private:
    bool Takes(const ItemCount& item) {
        if (const auto count = CountRaisedBy(item, {})) return !count->place || Raises(*count, item.cnt);
        switch (item.Kind()) {
            case ItemIndex::Unit: {
                const auto* unit = FindUnit(item.cnt);
                return !unit || Unlocks(unit, unit->is_unlocked) ||
                       TakesEach(UnitConfig::GetDuplicationReward(item.cnt));
            }
            case ItemIndex::Hero: {
                const auto* hero = FindHero(item.cnt);
                return !hero || Unlocks(hero, hero->is_unlocked) ||
                       TakesEach(HeroConfig::HeroDict.at(hero->hero_type).duplication_reward);
            }
            default: return true;
        }
    }

    /// Whether this grant unlocks what it names, rather than duplicating it.
    bool Unlocks(const void* character, bool isUnlocked) { return !isUnlocked && unlocked.insert(character).second; }

    bool Raises(const RaisedCount& count, int gain) {
        if (gain <= 0) return true;
        int64_t& total = raised.try_emplace(count.place, count.held).first->second;
        total += gain;
        return total <= kLargestCount;
    }

    std::map<const void*, int64_t> raised;
    std::set<const void*> unlocked;
};

}  // namespace

bool ItemConfig::CanReceiveWhole(const RewardList& list) { return Room().TakesEach(list); }

void ItemConfig::ReceiveReward(const ItemCount& item, const std::string& source) {
    // Mail is written by hand, so a bad entry must not cost the player the rest of the list.
    if (!Grant(item, source)) {
        log::Warn("Reward ({}, {}, {}) from {} names nothing that exists", item.idx, item.cnt, item.factor, source);
    }
}

void ItemConfig::ReceiveReward(int idx, int cnt, const std::string& source, int factor) {
    ReceiveReward(ItemCount(idx, cnt, factor), source);
}

void ItemConfig::ReceiveReward(ItemIndex idx, int cnt, const std::string& source, int factor) {
    ReceiveReward(ItemCount(idx, cnt, factor), source);
}

RewardList ItemConfig::ReceiveReward(const RewardList& list, const std::string& source) {
    RewardList arranged = ArrangeRewardList(list);
    GrantEach(arranged, source);
    return arranged;
}

RewardList ItemConfig::ReceiveReward(const RewardList& list, const std::string& source,
                                     DuplicateRewards& duplicated_reward) {
    duplicated_reward.clear();
    RewardList arranged = ArrangeRewardList(list);
    for (int position = 0; position < std::ssize(arranged); ++position) {
        ItemCount item = arranged[position];
        if (item.Kind() == ItemIndex::Collection_Card && CollectionDataArchive::Instance()->IsCardHave(item.factor)) {
            item = duplicated_reward[position] = CollectionConfig::ItemDict.at(item.factor).duplication_reward.at(0);
        }
        ReceiveReward(item, source);
    }
    return arranged;
}

void ItemConfig::ReceiveReward_UnitCard(int card_id, int cnt) { CardDataArchive::Instance()->AddCard(card_id, cnt); }

}  // namespace bf
