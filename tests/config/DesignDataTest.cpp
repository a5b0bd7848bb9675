// Walks the packaged design data: every id must name something, and every rule that the code takes for granted must
// hold.

#include <regex>
#include <set>

#include "config/GameConfig.h"
#include "config/account/AccountConfig.h"
#include "config/account/ProfileCosmeticConfig.h"
#include "config/battle/BattleConfig.h"
#include "config/battle/BattleSpawnConfig.h"
#include "config/battle/FieldMapConfig.h"
#include "config/battle/GimmickConfig.h"
#include "config/battle/NeedXpLvConfig.h"
#include "config/battle/NewChoiceConfig_AB.h"
#include "config/castle/CastleUniqueUpgradeConfig.h"
#include "config/castle/CastleUpgradeConfig.h"
#include "config/dungeons/DungeonBossConfig.h"
#include "config/dungeons/DungeonConquerorConfig.h"
#include "config/dungeons/DungeonGoldConfig.h"
#include "config/dungeons/RaidConfig.h"
#include "config/heroes/HeroAuraConfig.h"
#include "config/heroes/HeroConfig.h"
#include "config/heroes/HeroControllerConfig.h"
#include "config/heroes/HeroTraitConfig.h"
#include "config/heroes/HeroUpgradeConfig.h"
#include "config/passes/ChapterPassConfig.h"
#include "config/passes/SeasonPassConfig.h"
#include "config/passes/SeasonPassTypeConfig.h"
#include "config/quests/AchievementConfig.h"
#include "config/quests/ChallengeAttendanceConfig.h"
#include "config/quests/ChallengeDailyWeeklyQuestConfig.h"
#include "config/quests/ChallengeDailyWeeklyRewardConfig.h"
#include "config/quests/ChallengeSpecificConfig.h"
#include "config/quests/ChallengeTypeConfig.h"
#include "config/rewards/CollectionConfig.h"
#include "config/rewards/ItemConfig.h"
#include "config/rewards/NewDropConfig.h"
#include "config/rewards/RouletteConfig.h"
#include "config/shop/AdsControllerConfig.h"
#include "config/shop/AutoPopupConfig.h"
#include "config/shop/DailyShopConfig.h"
#include "config/shop/PurchaseConfig.h"
#include "config/shop/PurchasePackageConfig.h"
#include "config/skills/SkillConfig.h"
#include "config/skills/SkillUpgradeConfig.h"
#include "config/traits/NewTraitConfig.h"
#include "config/traits/TraitConfig.h"
#include "config/traits/TraitTreeConfig.h"
#include "config/units/GetBonusConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/PromotionConfig.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "core/localization/LocalizationManager.h"
#include "data/PlayerSession.h"
#include "data/time/Calendar.h"
#include "support/collections/Lists.h"
#include "support/record/Json.h"

