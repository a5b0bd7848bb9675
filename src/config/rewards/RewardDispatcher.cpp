// ItemConfig: granting rewards. Each item kind goes to the archive that keeps it.

#include <map>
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

void GrantTickets(Enums::Dungeon dungeon, int count, const std::string& source) {
    DungeonDataArchive::Instance()->DungeonDict.at(dungeon).AddFreeTicket(count, source);
    BFNetworkManager::PrepareForSave(DungeonDataArchive::dbkey);
}

void GrantCardExperience(const ItemCount& item) {
    // A pooled entry names no card yet.
    for (const ItemCount& card : NewCardConfig::RepairsReward_ToUnitCard({item})) {
        ItemConfig::ReceiveReward_UnitCard(card.factor, card.cnt);
    }
}

// The next four answer false when the reward names a unit, hero or skill that does not exist.

bool GrantUnit(int unitId, const std::string& source) {
    auto* unit = FindUnit(unitId);
    if (!unit) return false;
    if (unit->is_unlocked) {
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
        GrantEach(HeroConfig::HeroDict.at(hero->hero_type).duplication_reward, source);
    } else {
        hero->Unlock();
    }
    return true;
}

bool GrantPieces(auto* recipient, int count) {
    if (!recipient) return false;
    recipient->AddPiece(count);
    PlayerDataArchive::MarkDirty();
    return true;
}

bool GrantSkillExperience(SkillDataArchive::SkillData* skill, int count) {
    if (!skill) return false;
    skill->AddExp(count);
    PlayerDataArchive::MarkDirty();
    return true;
}

bool Grant(const ItemCount& item, const std::string& source) {
    if (WalletDataArchive::IsCurrency(item.Kind())) {
        WalletDataArchive::Of(item.Kind()).Add(item.cnt, source);
        return true;
    }
    switch (item.Kind()) {
        case ItemIndex::Unit: return GrantUnit(item.cnt, source);
        case ItemIndex::Hero: return GrantHero(item.cnt, source);
        case ItemIndex::Unit_Piece: return GrantPieces(FindUnit(item.factor), item.cnt);
        case ItemIndex::Hero_Piece: return GrantPieces(FindHero(item.factor), item.cnt);
        case ItemIndex::Skill_Piece: return GrantPieces(FindSkill(item.factor), item.cnt);
        case ItemIndex::Skill_Exp: return GrantSkillExperience(FindSkill(item.factor), item.cnt);
        case ItemIndex::Card: GrantCardExperience(item); break;
        case ItemIndex::DungeonTicket_Gold: GrantTickets(Enums::Dungeon::GoldRush, item.cnt, source); break;
        case ItemIndex::DungeonTicket_Conqueror: GrantTickets(Enums::Dungeon::Conqueror, item.cnt, source); break;
        case ItemIndex::DungeonTicket_Boss: GrantTickets(Enums::Dungeon::Boss, item.cnt, source); break;
        case ItemIndex::DungeonTicket_Raid: GrantTickets(Enums::Dungeon::Raid, item.cnt, source); break;
        case ItemIndex::Collection_Coin_Normal: CollectionDataArchive::Instance()->AddNormalCoin(item.cnt); break;
        case ItemIndex::Collection_Coin_Epic: CollectionDataArchive::Instance()->AddEpicCoin(item.cnt); break;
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
        if (WalletDataArchive::IsCurrency(item.Kind())) {
            const WealthController& currency = WalletDataArchive::Of(item.Kind());
            return Raises(&currency, currency.Value(), item.cnt);
        }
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
            case ItemIndex::Unit_Piece: return RaisesField(FindUnit(item.factor), &UnitData::piece, item.cnt);
            case ItemIndex::Hero_Piece: return RaisesField(FindHero(item.factor), &OwnedHero::piece, item.cnt);
            case ItemIndex::Skill_Piece: return RaisesField(FindSkill(item.factor), &SkillData::piece, item.cnt);
            case ItemIndex::Skill_Exp: return RaisesField(FindSkill(item.factor), &SkillData::exp, item.cnt);
            case ItemIndex::Card: {
                const auto* card = CardDataArchive::Instance()->CardDict.Find(item.factor);
                return !card || Raises(card, card->gauge.Value(), item.cnt);
            }
            case ItemIndex::DungeonTicket_Gold: return RaisesTickets(Enums::Dungeon::GoldRush, item.cnt);
            case ItemIndex::DungeonTicket_Conqueror: return RaisesTickets(Enums::Dungeon::Conqueror, item.cnt);
            case ItemIndex::DungeonTicket_Boss: return RaisesTickets(Enums::Dungeon::Boss, item.cnt);
            case ItemIndex::DungeonTicket_Raid: return RaisesTickets(Enums::Dungeon::Raid, item.cnt);
            case ItemIndex::Collection_Coin_Normal: return RaisesCoins(&CollectionData::normal_coin, item.cnt);
            case ItemIndex::Collection_Coin_Epic: return RaisesCoins(&CollectionData::epic_coin, item.cnt);
            default: return true;
        }
    }

    using UnitData = UnitDataArchive::ResponseUnitData;
    using OwnedHero = HeroDataArchive::HeroDataInGame;
    using SkillData = SkillDataArchive::SkillData;
    using CollectionData = CollectionDataArchive::CollectionData;

    /// Whether this grant unlocks what it names, rather than duplicating it.
    bool Unlocks(const void* character, bool isUnlocked) { return !isUnlocked && unlocked.insert(character).second; }

    bool Raises(const void* count, int held, int gain) {
        if (gain <= 0) return true;
        int64_t& total = raised.try_emplace(count, held).first->second;
        total += gain;
        return total <= kLargestCount;
    }
    template <class Holder>
    bool RaisesField(const Holder* holder, int Holder::*field, int gain) {
        return !holder || Raises(&(holder->*field), holder->*field, gain);
    }
    bool RaisesTickets(Enums::Dungeon dungeon, int gain) {
        const int& tickets = DungeonDataArchive::Of(dungeon).free_ticket;
        return Raises(&tickets, tickets, gain);
    }
    bool RaisesCoins(int CollectionData::*coins, int gain) {
        const int& held = CollectionDataArchive::Instance()->Collection.*coins;
        return Raises(&held, held, gain);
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
