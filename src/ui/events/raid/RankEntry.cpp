/*
 * Turns one stored leaderboard record into values the board can draw, with one helper per field
 * and none reading another's result. Heroes and units both go through Tidy, which settles their
 * ids and order. Levels are clamped only after that, because the limits of a unit are looked up by
 * its id and a lookup with an unknown id would throw.
 */
#include "ui/events/raid/RankEntry.h"

#include <cmath>

#include "battle/flow/GameManager.h"
#include "config/account/ProfileCosmeticConfig.h"
#include "config/heroes/HeroConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/PromotionConfig.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "data/profile/ProfileDataArchive.h"
#include "support/collections/Lists.h"
#include "ui/lobby/settings/NicknameRules.h"

namespace bf {
namespace {

using Stored = RankingDataArchive::ResponseData;
using HeroData = RankingDataArchive::ResponseHeroData;
using UnitData = RankingDataArchive::ResponseUnitData;

constexpr int kHighestHeroLevel = 999;

// The rules are loaded at the first call and then shared by all later entries.
const NicknameRules& Names() {
    static const NicknameRules rules = NicknameRules::Load();
    return rules;
}

RankingDataArchive::ResponseProfileData KnownProfile(const RankingDataArchive::ResponseProfileData& stored) {
    using enum Enums::ItemIndex;
    // An id must exist and also be of the wanted kind: a frame's id stored as the trophy gives way
    // to the default trophy.
    const auto known = [](int id, Enums::ItemIndex kind, int fallback) {
        const auto* cosmetic = ProfileCosmeticConfig::profileDict.Find(id);
        return cosmetic && cosmetic->item_idx == kind ? id : fallback;
    };
    return {
        known(stored.equipped_profile_image_idx, Cosmetic_Profile_Image, ProfileDataArchive::DefaultProfileImageIndex),
        known(stored.equipped_profile_frame_idx, Cosmetic_Frame, ProfileDataArchive::DefaultProfileFrameIndex),
        known(stored.equipped_name_effect_idx, Cosmetic_Name_Effect, ProfileDataArchive::DefaultNameEffectIndex),
        known(stored.equipped_trophy_idx, Cosmetic_Trophy, ProfileDataArchive::DefaultTrophyIndex)};
}

/// Puts the highest of the `standIns` that the team lacks in place of each unknown member, or drops the member when
/// none is left.
template <class Member, class IsKnown>
void Tidy(std::vector<Member>& team, size_t maxSize, std::vector<int> standIns, IsKnown isKnown) {
    if (team.size() > maxSize) team.resize(maxSize);
    std::ranges::sort(standIns);
    for (const Member& member : team) std::erase(standIns, member.idx);
    for (Member& member : team) {
        if (isKnown(member.idx) || standIns.empty()) continue;
        member.idx = standIns.back();
        standIns.pop_back();
    }
    std::erase_if(team, [&](const Member& member) { return !isKnown(member.idx); });
    std::ranges::stable_sort(team, {}, &Member::idx);
}

std::vector<HeroData> HeroesOf(const Stored& stored) {
    std::vector<HeroData> heroes = stored.hero_2;
    // The single hero goes in front of the list, so a cut at the end spares it.
    if (stored.hero) heroes.insert(heroes.begin(), *stored.hero);
    std::vector<int> types;
    for (const auto& [type, hero] : HeroConfig::HeroDict) types.push_back(ToInt(type));
    Tidy(heroes, types.size(), types, [&](int type) { return Contains(types, type); });
    for (HeroData& hero : heroes) hero.lv = std::clamp(hero.lv, 1, kHighestHeroLevel);
    return heroes;
}

std::vector<UnitData> UnitsOf(const Stored& stored) {
    std::vector<UnitData> units = stored.unit;
    units.insert(units.end(), stored.unit_2.begin(), stored.unit_2.end());
    std::map<int, int> maxLevelOf;
    std::vector<int> standIns;
    for (const auto& [id, card] : NewCardConfig::CardDict) {
        maxLevelOf[card.unit_id] = card.max_card_level;
        if (!Contains(GameManager::Instance()->RaidBanUnitIdList, card.unit_id)) standIns.push_back(card.unit_id);
    }
    Tidy(units, BFR::Constants::MaxSelectedUnitCount, standIns, [&](int id) { return maxLevelOf.contains(id); });
    for (UnitData& unit : units) {
        // Each id left here has a card, but this lookup also needs each card's unit to be in
        // UnitDict, or it throws.
        const Enums::Tier tier = UnitConfig::UnitDict.at(unit.idx).unit_tier;
        unit.lv = std::clamp(unit.lv, 0, maxLevelOf.at(unit.idx));
        unit.promotion_lv = std::clamp(unit.promotion_lv, 0, PromotionConfig::PromotionMaxLevel.ValueOr(tier));
    }
    return units;
}

}  // namespace

// A score of 1234.9 shows as 1234; cutting after the clamp keeps it in range. A record without a
// profile goes through the same checks with a default one.
RankEntry::RankEntry(const Stored& stored)
    : nickname(Names().Shown(stored.nickname)),
      score(std::trunc(std::clamp(stored.score, 0.0, RankingDataArchive::kHighestScore))),
      profile(KnownProfile(stored.profile.value_or(RankingDataArchive::ResponseProfileData{}))),
      heroes(HeroesOf(stored)),
      units(UnitsOf(stored)) {}

}  // namespace bf