namespace bf {
namespace {

using namespace Enums;
using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::Ge;
using testing::Gt;
using testing::IsSupersetOf;
using testing::Le;
using testing::SizeIs;
using Choice = NewChoiceConfig_AB::ChoiceAll;

// Checks the game's config tables against each other and against the ids, counts and enum orders
// that code relies on. Most tests walk the dictionaries that the config classes expose and look up
// in one table what another names, while three read the packaged document as raw JSON, where
// columns are reached by name. Rewards from every feature go through ExpectGrantable and enemy
// waves through ExpectMonsters, so a new reward kind or id range is taught to those helpers first.
// Where a table must have no gaps, its keys are compared with OneTo, which also fixes their order.
// The fixture adds nothing to the session it derives from.
class DesignData : public test::PlayerSession {};

// The numbers 1 to `last` in rising order, so OneTo(3) is 1, 2, 3 and OneTo(0) is empty. Compared
// with a table's keys it rejects a gap, a surplus row and a wrong order alike; elsewhere it serves
// as a loop range that starts at 1.
std::vector<int> OneTo(int last) {
    std::vector<int> numbers;
    for (int number = 1; number <= last; ++number) numbers.push_back(number);
    return numbers;
}

// Where an item keeps the id of what it names depends on its kind: cards, pieces and their
// experience keep it in `factor`, while a whole unit or hero keeps it in `cnt`. A new kind that
// names an owner needs a case here, or the default rejects it for its nonzero factor.
bool NamesSomething(const ItemCount& item) {
    switch (item.Kind()) {
        using enum ItemIndex;
        case Card:
        case Unit_Piece:
        case Unit_Piece_EXP: return NewCardConfig::CardDict.contains(item.factor);
        // Here `cnt` is the unit's id and not an amount, so an entry with cnt 7 grants unit 7 and
        // not seven units.
        case Unit: return NewCardConfig::CardDict.contains(item.cnt);
        case Hero: return HeroConfig::HeroDict.contains(static_cast<HeroType>(item.cnt));
        case Hero_Piece: return HeroConfig::HeroDict.contains(static_cast<HeroType>(item.factor));
        case Skill_Piece:
        case Skill_Exp:
        case Skill_Piece_EXP: return SkillConfig::SkillDict.contains(static_cast<Skill>(item.factor));
        case Collection_Card: return CollectionConfig::ItemDict.contains(item.factor);
        case Cosmetic_Profile_Image:
        case Cosmetic_Frame:
        case Cosmetic_Name_Effect:
        // Finding a row is not enough, it must be of the same kind: the id of a frame listed under
        // Cosmetic_Trophy fails.
        case Cosmetic_Trophy: return ProfileCosmeticConfig::profileDict.ValueOr(item.factor).item_idx == item.Kind();
        // Kinds that stand for themselves must be real enumerators and carry no id, so a factor
        // left over on one of them is reported.
        default: return IsDefined(item.Kind()) && item.factor == 0;
    }
}

/// `resolved` are the abstract kinds that the feature turns into real ones before it grants them.
template <class List = RewardList>
void ExpectGrantable(const List& items, const std::string& owner, const std::vector<ItemIndex>& resolved = {}) {
    // These kinds stand for a choice still to be made. Random_EXP passes in a stage's reward,
    // whose caller lists it in `resolved`, and fails in a shop product, whose caller lists
    // nothing.
    const std::vector abstractKinds = {ItemIndex::Random_EXP, ItemIndex::Unit_Piece_EXP, ItemIndex::Skill_Piece_EXP,
                                       ItemIndex::RandomGem, ItemIndex::RandomItem};
    // An empty list passes, so callers for which a missing reward is an error test for that
    // themselves. A resolved kind still goes through NamesSomething: Unit_Piece_EXP must name a
    // card even where it is allowed.
    for (const ItemCount& item : items) {
        const bool isReal = !bf::Contains(abstractKinds, item.Kind()) || bf::Contains(resolved, item.Kind());
        EXPECT_TRUE(isReal && item.cnt > 0 && NamesSomething(item)) << owner << " holds " << ToJsonText(item);
    }
}

// An enemy wave needs at least one entry, each with a positive count. Ids must lie above 1000,
// because those below it are the player's own units.
void ExpectMonsters(const std::vector<ItemCount>& wave) {
    EXPECT_FALSE(wave.empty());
    for (const auto& entry : wave)
        EXPECT_TRUE(entry.idx > 1000 && UnitConfig::UnitDict.contains(entry.idx) && entry.cnt > 0) << entry.idx;
}

// Works on a copy of the rows, so erasing leaves the table as it was. What remains keeps its order
// and covers all tiers and level ranges; a target without choices gives an empty list.
std::vector<Choice> ChoicesOf(int composition, int target) {
    auto rows = NewChoiceConfig_AB::ChoiceAllDict.Values();
    std::erase_if(rows,
                  [&](const Choice& row) { return row.composition != composition || row.require_unit_id != target; });
    return rows;
}

/// The rows that the unit's info screen lists, in its order.
std::vector<Choice> AbilitiesOf(int unitId) {
    auto rows = ChoicesOf(NewChoiceConfig_AB::kUnitChoice, unitId);
    // Rows open from level 0 are not gained by levelling. Rare rows are left out because the types
    // they offer are also offered as Normal at the same level, and would appear twice.
    std::erase_if(rows, [](const Choice& row) { return row.min_lv == 0 || row.choice_tier == ChoiceTier::Rare; });
    // The place in this order becomes the number in the text key `unit_<id>_lv_buff_<n>`, so a
    // changed min_lv can pair an ability with another one's text.
    std::ranges::stable_sort(rows, {}, &Choice::min_lv);
    return rows;
}

TEST_F(DesignData, EveryRewardCanBeGranted) {
    for (const auto& [index, stage] : BattleConfig::StageIndexDict) {
        const auto name = fmt::format("stage {}", index);
        // Random_EXP is the one abstract kind that stage rewards may hold; a random gem or item
        // here is an error.
        ExpectGrantable(stage.clear_reward_item_idx, name, {ItemIndex::Random_EXP});
        ExpectGrantable(stage.battle_reward_item_idx, name, {ItemIndex::Random_EXP});
        ExpectGrantable(stage.auto_reward, name, {ItemIndex::Random_EXP});
    }
    // Drops may leave it open which experience they turn into, but they must still name the card
    // or skill it is for.
    for (const auto& [id, drop] : NewDropConfig::DropIdxDict)
        ExpectGrantable({drop.value}, "a drop", {ItemIndex::Unit_Piece_EXP, ItemIndex::Skill_Piece_EXP});
    for (const auto& [id, unit] : UnitConfig::UnitDict) ExpectGrantable(unit.duplication_reward, unit.description);
    for (const auto& [type, hero] : HeroConfig::HeroDict) ExpectGrantable(hero.duplication_reward, EnumName(type));
    for (const auto& [type, product] : PurchaseConfig::ProductDict) ExpectGrantable(product.items, EnumName(type));
    for (const auto& [id, boss] : RaidConfig::BossDict) ExpectGrantable(boss.clear_reward, "a raid boss");
    for (const auto& [id, band] : RaidConfig::RewardDict) ExpectGrantable(band.rank_reward, "a raid rank");
    for (const auto& [id, step] : ChallengeSpecificConfig::ChallengeSpecificDict)
        ExpectGrantable(step.rewards, "an achievement");
    for (const auto& days :
         {ChallengeAttendanceConfig::ChallengeAttendanceDict, ChallengeAttendanceConfig::NewChallengeAttendanceDict}) {
        for (const auto& [day, row] : days) ExpectGrantable(row.attendance_reward, "a login day");
    }
    for (const auto& chests :
         {ChallengeDailyWeeklyRewardConfig::DailyRewardDict, ChallengeDailyWeeklyRewardConfig::WeeklyRewardDict}) {
        for (const auto& [number, row] : chests) ExpectGrantable(row.challenge_reward, "a quest chest");
    }
    for (const auto& [difficulty, rows] : AchievementConfig::AchievementDict) {
        for (const auto& [idx, row] : rows) ExpectGrantable({row.rewards, row.rewards_premium}, "the star pass");
    }
    for (const auto& [pass, steps] : SeasonPassConfig::SeasonPassDict) {
        for (const auto& [step, row] : steps)
            ExpectGrantable({row.normal_reward, row.epic_reward, row.legendary_reward}, EnumName(pass));
    }
    // Cards, books and seasons share the two reward columns, so one generic lambda serves all
    // three tables.
    const auto expectBothRounds = [](const auto& table) {
        for (const auto& [id, row] : table) {
            // Tested on its own because ExpectGrantable accepts an empty list, and the combined
            // list below would not show which round was missing.
            EXPECT_FALSE(row.collecting_reward_1.empty() || row.collecting_reward_2.empty());
            ExpectGrantable(ItemConfig::CombineReward(row.collecting_reward_1, row.collecting_reward_2), "the album");
        }
    };
    expectBothRounds(CollectionConfig::ItemDict);
    expectBothRounds(CollectionConfig::BookDict);
    expectBothRounds(CollectionConfig::SeasonDict);
    for (const auto& [id, offer] : DailyShopConfig::DailyShopDict) {
        // For cards and for kinds from Unit_Piece on, the offer's `include_item.idx` holds the
        // owner's id and the kind comes from `include_type`. The item is therefore rebuilt first:
        // type Card with idx 7 and cnt 10 is checked as ten of card 7. Other offers are checked as
        // they stand. The comparison leans on the order of ItemIndex, so a kind inserted there may
        // change sides.
        const bool namesOwner = offer.include_type == ItemIndex::Card || offer.include_type >= ItemIndex::Unit_Piece;
        ExpectGrantable({namesOwner ? ItemCount(offer.include_type, offer.include_item.cnt, offer.include_item.idx)
                                    : offer.include_item},
                        "the daily shop");
    }
}

TEST_F(DesignData, EveryStageCanBeFought) {
    // Stage indexes run through the Normal chapters and on into the Hard ones without a gap. With
    // twenty stages a chapter, the ten Normal chapters take 1 to 200, Hard 1-1 follows at 201, and
    // the eight further chapters end at 360.
    EXPECT_EQ(BattleConfig::StageIndexDict.Keys(), OneTo((10 + 8) * BFR::Constants::StageCount));
    EXPECT_EQ(BattleConfig::NormalMaxStage, (Stage{StageDifficulty::Normal, 10, 20}));
    EXPECT_EQ(BattleConfig::GetStageIndex(StageDifficulty::Hard, 1, 1), 201);
    std::set<StageType> kinds;
    for (const auto& [index, stage] : BattleConfig::StageIndexDict) {
        SCOPED_TRACE(fmt::format("stage {}", index));
        kinds.insert(stage.stage_type);
        const auto& waves = BattleSpawnConfig::GetWave(stage.ToStage());
        // Waves must be listed in the order of their times; two waves may share one.
        EXPECT_TRUE(std::ranges::is_sorted(waves, {}, &BattleSpawnConfig::BattleSpawn::time));
        for (const auto& wave : waves) ExpectMonsters(wave.unit_idx);
        EXPECT_THAT(stage.boss_id, AllOf(SizeIs(2), Each(Gt(5000))));
        // Keeps twice a boss's scaled attack below 10000. An attack of 1000 with a multiple of 4
        // gives 8000 and passes, while a multiple of 5 gives exactly 10000 and fails.
        for (int id : stage.boss_id) EXPECT_LT(UnitConfig::UnitDict.at(id).atk * stage.state_multiple * 2, 10000);
        for (int id : stage.enemy_unit_id) EXPECT_TRUE(UnitConfig::UnitDict.contains(id));
        // Index 0 means that the stage names no field map, so it needs no row.
        EXPECT_TRUE(stage.field_map_idx == 0 || FieldMapConfig::FieldMapDict.contains(stage.field_map_idx));
        EXPECT_TRUE(stage.castle.hp > 0 && stage.castle.atk_speed > 0 && stage.gold_ads_reward > 0);
        EXPECT_FALSE(stage.battle_reward_item_idx.empty() || stage.auto_reward.empty());
        // The number of values depends on where the type stands in the enum: four for
        // HeroAppearance, two for the types after it, none for those before. Moving or inserting a
        // StageType changes what its stages must carry.
        const size_t values = stage.stage_type == StageType::HeroAppearance  ? 4
                              : stage.stage_type > StageType::HeroAppearance ? 2
                                                                             : 0;
        EXPECT_THAT(stage.stage_type_value, AllOf(SizeIs(values), Each(Gt(0))));
    }
    // Each of the five kinds must be used by some stage, which also means that the rule for its
    // values has been tried on real rows.
    EXPECT_THAT(kinds, SizeIs(5));
}

TEST_F(DesignData, FieldMapsFitTheGrid) {
    EXPECT_FALSE(FieldMapConfig::FieldMapDict.contains(1)) << "map 1 gets no paths";
    for (const auto& [id, map] : FieldMapConfig::FieldMapDict) {
        SCOPED_TRACE(fmt::format("map {}", id));
        // An assertion and not an expectation, since the loops below index the rows up to Y and a
        // map with too few would be read past its end.
        ASSERT_THAT(map.field_map_content, AllOf(SizeIs(FieldMapConfig::Y), Each(SizeIs(FieldMapConfig::X))));
        for (int row = 0; row < FieldMapConfig::Y; ++row) {
            for (int cell : map.field_map_content[row]) {
                if (cell == 0) continue;
                const auto& gimmick = GimmickConfig::GimmickDict.at(cell);
                // The size is held both in the row and by GetGimmickSize for the resource, and the
                // two must agree.
                EXPECT_EQ(gimmick.collision_size, GimmickConfig::GetGimmickSize(gimmick.resource_id));
                // The cell that names a gimmick is its lowest row index, and its second size
                // counts rows from there upwards. A gimmick two rows high in row Y - 1 would reach
                // Y + 1 and fails; in row Y - 2 it just fits.
                EXPECT_LE(row + gimmick.collision_size.at(1), FieldMapConfig::Y);
            }
        }
    }
}

TEST_F(DesignData, UnitsHaveTheIdsAndCardsThatTheCodeExpects) {
    std::set<UnitType> playerKinds;
    for (const auto& [id, unit] : UnitConfig::UnitDict) {
        SCOPED_TRACE(unit.description);
        // The three ids are the borders between the ranges. Checks such as `id > 1000 && id <
        // 5000` leave out both ends, so a unit on a border would belong to no range.
        EXPECT_TRUE(id != 1000 && id != 5000 && id != 10000 && unit.atk_spd > 0 && unit.hp > 0);
        EXPECT_FALSE(unit.field_type == FieldType::Sky && unit.atk_type == AttackType::Melee)
            << "it could not hit the ground";
        if (id > 1000 && id < 5000) {
            // A unit between 1000 and 5000 has a counterpart 4000 higher of the same type: 1025 is
            // matched by 5025.
            EXPECT_EQ(UnitConfig::UnitDict.at(id + 4000).unit_type, unit.unit_type);
        }
        if (id >= 1000) continue;
        // The insertion fails for a type already seen, so two player units cannot share a UnitType
        // and a lookup from type to unit has one answer.
        EXPECT_TRUE(playerKinds.insert(unit.unit_type).second);
        // An equality of two conditions, so it holds both ways: the Golden_Knight must have no
        // card, and every other player unit must have one.
        EXPECT_EQ(NewCardConfig::GetCardId(id) == 0, unit.unit_type == UnitType::Golden_Knight);
        EXPECT_TRUE(!unit.unlock_stage || BattleConfig::FindStage(*unit.unlock_stage));
    }
    for (const auto& [id, card] : NewCardConfig::CardDict) {
        const auto& unit = UnitConfig::UnitDict.at(card.unit_id);
        // Cards are keyed by the id of their unit, which lets other tests use `id` and
        // `card.unit_id` for the same thing.
        EXPECT_TRUE(id == card.unit_id && card.max_card_level >= 15 && unit.unlock_price > 0 && unit.unit_cooltime > 0)
            << id;
        EXPECT_EQ(PromotionConfig::PromotionDict.at(unit.unit_tier).Keys(), OneTo(2));
    }
    for (int id : {7, 8, 9, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23, 28})
        EXPECT_NE(UnitConfig::UnitDict.at(id).unit_tier, Tier::Normal) << id;
    EXPECT_EQ(UnitConfig::GetUnitId(UnitType::Spider, true), 1025);
    // The small golem is played through the Golem's card. A nonzero GetCardId therefore does not
    // mean that the card's id is the unit's own.
    EXPECT_EQ(NewCardConfig::GetCardId(UnitConfig::GetUnitId(UnitType::Mini_Golem)),
              UnitConfig::GetUnitId(UnitType::Golem));
}

TEST_F(DesignData, EveryUnitHasAFullSetOfChoicesAtEveryCardLevel) {
    for (const auto& [id, card] : NewCardConfig::CardDict) {
        const auto rows = ChoicesOf(NewChoiceConfig_AB::kUnitChoice, card.unit_id);
        // Card levels start at 0 and include the highest, so a card with a maximum of 15 is
        // checked at sixteen levels.
        for (int level = 0; level <= card.max_card_level; ++level) {
            SCOPED_TRACE(fmt::format("unit {} at level {}", card.unit_id, level));
            OrderedMap<ChoiceTier, std::vector<NewChoiceType>> offered;
            for (const auto& row : rows) {
                // A row counts from min_lv up to but not including max_lv: one with 3 and 7 is
                // offered at levels 3 to 6. Its successor can start at 7 without both being open
                // at once, which the next check would report as two versions.
                if (row.min_lv > level || level >= row.max_lv) continue;
                EXPECT_THAT(offered[row.choice_tier], testing::Not(Contains(row.choice_type)))
                    << "two versions at once";
                offered[row.choice_tier].push_back(row.choice_type);
            }
            // Indexing creates an empty entry for a tier that had no rows, so a unit without Rare
            // choices at this level passes the superset check, while one without Normal choices
            // fails for want of its unlock.
            EXPECT_THAT(offered[ChoiceTier::Normal],
                        AllOf(Contains(NewChoiceType::Choice_Unlock), IsSupersetOf(offered[ChoiceTier::Rare])));
            // Two epic choices must be open from level 0 on, and a third by the highest level at
            // the latest.
            EXPECT_THAT(offered[ChoiceTier::Epic], SizeIs(Ge(level == card.max_card_level ? 3u : 2u)));
        }
        const auto abilities = AbilitiesOf(card.unit_id);
        // The list is sorted by min_lv, so equal levels would be neighbours and finding none means
        // that each ability has a level to itself.
        EXPECT_EQ(std::ranges::adjacent_find(abilities, {}, &Choice::min_lv), abilities.end()) << id;
    }
    for (const auto& [id, row] : NewChoiceConfig_AB::ChoiceAllDict) {
        const bool isUnlock = row.choice_type == NewChoiceType::Choice_Unlock;
        // An unlock is taken once and waits for nothing; any other choice must ask for at least
        // one earlier pick.
        EXPECT_TRUE(isUnlock ? row.max_count == 1 && row.need_get_count == 0 : row.need_get_count >= 1) << id;
        // Each row must name a child that exists and has its own type. As this holds at every
        // step, following the children from any row stays with one type of choice.
        EXPECT_EQ(NewChoiceConfig_AB::ChoiceAllDict.at(row.upgrade_child).choice_type, row.choice_type) << id;
        // A damage decrease is written as a negative factor, so 0.2 in place of -0.2 is caught
        // here.
        EXPECT_FALSE(row.factor_1.type == StatType::DamageDecrease && row.factor_1.factor >= 0) << id;
        EXPECT_FALSE(row.composition == NewChoiceConfig_AB::kSkillChoice && row.choice_tier == ChoiceTier::Epic) << id;
    }
}

TEST_F(DesignData, TheFirstThreeStagesFindWhatTheirTutorialsNeed) {
    struct Unlock {
        int choice, composition, target;
    };
    // Choices looked up by fixed id. Rows 414 to 418 must unlock targets 1 to 5 of composition 1,
    // and 439 target 1 of composition 2, so renumbering the table fails here even if its content
    // stays right.
    for (auto [choice, composition, target] :
         {Unlock{414, 1, 1}, {415, 1, 2}, {416, 1, 3}, {417, 1, 4}, {418, 1, 5}, {439, 2, 1}}) {
        const auto& row = NewChoiceConfig_AB::ChoiceAllDict.at(choice);
        EXPECT_TRUE(row.choice_type == NewChoiceType::Choice_Unlock && row.composition == composition &&
                    row.require_unit_id == target)
            << choice;
    }
    // With min_lv 0 these choices are open to a card that has not been levelled yet.
    for (int choice : {293, 296, 297, 365}) EXPECT_EQ(NewChoiceConfig_AB::ChoiceAllDict.at(choice).min_lv, 0);
    EXPECT_THAT(NewChoiceConfig_AB::CompositionDict.at(1).composition, ElementsAre(1, 1, 1));
    EXPECT_THAT(NewChoiceConfig_AB::CompositionDict.at(2).composition, ElementsAre(1, 1, 2));
    // Exactly one box each: a third would be a free draw, and might unlock a skill that displaces the meteor.
    const auto boxPrice = NewDropConfig::DropTypeDict.at(DropType::NormalBox).drop_price;
    for (int index : {1, 2})
        EXPECT_THAT(BattleConfig::StageIndexDict.at(index).clear_reward_item_idx, Contains(boxPrice));
    EXPECT_EQ(ChapterPassConfig::ChapterPassDict_2.at(1).at(5).rewards.Kind(), ItemIndex::Gold_Key);
}

TEST_F(DesignData, GrowthTablesCoverEveryReachableLevel) {
    int cardLevels = 0;
    int skillLevels = 0;
    // Counts one more than the highest level for each card because level 0 counts too: two cards
    // with a maximum of 15 add 32. The bonus tables checked below must have a row for each number
    // up to this sum, so a new card or a higher maximum calls for more rows there.
    for (const auto& [id, card] : NewCardConfig::CardDict) cardLevels += card.max_card_level + 1;
    for (const auto& [skill, row] : SkillConfig::SkillDict) {
        skillLevels += row.skill_max_level + 1;
        EXPECT_TRUE(row.unlock_price > 0 && SkillUpgradeConfig::SkillUpgradeDict.contains(skill));
    }
    for (const auto& [type, hero] : HeroConfig::HeroDict) {
        EXPECT_GT(hero.unlock_price, 0);
        EXPECT_THAT(HeroTraitConfig::TraitDict.at(type), SizeIs(11));
    }
    EXPECT_THAT(HeroConfig::HeroDict, SizeIs(6));
    EXPECT_EQ(HeroUpgradeConfig::UpgradeDict.Keys(), OneTo(30));
    // A superset is enough: rows beyond the sum do no harm, but a gap below it is an error.
    EXPECT_THAT(GetBonusConfig::UnitBonusDict.Keys(), IsSupersetOf(OneTo(cardLevels)));
    EXPECT_THAT(GetBonusConfig::SkillBonusDict.Keys(), IsSupersetOf(OneTo(skillLevels)));
    // Six heroes at thirty levels each make 180. Both numbers are fixed a few lines above, and a
    // change to either must be made here as well.
    EXPECT_THAT(GetBonusConfig::HeroBonusDict.Keys(), IsSupersetOf(OneTo(6 * 30)));
    EXPECT_EQ(HeroControllerConfig::heroControllerDict.Keys(), OneTo(5));
    EXPECT_EQ(HeroAuraConfig::heroAuraDict.Keys(), OneTo(2));

    EXPECT_THAT(AccountConfig::GetXpDict.Keys(), testing::UnorderedElementsAreArray(EnumValues<AccountXpType>()));
    EXPECT_EQ(AccountConfig::LevelDict.at(0).need_xp, 0);
    EXPECT_GE(AccountConfig::MaxLevel, 105);
    // Starts at 1 and compares with the level below, for which level 0 with its need of 0 is the
    // base. Two neighbouring levels with the same need fail.
    for (int level : OneTo(AccountConfig::MaxLevel))
        EXPECT_GT(AccountConfig::LevelDict.at(level).need_xp, AccountConfig::LevelDict.at(level - 1).need_xp);
    // The grade of the last account level sets how many trait grades there must be, so raising it
    // means adding their traits too.
    EXPECT_EQ(NewTraitConfig::TraitGradeDict.Keys(), OneTo(AccountConfig::LevelDict.back().second.trait_grade));
    for (const auto& [grade, traits] : NewTraitConfig::TraitGradeDict)
        EXPECT_FALSE(traits.front().IsSpecial()) << grade;
    EXPECT_EQ(TraitConfig::TraitDict.Keys(), TraitTreeConfig::TraitTreeDict.Keys());
}

TEST_F(DesignData, DungeonsAndRaidsHaveEveryLevel) {
    EXPECT_EQ(DungeonGoldConfig::dungeonGoldDict.Keys(), OneTo(DungeonGoldConfig::MaxLevel));
    EXPECT_EQ(DungeonConquerorConfig::ConquerorDict.Keys(), OneTo(DungeonConquerorConfig::MaxLevel));
    EXPECT_EQ(DungeonBossConfig::BossDict.Keys(), OneTo(DungeonBossConfig::MaxLevel));
    for (const auto& [level, row] : DungeonGoldConfig::dungeonGoldDict) {
        // HP breakpoints must run from high to low; equal neighbours are accepted.
        EXPECT_TRUE(!row.HPBreakpoints.empty() && std::ranges::is_sorted(row.HPBreakpoints, std::greater())) << level;
    }
    for (const auto& [level, waves] : DungeonConquerorConfig::ConquerorWaveDict) {
        for (const auto& wave : waves) ExpectMonsters(wave.unit_idx);
    }
    for (const auto& [level, row] : DungeonBossConfig::BossDict) {
        ExpectMonsters(row.wave_unit);
        EXPECT_TRUE(row.boss_id > 10000 && UnitConfig::UnitDict.contains(row.boss_id));
        EXPECT_THAT(row.reward_distribute, SizeIs(Le(HeroConfig::HeroDict.size())));
    }
    EXPECT_EQ(RaidConfig::StageDict.Keys(), OneTo(6));
    for (const auto& [index, stage] : RaidConfig::StageDict) {
        const auto start = DateTime::Parse(stage.content_start_time);
        // Raids start on a Monday at midnight: a time equals its own date only when it has no
        // hours or minutes.
        EXPECT_TRUE(start.DayOfWeek() == DayOfWeek::Monday && start == start.Date());
        for (const auto& wave : RaidConfig::SpawnDict.at(index)) ExpectMonsters(wave.unit_id);
        int id = stage.boss_idx;
        double fallen = 0;
        // Follows next_boss from the stage's first boss through each level in turn. Each row
        // reached must carry the level expected at that step and the type of this stage; besides,
        // the rows with ids 1 to the highest level must carry their own id as level.
        for (int level : OneTo(RaidConfig::RaidBossMaxLevel)) {
            const auto& boss = RaidConfig::BossDict.at(id);
            EXPECT_TRUE(boss.boss_lv == level && ToInt(boss.boss_type) == index &&
                        RaidConfig::BossDict.at(level).boss_lv == level)
                << id;
            // The last level is left out of the sum. With HP of 100, 200 and 300 over three
            // levels, the highest score must exceed 300.
            if (level < RaidConfig::RaidBossMaxLevel) fallen += boss.hp;
            id = boss.next_boss;
        }
        // A battle's score stops at the highest: an army that fells every level must score more than their HP.
        EXPECT_GT(stage.highest_score, fallen) << index;
    }
    EXPECT_EQ(RaidConfig::RewardDict.back().second.reward_type, RaidBossRewardType::All);
}

TEST_F(DesignData, DrawsNameGroupsThatHoldDrops) {
    // A group can be drawn only with a weight above zero, and drawing it yields something only if
    // it holds drops, so both are required.
    const auto expectFilled = [](const std::vector<int>& groups) {
        for (int id : groups)
            EXPECT_TRUE(NewDropConfig::DropGroupDict.at(id).group_weight > 0 && !NewDropConfig::DropsOf(id).empty())
                << id;
    };
    expectFilled({22, 23, 24, 25});
    for (const auto& [id, rule] : NewDropConfig::GuaranteedDict) expectFilled(rule.drop_group_idx);
    for (int type : {1, 2, 4, 5, 11, 12, 13, 14, 15, 16, 17}) {
        const auto& box = NewDropConfig::DropTypeDict.at(static_cast<DropType>(type));
        expectFilled(box.drop_group);
        expectFilled(box.collection_group);
        // The variation is 0 exactly when there are no groups: a box may neither draw from nothing
        // nor list groups that it makes no draws from. The collection groups follow the same rule.
        EXPECT_EQ(box.drop_group.empty(), box.rewards_variation == 0) << type;
        EXPECT_EQ(box.collection_group.empty(), box.collection_variation == 0) << type;
    }
    EXPECT_NE(NewDropConfig::GetGuaranteedIndex(DropType::EpicBox, 1), 0);
    EXPECT_NE(NewDropConfig::GetGuaranteedIndex(DropType::PremiumBox, 2), 0);
    EXPECT_THAT(NewDropConfig::DropTypeDict.at(DropType::GrandRoulette).drop_group,
                ElementsAre(NewDropConfig::DropIdxDict.at(233).drop_group_idx));
    EXPECT_THAT(RouletteConfig::RouletteDict, SizeIs(4));
    for (const auto& [type, roulette] : RouletteConfig::RouletteDict) {
        // A wheel takes its drops from the first group alone, and their order matters: there must
        // be eight, with the best prize last.
        const auto wheel = NewDropConfig::DropsOf(NewDropConfig::DropTypeDict.at(type).drop_group.at(0));
        EXPECT_EQ(wheel.size(), 8u);
        EXPECT_EQ(wheel.back().idx, roulette.roulette_best_id);
        EXPECT_NE(NewDropConfig::GetGuaranteedIndex(type, 1), 0);
        // The number is itself a DropType and must be that of another row of the roulette table or
        // of this one.
        EXPECT_TRUE(RouletteConfig::RouletteDict.contains(static_cast<DropType>(roulette.roulette_change_best_num)));
    }
}

TEST_F(DesignData, EveryProductIsListedOnce) {
    // Goes through the enumerators and not the rows, so a product type that has no row is noticed.
    for (const auto type : EnumValues<ProductType>()) {
        if (type == ProductType::None) continue;
        SCOPED_TRACE(EnumName(type));
        const auto& product = PurchaseConfig::ProductDict.at(type);
        // Compares addresses and not contents: the lookup by product_id must lead back to this
        // very row, so two products sharing one id cannot both pass.
        EXPECT_EQ(PurchaseConfig::GetProduct(product.product_id), &product);
        EXPECT_LT(product.displace_id, type) << "a chain that only goes down cannot loop";
        // Products without a purchase limit still carry a number, which must be at least 100000;
        // all others must allow at least one purchase.
        EXPECT_GE(product.purchase_max, product.purchase_type == PurchaseType::Unlimit ? 100000 : 1);
        // Holds both ways: every product in this stretch of the enum has a time limit and none
        // outside it has. An offer of another sort inserted between the two ends would need a
        // limit as well.
        EXPECT_EQ(product.time_limit > 0,
                  type >= ProductType::Promotion_Unit_7_1 && type <= ProductType::LvUp_Unit_28_2);
    }
    // Looks at the first item alone, so the order of a product's items matters for the ids listed
    // below, while what follows the first is free.
    const auto firstKind = [](int id) {
        return PurchaseConfig::ProductDict.at(static_cast<ProductType>(id)).items.at(0).Kind();
    };
    for (int id : {176, 177, 178, 179, 180}) EXPECT_EQ(firstKind(id), ItemIndex::Hero) << id;
    for (int id : {48, 49, 50, 52, 112, 149, 150, 151, 182, 183, 184}) EXPECT_EQ(firstKind(id), ItemIndex::Unit) << id;
    for (int id : {189, 192, 195}) EXPECT_EQ(firstKind(id), ItemIndex::Unit_Piece) << id;
    EXPECT_THAT(PurchasePackageConfig::PackageDict, SizeIs(8));
    EXPECT_THAT(AdsControllerConfig::AdsControllerDict, SizeIs(5));
    for (const auto& [type, ad] : AdsControllerConfig::AdsControllerDict)
        EXPECT_TRUE(BattleConfig::StageIndexDict.contains(ad.stage_idx));
    EXPECT_GE(AutoPopupConfig::lowestGroup_Defeat, 1);
}

TEST_F(DesignData, QuestsAndPassesHaveAllTheirSteps) {
    for (int kind : OneTo(25)) {
        const auto type = static_cast<ChallengeClearType>(kind);
        const auto& steps = ChallengeSpecificConfig::ChallengeClearTypeDict.at(type);
        EXPECT_TRUE(ChallengeTypeConfig::ChallengeTypeDict.contains(type));
        EXPECT_EQ(steps.Keys(), OneTo(Count(steps)));
        for (const auto& [step, row] : steps) {
            // Steps form a chain that ends in 0: with three steps, next_step reads 2, 3, 0.
            EXPECT_EQ(row.next_step, step == Count(steps) ? 0 : step + 1);
            EXPECT_GT(row.target_count, steps.ValueOr(step - 1).target_count);
            // For types up to HardStageClear the target is a stage index and not an amount, and
            // that stage's difficulty must have the same number as the quest type.
            EXPECT_TRUE(type > ChallengeClearType::HardStageClear ||
                        BattleConfig::StageIndexDict.at(row.target_count).difficulty_idx == kind);
        }
    }
    const auto expectReachable = [](const auto& quests, const auto& chests) {
        int points = 0;
        // `on_off` works as a factor of 1 or 0, so a quest that is switched off adds nothing: 20
        // points on and 10 off make 20.
        for (const auto& [kind, quest] : quests) points += quest.on_off * quest.quest_reward_value;
        EXPECT_THAT(quests.Keys(), testing::UnorderedElementsAreArray(OneTo(12)));
        EXPECT_EQ(quests.at(ToInt(DailyChallengeType::GetMeatFromAdCrow)).on_off, 0);
        // The last chest must be within reach of someone who does every quest that is switched on;
        // reaching its need exactly is enough.
        EXPECT_GE(points, chests.back().second.need_reward_point);
    };
    expectReachable(ChallengeDailyWeeklyQuestConfig::DailyQuestDict, ChallengeDailyWeeklyRewardConfig::DailyRewardDict);
    expectReachable(ChallengeDailyWeeklyQuestConfig::WeeklyQuestDict,
                    ChallengeDailyWeeklyRewardConfig::WeeklyRewardDict);
    for (const auto& [generation, chapters] : ChapterPassConfig::TotalChapterPassDict) {
        EXPECT_EQ(chapters.Keys(), OneTo(8));
        for (const auto& [chapter, stages] : chapters) {
            EXPECT_EQ(stages.Keys(), OneTo(BFR::Constants::StageCount));
            for (const auto& [number, row] : stages)
                ExpectGrantable({row.rewards, row.rewards_premium}, "the chapter pass");
        }
    }
    // Being a set, it counts an id shared by two passes once, so sharing one would bring the total
    // below six.
    std::set<int> premiumProducts;
    for (const auto& [pass, schedule] : SeasonPassTypeConfig::SeasonPassTypeDict) {
        premiumProducts.insert({schedule.pass_1_purchase_id, schedule.pass_2_purchase_id});
        EXPECT_EQ(SeasonPassConfig::SeasonPassDict.at(pass).Keys(), OneTo(SeasonPassConfig::lastStepDict.at(pass)));
    }
    EXPECT_THAT(premiumProducts, SizeIs(6));
}

TEST_F(DesignData, NoScheduleRunsOut) {
    // Moves the session 14600 days on, a little under forty calendar years, before the end dates
    // are compared with the clock.
    Restart(TimeSpan::FromDays(365 * 40));
    const auto now = calendar::Now();
    EXPECT_GT(RouletteConfig::resetTime, now);
    for (const auto& [pass, schedule] : SeasonPassTypeConfig::SeasonPassTypeDict)
        EXPECT_GT(schedule.SeasonPassDeadLineDateTime, now);
    std::vector<int> months;
    for (const auto& [id, season] : CollectionConfig::SeasonDict) {
        months.push_back(season.season_month);
        EXPECT_EQ(CollectionConfig::GetBookIds(season.book_group), CollectionConfig::BookDict.Keys())
            << "any album card can drop in any month";
    }
    // Compared in table order, so the seasons must be listed from January to December, each month
    // once.
    EXPECT_EQ(months, OneTo(12));
    EXPECT_EQ(CollectionConfig::MissionDict.Keys(), OneTo(7));
}

/// Every amount within a price's column, less the kinds and owners that a price's items name.
void ExpectNotNegative(const Json& value, const std::string& path) {
    // Descends through objects and arrays to the numbers in them; text, booleans and null are
    // passed over.
    if (value.is_number()) {
        EXPECT_GE(value.get<double>(), 0) << path;
    } else if (value.is_structured()) {
        for (const auto& [key, member] : value.items()) {
            // In an array `key` is the position, such as "0", so these two names can match only
            // the members of an object.
            if (key == "idx" || key == "factor") continue;
            ExpectNotNegative(member, value.is_array() ? fmt::format("{}[{}]", path, key) : path + "." + key);
        }
    }
}

/// A negative price would pay the player who buys, upgrades or unlocks with it.
TEST_F(DesignData, NothingCostsLessThanNothing) {
    // Matches anywhere in a column's name, so `unlock_price`, `need_xp` and `need_get_count` are
    // all covered, and a new column is too if its name holds one of the three words.
    const std::regex price("price|cost|need_");
    const Json document = ParseJson(GameConfig::PackagedDocument());
    for (const auto& [table, rows] : document.items()) {
        for (size_t row = 0; row < rows.size(); ++row) {
            for (const auto& [column, value] : rows[row].items()) {
                if (std::regex_search(column, price))
                    ExpectNotNegative(value, fmt::format("{}[{}].{}", table, row, column));
            }
        }
    }
}

/// A draw whose weights are all zero gives nothing: a box paid for and opened empty, a battle without choices.
TEST_F(DesignData, EveryDrawHasSomethingToDraw) {
    // Rows that agree in all the columns of `drawnTogether` compete in one draw. With no columns
    // the whole table is a single draw.
    struct Draw {
        const char* table;
        const char* weight;
        std::vector<const char*> drawnTogether;
    };
    const Draw draws[] = {{"new_drops", "weight", {"drop_group_idx"}},
                          {"new_drop_group", "group_weight", {}},
                          {"choice_all", "weight", {"composition", "require_unit_id"}},
                          {"choice_tier_weight", "tier_weight", {}},
                          {"choice_composition", "weight", {}},
                          {"daily_shop", "weight", {"slot_idx"}}};
    const Json document = ParseJson(GameConfig::PackagedDocument());
    for (const auto& [table, weight, drawnTogether] : draws) {
        std::map<std::string, int> totals;
        for (const Json& row : document.at(table)) {
            // Builds the name under which weights are added up, such as "new_drops drop_group_idx
            // 22". A row without the column counts under null, apart from the rest.
            std::string draw = table;
            for (const char* column : drawnTogether)
                draw += fmt::format(" {} {}", column, row.value(column, Json()).dump());
            // Checked for each row because a sum can hide it: weights of 5, 5 and -5 still add up
            // to 5. A missing weight is read as 0.
            EXPECT_GE(row.value(weight, 0), 0) << draw;
            totals[draw] += row.value(weight, 0);
        }
        for (const auto& [draw, total] : totals) EXPECT_GT(total, 0) << draw << " has no weight";
    }
}

/// A battle levels up while its experience reaches the next level's need, and the last row stands for every level
/// beyond it: a level that needed nothing would level up for ever at the first kill.
TEST_F(DesignData, EveryBattleLevelNeedsExperience) {
    // Without this an empty table would pass, as the loop would have nothing to check.
    ASSERT_FALSE(NeedXpLvConfig::XpDict.empty());
    for (const auto& [level, row] : NeedXpLvConfig::XpDict) EXPECT_GT(row.need_xp, 0) << "need_xp_lv level " << level;
}

/// The reader leaves a column that it does not know aside, and a field whose column is missing at its initial value:
/// a column whose name a designer misspelt would be read as zero, and the game would play on with it.
TEST_F(DesignData, EveryColumnIsOneThatTheGameReads) {
    EXPECT_THAT(GameConfig::CheckColumns(GameConfig::PackagedDocument()), testing::IsEmpty());

    // The second half spoils a copy of the data to show that the check does report mistakes;
    // otherwise an empty answer above could come from a check that finds nothing.
    Json document = ParseJson(GameConfig::PackagedDocument());
    // Renames the column in every row, since a column counts as missing when no row has it. The
    // one change yields two messages, for the unknown name and for the missing one.
    for (Json& unit : document["unit"]) {
        unit["hpp"] = unit["hp"];
        unit.erase("hp");
    }
    // An extra name in a single row, and nested within an item, must be found as well. Its `cnt`
    // stays in place, so no missing column is reported for it.
    document["purchase"][2]["items"][0]["cont"] = 1;
    // Fixes the order of the messages as well as their text. A column is named once however many
    // rows hold it, and without row numbers.
    EXPECT_THAT(GameConfig::CheckColumns(document.dump()),
                ElementsAre("purchase.items.cont: the game reads no column of that name",
                            "unit.hpp: the game reads no column of that name",
                            "unit.hp: no row has this column that the game reads"));
}

TEST_F(DesignData, EveryTextThatTheDataCallsForExists) {
    // Prefers the `_ver2` text where there is one, reports an empty text under its plain key, and
    // returns the text so that two keys can be compared.
    const auto textOf = [](const std::string& key) {
        const auto texts = LocalizationManager::Instance();
        const auto text = texts->GetText(texts->ContainsKey(key + "_ver2") ? key + "_ver2" : key);
        EXPECT_FALSE(text.empty()) << key;
        return text;
    };
    for (const auto& [id, unit] : UnitConfig::UnitDict) {
        // Units from 5000 on need no name text here, but their info tags are still looked up.
        if (id < 5000) textOf(fmt::format("unit_name_{}", id));
        for (int tag : unit.info_tag) textOf(fmt::format("unit_info_text_{}", tag));
    }
    for (const auto& [id, card] : NewCardConfig::CardDict) {
        textOf(fmt::format("unit_info_{}", id));
        // Counts all listed abilities in the order of AbilitiesOf, not just the epic ones, and so
        // must advance before the tier is looked at.
        int number = 0;
        for (const auto& ability : AbilitiesOf(id)) {
            const auto text = textOf(fmt::format("unit_{}_lv_buff_{}", id, ++number));
            if (ability.choice_tier != ChoiceTier::Epic) continue;
            // An epic ability has a text on the unit's screen and another in battle, and both must
            // read the same. The battle key takes the choice type less 1000: type 1002 of unit 7
            // is `battle_epic_choice_unit_7_2`.
            EXPECT_EQ(text,
                      textOf(fmt::format("battle_epic_choice_unit_{}_{}", id, ToInt(ability.choice_type) - 1000)));
        }
        for (int special : OneTo(3)) textOf(fmt::format("battle_epic_choice_unit_{}_{}", id, special));
    }
    for (const auto& [hero, traits] : HeroTraitConfig::TraitDict) {
        for (int number : OneTo(Count(traits))) textOf(fmt::format("hero_{}_ability_{}", ToInt(hero), number));
    }
    for (const auto& [skill, upgrades] : SkillUpgradeConfig::SkillUpgradeDict) {
        for (int number : OneTo(Count(upgrades))) textOf(fmt::format("skill_{}_lv_buff_{}", ToInt(skill), number));
    }
    for (const auto& [index, stage] : BattleConfig::StageIndexDict) {
        // Two families of keys: tip 3 is `stage_random_tip_3` for a stage with random tips and
        // `stage_tip_3` for any other.
        for (int tip : stage.stage_tip) textOf(fmt::format("stage_{}tip_{}", stage.random_tip ? "random_" : "", tip));
    }
    for (const auto& [kind, item] : ItemConfig::ItemDict) {
        for (const char* part : {"title", "body"}) textOf(fmt::format("item_detail_text_{}_{}", part, ToInt(kind)));
    }
    for (const auto& [type, row] : ChallengeTypeConfig::ChallengeTypeDict)
        textOf(fmt::format("challenge_mission_{}", ToInt(type)));
}

}  // namespace
}  // namespace bf
