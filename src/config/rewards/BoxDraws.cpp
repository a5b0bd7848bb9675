// NewDropConfig: opening boxes, boost packs and roulettes.

#include <algorithm>
#include <map>
#include <set>

#include "config/rewards/CollectionConfig.h"
#include "config/rewards/RouletteConfig.h"
#include "config/rewards/WeightedDraw.h"
#include "config/units/NewCardConfig.h"
#include "data/collection/CollectionDataArchive.h"
#include "data/drop/GuaranteedDataArchive.h"
#include "data/quests/DailyChallengeDataArchive.h"
#include "data/quests/WeeklyChallengeDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "support/collections/Lists.h"

namespace bf {
namespace {

using Box = Enums::DropType;
using Drop = NewDropConfig::Drops;
using Enums::ItemIndex;
using Enums::Skill;

constexpr int kJackpotRuleNumber = 1;

// A box without an entry here is granted nothing by ReceiveReward. Both numbered variants of a
// roulette share one source.
const OrderedMap<Box, std::string> kRewardSources = {
    {Box::NormalBox, "normal_drop_box_reward"},
    {Box::EpicBox, "epic_drop_box_reward"},
    {Box::PremiumBox, "premium_drop_box_reward"},
    {Box::BoostPack_Epic, "boostpack_epic_reward"},
    {Box::BoostPack_Collection, "boostpack_collection_reward"},
    {Box::BoostPack_Resource, "boostpack_resource_reward"},
    {Box::Roulette_Freischutz_1, "roulette_freischutz_reward"},
    {Box::Roulette_Freischutz_2, "roulette_freischutz_reward"},
    {Box::Roulette_DragonFighter_1, "roulette_dragonfighter_reward"},
    {Box::Roulette_DragonFighter_2, "roulette_dragonfighter_reward"},
};

// ---- What the player can use: experience for what they own, pieces for what they don't ----

ItemCount ForUnit(int unitId, int count) {
    // The factor changes meaning with the kind: pieces carry the unit id, cards carry the card id.
    if (!UnitDataArchive::Instance()->IsUnlocked(unitId)) return {ItemIndex::Unit_Piece, count, unitId};
    return {ItemIndex::Card, count, NewCardConfig::GetCardId(unitId)};
}

ItemCount ForSkill(Skill skill, int count) {
    // Only the kind depends on ownership; the factor is the skill id either way.
    const bool isOwned = SkillDataArchive::Instance()->IsUnlocked(skill);
    return {isOwned ? ItemIndex::Skill_Exp : ItemIndex::Skill_Piece, count, static_cast<int>(skill)};
}

// Converts in both directions by what the player owns at the time of the call: pieces of an owned
// unit become cards, and cards of a locked unit become pieces.
ItemCount ToUsable(const ItemCount& value) {
    switch (value.Kind()) {
        case ItemIndex::Card:
        // Both of these kinds carry a card id as their factor, so the unit id has to be looked up
        // first.
        case ItemIndex::Unit_Piece_EXP: return ForUnit(NewCardConfig::CardDict.at(value.factor).unit_id, value.cnt);
        case ItemIndex::Unit_Piece: return ForUnit(value.factor, value.cnt);
        case ItemIndex::Skill_Piece:
        case ItemIndex::Skill_Exp:
        case ItemIndex::Skill_Piece_EXP: return ForSkill(static_cast<Skill>(value.factor), value.cnt);
        default: return value;
    }
}

// ---- A new player's first boxes, which the tutorials count on ----

RewardList TakeOnboardingRewards(Box box) {
    constexpr int kArcherCard = 2, kHorseRider = 4, kWizard = 5, kHawk = 9;
    constexpr auto kPremiumHero = Enums::HeroType::Hero_Whirlwind;
    const ItemCount gold(ItemIndex::Gold, 100);

    const auto player = PlayerDataArchive::Instance();
    if (!player->Is_1_13_NewOnBoardingUser()) return {};
    // The flags are marked as the rewards are handed out, so a call changes the player's data and
    // isn't a mere query.
    PlayerData_1_13& flags = player->Data_1_13;

    if (box == Box::NormalBox && !flags.is_first_normal_dropbox) {
        flags.SetIsFirstNormalDropBox();
        return {gold, ForUnit(kHorseRider, 10), ForUnit(kWizard, 10)};
    }
    // Reached only once the first flag is set, so the two normal sets come out one after the
    // other.
    if (box == Box::NormalBox && !flags.is_second_normal_dropbox) {
        flags.SetIsSecondNormalDropBox();
        return {gold, ForSkill(Skill::Meteor, 3), {ItemIndex::Card, 3, kArcherCard}};
    }
    // Both box types share one flag: whichever is opened first takes this set, and the other then
    // gets none.
    if ((box == Box::EpicBox || box == Box::PremiumBox) && !flags.is_first_epic_premium_dropbox) {
        flags.SetIsFirstEpicPremiumDropBox();
        RewardList rewards = {gold, ForUnit(kHawk, 20), ForSkill(Skill::Freeze, 3)};
        // A premium box thus yields four fixed rewards while the hero is locked and three
        // otherwise, and GetRandomReward gives up as many draws.
        if (box == Box::PremiumBox && !HeroDataArchive::Instance()->IsUnlocked(kPremiumHero)) {
            rewards.emplace_back(ItemIndex::Hero_Piece, 3, static_cast<int>(kPremiumHero));
        }
        return rewards;
    }
    return {};
}

// ---- Roulette jackpots ----

bool IsCurrentJackpot(int dropId) {
    return dropId == RouletteConfig::CurrentJackpotDropIndex_1 || dropId == RouletteConfig::CurrentJackpotDropIndex_2;
}

/// Null for anything but a unit roulette.
const NewDropConfig::Guaranteed* JackpotRuleOf(Box box) {
    if (!RouletteConfig::RouletteDict.contains(box)) return nullptr;
    return NewDropConfig::GuaranteedDict.Find(NewDropConfig::GetGuaranteedIndex(box, kJackpotRuleNumber));
}

/// The weight that the jackpots gain after a long run without one.
int JackpotRateUp(Box box) {
    const auto* rule = JackpotRuleOf(box);
    if (!rule) return 0;
    const auto& roulette = RouletteConfig::RouletteDict.at(box);
    const int spins = GuaranteedDataArchive::Instance()->GuaranteedDict.ValueOr(rule->idx);
    // The gain is a flat step: with a count of 50 and a value of 30, 49 spins add 0, while 50 or
    // 80 spins add 30.
    return spins >= roulette.roulette_rate_up_count ? roulette.roulette_rate_up_value : 0;
}

bool WinsJackpot(Box box, int dropId) {
    const auto* rule = JackpotRuleOf(box);
    if (!rule) return false;
    if (IsCurrentJackpot(dropId)) return true;
    // The first drop of the rule's first group also counts as a jackpot. A rule without groups
    // falls back to group 0, and DropsOf gives an empty span if that doesn't exist.
    const auto guaranteed = NewDropConfig::DropsOf(rule->drop_group_idx.empty() ? 0 : rule->drop_group_idx.front());
    return !guaranteed.empty() && guaranteed.front().idx == dropId;
}

// ---- Drawing ----

/// The draws of one opening, in which a drop may come out only so many times.
class Opening {
public:
    // A limit below 1 is raised to 1, since otherwise no drop could come out at all. The id list
    // is held by reference, so it must outlive this object, and several openings can append to the
    // same list.
    Opening(int maxOverlap, std::vector<int>& drawnIds) : maxOverlap(std::max(maxOverlap, 1)), drawnIds(drawnIds) {}

