/*
 * Loads the released heroes, works out their stats by level and draws random hero pieces. The stat
 * getters all go through StatAt, which adds stepped growth and the reached stat traits to a base
 * value. HeroDict is also the pool for the draws, so a hero that SetConfig leaves out can't come
 * up.
 */
#include "config/heroes/HeroConfig.h"

#include "config/TableFill.h"
#include "config/heroes/HeroTraitConfig.h"
#include "config/rewards/ItemConfig.h"
#include "engine/time/Random.h"

namespace bf {

namespace {

using StatType = HeroTraitConfig::StatType;

float StatAt(const HeroConfig::Hero& hero, int level, float base, const HeroConfig::UpgradeInfo& growth,
             StatType stat) {
    float value = base;
    // The integer division makes growth come in steps counted from level 1: with cap 5 and value
    // 2, levels 1 to 5 add nothing, level 6 adds 2 and level 11 adds 4. A cap of 0 means no growth
    // and must not reach the division.
    if (growth.cap != 0) value += growth.value * static_cast<float>((level - 1) / growth.cap);
    for (const auto& trait :
         HeroTraitConfig::GetReachedTraits(hero.hero_type, level, HeroTraitConfig::TraitType::StatUpgrade)) {
        // Traits add a flat amount, and several for the same stat add up.
        if (trait.stat_type == stat) value += trait.factor_1;
    }
    return value;
}

}  // namespace

float HeroConfig::Hero::GetAtk(int level) const { return StatAt(*this, level, atk, atk_value, StatType::AttackPower); }

float HeroConfig::Hero::GetHp(int level) const { return StatAt(*this, level, hp, hp_value, StatType::Hp); }

float HeroConfig::Hero::GetAtkSpd(int level) const {
    return StatAt(*this, level, atk_spd, atk_spd_value, StatType::AttackSpeed);
}

float HeroConfig::Hero::GetMoveSpd(int level) const {
    return StatAt(*this, level, move_spd, move_spd_value, StatType::MoveSpeed);
}

float HeroConfig::Hero::GetAtkRange(int level) const {
    return StatAt(*this, level, atk_range, atk_range_value, StatType::AttackRange);
}

void HeroConfig::SetConfig(const std::vector<ResponseHero>& rows) {
    HeroDict.clear();
    for (auto hero : rows) {
        // hero_type isn't one of the record's fields, so it has to be set on the copy before it
        // serves as the key.
        hero.hero_type = static_cast<Enums::HeroType>(hero.hero_idx);
        if (hero.release) AddUnique(HeroDict, hero.hero_type, hero);
    }
}

Enums::HeroType HeroConfig::GetHeroType(int hero_idx) {
    const auto type = static_cast<Enums::HeroType>(hero_idx);
    return HeroDict.contains(type) ? type : Enums::HeroType::Hero_Knight;
}

RewardList HeroConfig::MostRandomHeroPieces(int count) {
    RewardList pieces;
    for (const auto hero : HeroDict.Keys()) pieces.emplace_back(Enums::ItemIndex::Hero_Piece, count, ToInt(hero));
    return pieces;
}

RewardList HeroConfig::GetRandomHeroPiece(int count) {
    const auto heroes = HeroDict.Keys();
    RewardList pieces;
    for (int i = 0; i < count; ++i) {
        const auto hero = heroes.at(Random::Range(0, static_cast<int>(heroes.size())));
        pieces.emplace_back(Enums::ItemIndex::Hero_Piece, 1, ToInt(hero));
    }
    pieces = ItemConfig::MergeRewards(pieces);
    // The pieces are granted here, after merging, so the returned list is for showing; granting it
    // again would pay twice.
    for (const auto& piece : pieces) ItemConfig::ReceiveReward(piece, "random_hero_gem");
    return pieces;
}

}  // namespace bf