    /// Draws one drop by the weights that `weightOf` gives; 0 if the group has none left.
    int DrawFrom(int group, auto weightOf) {
        WeightedDraw draw;
        for (const Drop& drop : NewDropConfig::DropsOf(group)) {
            // A drop listed twice is what its last row says, so that row decides whether it can come out at all.
            const bool isDrawable = NewDropConfig::DropIdxDict.at(drop.idx).weight > 0;
            // The limit spans all groups of the opening: with a maxOverlap of 1, drop 7 drawn from
            // one group is no candidate in the next.
            if (isDrawable && timesDrawn[drop.idx] < maxOverlap) draw.Add(drop.idx, weightOf(drop));
        }
        const int dropId = draw.Pick();
        // 0 means that nothing was drawn, so it is neither counted nor recorded, and no real drop
        // may use it as its id.
        if (dropId == 0) return 0;
        ++timesDrawn[dropId];
        drawnIds.push_back(dropId);
        return dropId;
    }

private:
    int maxOverlap;
    std::vector<int>& drawnIds;
    // Draws so far by drop id, across every group of this opening.
    std::map<int, int> timesDrawn;
};

void DrawMainGroups(Box box, std::span<const int> groups, std::vector<int>& drawnIds) {
    Opening opening(NewDropConfig::DropTypeDict.at(box).max_overlap, drawnIds);
    for (const int group : groups) {
        // Asked again for each group, because a win further down resets the roulette's record, and
        // the draws after it must not use the old value.
        const int rateUp = JackpotRateUp(box);
        // Only the current jackpots gain: with a rate-up of 30, a jackpot of weight 5 is drawn at
        // 35, and other drops keep their own weight.
        const int dropId = opening.DrawFrom(
            group, [&](const Drop& drop) { return drop.weight + (IsCurrentJackpot(drop.idx) ? rateUp : 0); });
        if (dropId != 0 && WinsJackpot(box, dropId)) GuaranteedDataArchive::Instance()->ResetRouletteGuaranteed();
    }
}

void DrawAlbumGroups(Box box, const std::vector<int>& groups, std::vector<int>& drawnIds) {
    // A second Opening with its own limit, so main draws don't use up the album's allowance,
    // though the ids land in the same list.
    Opening opening(NewDropConfig::DropTypeDict.at(box).collection_overlap, drawnIds);
    bool mustBeNew = box == Box::BoostPack_Collection;  // That pack promises one card that the album lacks.
    for (const int group : groups) {
        opening.DrawFrom(group, [&](const Drop& drop) {
            const bool isRuledOut = mustBeNew && drop.value.Kind() == ItemIndex::Collection_Card &&
                                    CollectionDataArchive::Instance()->IsCardHave(drop.value.factor);
            return isRuledOut ? 0 : drop.weight;
        });
        // Cleared after the first group whatever came out, so later groups may bring cards the
        // album already holds.
        mustBeNew = false;
    }
}

/// The confirmed groups, and one of the others by weight.
std::vector<int> ChooseGroups(const std::vector<int>& groups) {
    // With A confirmed and B and C not, the result is A followed by either B or C. The weighted
    // group goes last, which matters because GetRandomReward cuts groups from the end when fixed
    // rewards take their place.
    std::vector<int> chosen;
    WeightedDraw draw;
    for (const int id : groups) {
        const auto& group = NewDropConfig::DropGroupDict.at(id);
        if (group.drop_confirm) {
            chosen.push_back(id);
        } else {
            draw.Add(id, group.group_weight);
        }
    }
    // Without this check, a list of confirmed groups only would gain the result of an empty draw
    // as a group.
    if (draw.HasCandidates()) chosen.push_back(draw.Pick());
    return chosen;
}

// Runs after granting, so the wallets refresh with the new amounts. The opening is recorded even
// if nothing was granted.
void FinishOpening(Box box, const RewardList& granted) {
    for (const ItemCount& item : granted) {
        if (WalletDataArchive::IsCurrency(item.Kind())) WalletDataArchive::Of(item.Kind()).Refresh();
    }
    PlayerDataArchive::Instance()->OpenDropBox(box);
}

}  // namespace

// The result is a view of the stored drops, so it must not be kept across a reload of the table.
// An unknown group gives an empty span.
std::span<const Drop> NewDropConfig::DropsOf(int group_idx) {
    const auto* drops = DropsByGroupDict.Find(group_idx);
    return drops ? *drops : std::span<const Drop>();
}

std::vector<int> NewDropConfig::GetGuaranteedRandomGroupIndex(Box dropType, bool is_collection) {
    // A due guarantee replaces the usual choice of groups altogether.
    std::vector<int> groups = GuaranteedDataArchive::Instance()->GetGuaranteed(dropType);
    if (groups.empty()) {
        const DropType& box = DropTypeDict.at(dropType);
        groups = ChooseGroups(is_collection ? box.collection_group : box.drop_group);
    }
    // Choosing groups for this roulette counts as one use in the daily and weekly quests, so
    // calling this just to look ahead would advance both.
    if (dropType == Box::GrandRoulette) {
        DailyChallengeDataArchive::Instance()->RenewalDailyChallenge(Enums::DailyChallengeType::UseRoulette, 1);
        WeeklyChallengeDataArchive::Instance()->RenewalWeeklyChallenge(Enums::WeeklyChallengeType::UseRoulette, 1);
    }
    return groups;
}

RewardList NewDropConfig::GetRandomReward(const std::vector<int>& groups, const std::vector<int>& collectionGroups,
                                          Box drop_type, std::vector<int>& drawnIds) {
    // Emptied before the early return below, so the caller never sees ids from an earlier opening.
    drawnIds.clear();
    RewardList rewards = TakeOnboardingRewards(drop_type);
    // A normal box with fixed rewards holds nothing else, while epic and premium boxes go on to
    // draw.
    if (drop_type == Box::NormalBox && !rewards.empty()) return rewards;

    // Each fixed reward takes the place of one draw.
    const size_t draws = groups.size() - std::min(groups.size(), rewards.size());
    // Five groups and three fixed rewards leave the first two groups. With two groups and three
    // rewards the std::min above gives 0 draws, where a plain unsigned subtraction would wrap
    // around. Album groups are not reduced.
    DrawMainGroups(drop_type, std::span(groups).first(draws), drawnIds);
    DrawAlbumGroups(drop_type, collectionGroups, drawnIds);
    // The ids stay as drawn while the rewards are converted by ownership. Fixed rewards come first
    // and have no id, so positions in the two lists can differ.
    for (const int dropId : drawnIds) rewards.push_back(ToUsable(DropIdxDict.at(dropId).value));
    return rewards;
}

RewardList NewDropConfig::ReceiveReward(Box dropType, const RewardList& list, DuplicateRewards& duplicated_reward) {
    duplicated_reward.clear();
    const std::string* source = kRewardSources.Find(dropType);
    RewardList granted = source ? ItemConfig::ReceiveReward(list, *source, duplicated_reward) : RewardList{};
    FinishOpening(dropType, granted);
    return granted;
}

RewardList NewDropConfig::ReceiveReward(Box dropType, const RewardList& list) {
    // Without a list for duplicates only the three drop boxes are granted; boost packs and
    // roulettes get an empty result here even though they have a source.
    const bool isDropBox = dropType == Box::NormalBox || dropType == Box::EpicBox || dropType == Box::PremiumBox;
    RewardList granted = isDropBox ? ItemConfig::ReceiveReward(list, kRewardSources.at(dropType)) : RewardList{};
    FinishOpening(dropType, granted);
    return granted;
}

std::vector<int> NewDropConfig::GroupsOf(Box dropType, bool is_collection) {
    const DropType& box = DropTypeDict.at(dropType);
    std::vector<int> groups = is_collection ? box.collection_group : box.drop_group;
    // A guaranteed opening draws from its rule's groups instead of the box's own, so anything
    // listing what the box can bring needs both. A group may then occur twice.
    for (const auto& [idx, rule] : GuaranteedDict) {
        if (rule.drop_type == dropType) std::ranges::copy(rule.drop_group_idx, std::back_inserter(groups));
    }
    return groups;
}

// Gives an upper bound rather than a likely result: every drawable drop is listed as often as it
// could possibly come out, even though a single run can't bring them all.
RewardList NewDropConfig::MostOf(Box dropType, int openings) {
    const DropType& box = DropTypeDict.at(dropType);
    std::map<int, int> times;  // by drop id
    const auto countPicks = [&](bool isCollection, int picks, int overlap) {
        const std::vector<int> groups = GroupsOf(dropType, isCollection);
        // One opening brings a drop at most as often as its overlap allows, and never more often than it picks.
        const int most = std::min(std::max(overlap, 1), std::max(picks, 1) * Count(groups));
        // A set, so a drop found in several groups is counted once per call.
        std::set<int> drawable;
        for (const int group : groups) {
            for (const Drop& drop : DropsOf(group)) {
                if (DropIdxDict.at(drop.idx).weight > 0) drawable.insert(drop.idx);
            }
        }
        // With an overlap of 2, one pick and three groups, most is min(2, 3) = 2, so 10 openings
        // add 20. A drop in both main and album groups gets the sum of both.
        for (const int id : drawable) times[id] += openings * most;
    };
    countPicks(false, box.rewards_variation, box.max_overlap);
    if (box.collection_variation > 0) countPicks(true, box.collection_variation, box.collection_overlap);

    RewardList most;
    for (const auto& [id, count] : times) {
        const ItemCount usable = ToUsable(DropIdxDict.at(id).value);
        // Adds count separate entries and leaves the amount within each one unchanged.
        most.insert(most.end(), count, usable);
        const auto* card =
            usable.Kind() == ItemIndex::Collection_Card ? CollectionConfig::ItemDict.Find(usable.factor) : nullptr;
        if (!card) continue;
        const bool isHeld = CollectionDataArchive::Instance()->IsCardHave(usable.factor);
        // The first copy of a card not yet held fills the album and pays no duplicate reward: a
        // count of 3 pays twice, or three times if the card is already held.
        for (int copy = isHeld ? 0 : 1; copy < count; ++copy)
            std::ranges::copy(card->duplication_reward, std::back_inserter(most));
    }
    return most;
}

// Other kinds, cards and experience included, always give false.
bool NewDropConfig::IsPieceOfSomethingOwned(const ItemCount& value) {
    if (value.Kind() == ItemIndex::Unit_Piece) return UnitDataArchive::Instance()->IsUnlocked(value.factor);
    return value.Kind() == ItemIndex::Skill_Piece &&
           SkillDataArchive::Instance()->IsUnlocked(static_cast<Skill>(value.factor));
}

int NewDropConfig::GetRandomDropIndex(const std::vector<int>& groups) {
    // One draw over the drops of all groups together, unlike an Opening, which draws once per
    // group. It applies no overlap limit or jackpot rate-up, and pieces of owned units and skills
    // are left out, not converted.
    WeightedDraw draw;
    for (const int group : groups) {
        for (const Drop& drop : DropsOf(group)) {
            if (!IsPieceOfSomethingOwned(drop.value)) draw.Add(drop.idx, drop.weight);
        }
    }
    return draw.Pick();
}

}  // namespace bf
