#include "config/castle/CastleUpgradeConfig.h"
#include "config/heroes/HeroConfig.h"
#include "config/heroes/HeroUpgradeConfig.h"
#include "config/skills/SkillConfig.h"
#include "config/skills/SkillUpgradeConfig.h"
#include "config/traits/TraitConfig.h"
#include "config/units/CardConfig.h"
#include "config/units/GetBonusConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/PromotionConfig.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "data/PlayerSession.h"
#include "data/castle/CastleDataArchive.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/trait/TraitDataArchive.h"

namespace bf::test {
namespace {

using namespace Enums;

constexpr int kArcher = 2;
constexpr int kHawk = 9;

auto& Hawk() { return UnitDataArchive::Instance()->UnitDict.at(UnitType::Hawk); }
auto& CardOf(int unitId) { return *CardDataArchive::Instance()->FindByUnit(unitId); }
auto& Meteor() { return SkillDataArchive::Instance()->SkillDict.at(Skill::Meteor); }

int ProgressOf(ChallengeClearType achievement) {
    return ChallengeDataArchive::Instance()->CurrentChallengeDict.at(achievement).current_challenge_progress;
}

bool IsFirstOfferOpen(int unitId) {
    return !PurchaseDataArchive::Instance()->IsUpgradePackageExpired(BFR::Constants::GetLevelUpPackage(unitId, true));
}

using Roster = PlayerSession;

TEST_F(Roster, ANewPlayerOwnsThreeUnitsAndNothingElse) {
    EXPECT_EQ(UnitDataArchive::Instance()->GetUnlockedUnitCount(), 3);
    EXPECT_EQ(CardDataArchive::Instance()->GetTotalCardLevel(), 3);
    EXPECT_EQ(HeroDataArchive::Instance()->GetTotalLevel(), 0);
    EXPECT_EQ(SkillDataArchive::Instance()->GetTotalLevel(), 0);

    for (const UnitType starter : {UnitType::Hobbit_Warrior, UnitType::Elf_Archer, UnitType::Knight}) {
        const auto& unit = UnitDataArchive::Instance()->UnitDict.at(starter);
        EXPECT_TRUE(unit.is_unlocked && !unit.is_new) << EnumName(starter);
    }

    // The troops that other units summon are owned with them and counted for nothing.
    for (const UnitType summoned : {UnitType::Mini_Golem, UnitType::King_Goblin, UnitType::Knight_Goblin}) {
        UnitDataArchive::Instance()->UnitDict.at(summoned).Unlock();
        EXPECT_EQ(UnitDataArchive::Instance()->GetUnlockedUnitCount(), 3) << EnumName(summoned);
    }
}

// A player whose record lost the archer and the knight gets them back, unannounced, while the hobbit stays as the
// record holds it; a unit that is already owned is unlocked again without a change to be saved.
TEST_F(Roster, AStoredRecordGetsBackArcherAndKnightButKeepsItsHobbit) {
    const auto idOf = [](UnitType type) { return UnitConfig::GetUnitId(type); };
    StartWith({{"unit",
                {{{"unit_id", idOf(UnitType::Hobbit_Warrior)}, {"is_unlocked", false}},
                 {{"unit_id", idOf(UnitType::Knight)}, {"is_unlocked", false}, {"is_noti", false}}}}});
    const auto& units = UnitDataArchive::Instance()->UnitDict;
    EXPECT_FALSE(units.at(UnitType::Hobbit_Warrior).is_unlocked);
    for (const UnitType starter : {UnitType::Elf_Archer, UnitType::Knight}) {
        EXPECT_TRUE(units.at(starter).is_unlocked && !units.at(starter).is_new) << EnumName(starter);
    }
    EXPECT_EQ(UnitDataArchive::Instance()->GetUnlockedUnitCount(), 2);

    Save();
    const int reported = ProgressOf(ChallengeClearType::UnlockedWarriorCount);
    UnitDataArchive::Instance()->UnitDict.at(UnitType::Knight).Unlock();
    EXPECT_FALSE(units.at(UnitType::Knight).is_noti || units.at(UnitType::Knight).is_new);
    EXPECT_THAT(DirtyKeys(), testing::Not(testing::Contains("unit")));
    EXPECT_EQ(ProgressOf(ChallengeClearType::UnlockedWarriorCount), reported);
}

TEST_F(Roster, PiecesUnlockAUnitExactlyAtItsPriceAndOnlyOnce) {
    const int price = UnitConfig::UnitDict.at(kHawk).unlock_price;
    Hawk().AddPiece(price - 1);
    EXPECT_FALSE(Hawk().is_unlocked);
    Hawk().AddPiece(1);
    EXPECT_TRUE(Hawk().is_unlocked && Hawk().is_noti && !Hawk().is_new);
    EXPECT_EQ(Hawk().piece, 0);
    EXPECT_EQ(ProgressOf(ChallengeClearType::UnlockedWarriorCount), 4);
    EXPECT_TRUE(IsFirstOfferOpen(kHawk));
    Hawk().AddPiece(price);
    EXPECT_EQ(Hawk().piece, price);
}

TEST_F(Roster, StoredPiecesUnlockAtLoadAndTheOfferSeesTheStoredCard) {
    Json record = {{"unit", {{{"unit_id", kHawk}, {"piece", UnitConfig::UnitDict.at(kHawk).unlock_price + 2}}}}};
    StartWith(record);
    EXPECT_TRUE(Hawk().is_unlocked);
    EXPECT_EQ(Hawk().piece, 2);
    EXPECT_TRUE(IsFirstOfferOpen(kHawk));
    EXPECT_TRUE(UnitDataArchive::Instance()->IsUnlocked(UnitType::Knight));
    Save();
    EXPECT_EQ(Stored()["unit"].size(), UnitDataArchive::Instance()->UnitDict.size());

    record["new_card"] = {{{"card_id", NewCardConfig::GetCardId(kHawk)}, {"level", 2}}};
    StartWith(record);
    EXPECT_TRUE(Hawk().is_unlocked);
    EXPECT_FALSE(IsFirstOfferOpen(kHawk));
}

TEST_F(Roster, ACardLevelsUpToItsPromotionAndOnToItsTop) {
    auto& card = CardOf(kArcher);
    const auto& row = NewCardConfig::CardDict.at(card.card_id);
    const auto& promotion = PromotionConfig::PromotionDict.at(UnitConfig::UnitDict.at(kArcher).unit_tier).at(1);
    const auto upgradeAll = [&] {
        while (card.IsUpgradable()) card.Upgrade();
    };

    CardDataArchive::Instance()->AddCard(card.card_id, row.GetExp(0));
    SetBalance(ItemIndex::Gold, row.GetUpgradeCost(0) - 1);
    EXPECT_FALSE(card.IsUpgradable());
    SetBalance(ItemIndex::Gold, 100'000'000);
    upgradeAll();
    EXPECT_EQ(card.level.Value(), 1);
    EXPECT_EQ(card.gauge.Value(), 0);
    EXPECT_FALSE(card.IsMaxLevel());

    CardDataArchive::Instance()->AddCard(card.card_id, 1'000'000);
    EXPECT_TRUE(card.IsMaxLevel());
    upgradeAll();
    EXPECT_EQ(card.level.Value(), promotion.need_level);

    SetBalance(promotion.need_currency.Kind(), promotion.need_currency.cnt);
    card.Promotion();
    EXPECT_EQ(Balance(promotion.need_currency.Kind()), 0);
    EXPECT_EQ(ProgressOf(ChallengeClearType::WarriorCountAtPromotion_1), 1);
    for (int step = 0; step < 10; ++step) card.Promotion();
    upgradeAll();
    EXPECT_EQ(card.level.Value(), row.max_card_level);
    EXPECT_EQ(ProgressOf(ChallengeClearType::WarriorCountAtLevel_15), 1);
    EXPECT_EQ(CardDataArchive::Instance()->GetTotalCardCount(), row.GetExp(0) + 1'000'000);

    Save();
    card.Upgrade();
    card.Promotion();
    CardDataArchive::Instance()->AddCard(7777, 5);
    EXPECT_THAT(DirtyKeys(), testing::IsEmpty());
}

// A later version's tables may go further than this build's: a level beyond a table's last row plays and shows as that
// row, offers no upgrade and takes no price for one, and the record keeps it as it was. A level below nothing is a
// damaged record's, and loads as the first.
TEST_F(Roster, ALevelBeyondItsTablePlaysAsTheLastRowAndIsStoredAsItWas) {
    const int archer = NewCardConfig::GetCardId(kArcher);
    const int hawk = NewCardConfig::GetCardId(kHawk);
    const int cardTop = NewCardConfig::CardDict.at(archer).max_card_level;
    const int heroTop = HeroUpgradeConfig::GetHeroMaxLevel();
    const int skillTop = SkillConfig::SkillDict.at(Skill::Meteor).skill_max_level;
    const int hpTop = CastleUpgradeConfig::MaxHpLevel;
    // Copied: the game's start below fills the tables afresh.
    const int traitId = TraitConfig::TraitDict.begin()->first;
    const int traitTop = TraitConfig::TraitDict.begin()->second.trait_max_level;
    StartWith(Json{
        {"new_card",
         {{{"card_id", archer}, {"level", cardTop + 5}, {"gauge", 12}}, {{"card_id", hawk}, {"level", -3}}}},
        {"hero",
         {{"hero_data",
           {{{"hero_type", static_cast<int>(HeroType::Hero_Seraph)}, {"level", heroTop + 7}, {"is_unlocked", true}}}}}},
        {"skill", {{{"skill_id", static_cast<int>(Skill::Meteor)}, {"is_unlocked", true}, {"level", skillTop + 3}}}},
        {"castle", {{"hp_lv", hpTop + 4}, {"atk_lv", 2}}},
        {"trait", {{{"trait_id", traitId}, {"level", traitTop + 2}}}},
        {"trait_version", BFR::Constants::Trait_Version}});

    auto& hero = HeroDataArchive::Instance()->HeroDict.at(HeroType::Hero_Seraph);
    const auto& castle = CastleDataArchive::Instance()->CastleData;
    const auto& traits = TraitDataArchive::Instance();
    EXPECT_EQ(CardOf(kArcher).level.Value(), cardTop);
    EXPECT_EQ(CardOf(kArcher).gauge.Value(), 12);
    EXPECT_EQ(CardOf(kHawk).level.Value(), 0);
    EXPECT_EQ(hero.level, heroTop);
    EXPECT_EQ(Meteor().level, skillTop);
    EXPECT_EQ(castle.hp_lv, hpTop);
    EXPECT_EQ(castle.atk_lv, 2);
    EXPECT_EQ(traits->TraitDict.at(traitId).level, traitTop);

    for (const ItemIndex currency :
         {ItemIndex::Gold, ItemIndex::Stone, ItemIndex::TraitPoint, ItemIndex::High_TraitPoint})
        SetBalance(currency, 1'000'000'000);
    hero.AddPiece(1'000'000);
    Meteor().AddExp(1'000'000);
    CardOf(kArcher).gauge.SetValue(1'000'000);
    EXPECT_FALSE(hero.AvailableHeroUpgrade());
    EXPECT_FALSE(Meteor().IsUpgradable());
    EXPECT_FALSE(CardOf(kArcher).IsUpgradable());
    EXPECT_FALSE(traits->TraitDict.at(traitId).IsUpgradable());
    CastleDataArchive::Instance()->GetHpLevelUp();
    EXPECT_EQ(Balance(ItemIndex::Gold) + Balance(ItemIndex::Stone), 2'000'000'000);

    SaveEveryKey();
    const Json stored = Stored();
    const auto levelIn = [&](const char* key, const char* id, int value) {
        const Json& rows = std::string_view(key) == "hero" ? stored[key]["hero_data"] : stored[key];
        for (const auto& row : rows) {
            if (row.value(id, 0) == value) return row.value("level", -1);
        }
        return -1;
    };
    EXPECT_EQ(levelIn("new_card", "card_id", archer), cardTop + 5);
    EXPECT_EQ(levelIn("new_card", "card_id", hawk), 0);
    EXPECT_EQ(levelIn("hero", "hero_type", static_cast<int>(HeroType::Hero_Seraph)), heroTop + 7);
    EXPECT_EQ(levelIn("skill", "skill_id", static_cast<int>(Skill::Meteor)), skillTop + 3);
    EXPECT_EQ(levelIn("trait", "trait_id", traitId), traitTop + 2);
    EXPECT_EQ(stored["castle"]["hp_lv"], hpTop + 4);
    EXPECT_EQ(stored["castle"]["atk_lv"], 2);

    // Taking the levels back gives up what lay beyond them.
    traits->TraitReset(false);
    SaveEveryKey();
    EXPECT_EQ(Stored()["trait"][0]["level"], 0);
}

// A player who went back to this build from a later one, whose tables hold a unit, a card, a hero and a skill that
// this build's lack: this build plays without them, and every save writes their rows back as they were read.
TEST_F(Roster, WhatALaterVersionAddedToTheRosterIsStoredAsItWasRead) {
    const Json later = {
        {"unit", {{{"unit_id", 990}, {"is_unlocked", true}, {"piece", 5}}, {{"unit_id", 9001}, {"is_unlocked", true}}}},
        {"new_card", {{{"card_id", 9002}, {"level", 7}, {"gauge", 3}, {"promotion_level", 1}}}},
        {"hero", {{"hero_data", {{{"hero_type", 9003}, {"level", 4}, {"is_unlocked", true}, {"piece", 2}}}}}},
        {"skill", {{{"skill_id", 9004}, {"is_unlocked", true}, {"level", 2}, {"exp", 40}}}},
    };
    StartWith(later);
    EXPECT_EQ(HeroDataArchive::Instance()->GetTotalLevel(), 0);
    EXPECT_EQ(SkillDataArchive::Instance()->GetTotalLevel(), 0);
    // Saved, started again on what was saved, and saved once more.
    for (int start = 0; start < 2; ++start) {
        SaveEveryKey();
        const Json stored = Stored();
        const auto rowIn = [](const Json& rows, const char* id, int value) {
            for (const auto& row : rows) {
                if (row.value(id, 0) == value) return row;
            }
            return Json::object();
        };
        const auto hasKept = [&](const Json& rows, const Json& read, const char* id) {
            const Json row = rowIn(rows, id, read.at(id));
            return std::ranges::all_of(read.items(),
                                       [&](const auto& each) { return row.value(each.key(), Json()) == each.value(); });
        };
        EXPECT_TRUE(hasKept(stored["unit"], later["unit"][0], "unit_id")) << stored["unit"];
        EXPECT_TRUE(hasKept(stored["new_card"], later["new_card"][0], "card_id")) << stored["new_card"];
        EXPECT_TRUE(hasKept(stored["hero"]["hero_data"], later["hero"]["hero_data"][0], "hero_type")) << stored["hero"];
        EXPECT_TRUE(hasKept(stored["skill"], later["skill"][0], "skill_id")) << stored["skill"];
        // An id above the player's units' is none of theirs, and is not kept.
        EXPECT_EQ(stored["unit"].size(), UnitDataArchive::Instance()->UnitDict.size() + 1) << stored["unit"];
        StartWith(stored);
    }
}

TEST_F(Roster, OldCardsMigrateByTheBetterOfEachPairUntilNewOnesAreStored) {
    adjustTables = [] {
        CardConfig::SetConfig({{21, 2, 1}, {22, 2, 2}, {41, 4, 1}, {42, 4, 2}, {51, 5, 1}, {52, 5, 2}});
    };
    Json record = ParseJson(R"({"card": [
        {"choice_id": 21, "level": 3, "gauge": 11}, {"choice_id": 22, "level": 3, "gauge": 10},
        {"choice_id": 41, "level": 2, "gauge": 90}, {"choice_id": 42, "level": 12, "gauge": 7},
        {"choice_id": 51, "level": 4, "gauge": 1}]})");
    const auto stateOf = [](int unitId) {
        return std::pair(CardOf(unitId).level.Value(), CardOf(unitId).gauge.Value());
    };
    StartWith(record);
    EXPECT_EQ(stateOf(2), std::pair(3, 11));
    EXPECT_EQ(stateOf(4), std::pair(10, 0));
    EXPECT_EQ(stateOf(5), std::pair(4, 1));

    record["new_card"] = {{{"card_id", 2}, {"level", 1}}};
    StartWith(record);
    EXPECT_EQ(stateOf(2), std::pair(1, 0));
    EXPECT_EQ(stateOf(4), std::pair(0, 0));
}

TEST_F(Roster, AHeroIsUnlockedAndLevelledWithPieces) {
    auto& hero = HeroDataArchive::Instance()->HeroDict.at(HeroType::Hero_Seraph);
    const auto& second = HeroUpgradeConfig::UpgradeDict.at(2);
    hero.AddPiece(HeroConfig::HeroDict.at(HeroType::Hero_Seraph).unlock_price + second.need_count - 1);
    EXPECT_TRUE(hero.is_unlocked);
    EXPECT_EQ(ProgressOf(ChallengeClearType::UnlockedHeroCount), 1);

    SetBalance(ItemIndex::Gold, second.need_gold);
    EXPECT_FALSE(hero.AvailableHeroUpgrade());
    hero.AddPiece(1);
    EXPECT_TRUE(hero.AvailableHeroUpgrade());
    hero.Upgrade();
    EXPECT_EQ(hero.piece, 0);

    for (int level = 0; level < 500; ++level) hero.Upgrade();
    hero.Unlock();
    EXPECT_EQ(hero.level, HeroUpgradeConfig::GetHeroMaxLevel());
    EXPECT_EQ(ProgressOf(ChallengeClearType::HeroCountAtLevel_30), 1);
}

// Pieces that reach a hero's price exactly unlock it with none left, at level 1 with its notice mark on and not marked
// new, since its own popup announces it, and count for the heroes' feat. The hero chosen in the record comes through a
// load and a save as it was, and a level-up at the last level changes nothing and marks nothing.
TEST_F(Roster, PiecesAtAHerosPriceUnlockItWithNoneLeftAndTheChosenHeroIsKept) {
    auto& hero = HeroDataArchive::Instance()->HeroDict.at(HeroType::Hero_Archer);
    hero.AddPiece(HeroConfig::HeroDict.at(HeroType::Hero_Archer).unlock_price);
    EXPECT_TRUE(hero.is_unlocked && hero.is_noti && !hero.is_new);
    EXPECT_EQ(std::tuple(hero.level, hero.piece), std::tuple(1, 0));
    EXPECT_EQ(ProgressOf(ChallengeClearType::UnlockedHeroCount), 1);

    EditRecord([](Json& record) { record["hero"]["selected_hero"] = 4; });
    EXPECT_EQ(HeroDataArchive::Instance()->SelectedHero, HeroType::Hero_Wizard);
    auto& top = HeroDataArchive::Instance()->HeroDict.at(HeroType::Hero_Archer);
    top.level = HeroUpgradeConfig::GetHeroMaxLevel();
    Save();
    top.Upgrade();
    EXPECT_EQ(top.level, HeroUpgradeConfig::GetHeroMaxLevel());
    EXPECT_THAT(DirtyKeys(), testing::IsEmpty());
    SaveEveryKey();
    EXPECT_EQ(Stored()["hero"]["selected_hero"], 4);
}

TEST_F(Roster, OnlyAnOldPlayerPastTheSkillStageGetsAllSkillsAtOnce) {
    const struct {
        const char* version;
        int clearedStage, skills;
    } cases[] = {{"1.12.0", 3, 4}, {"1.12.0", 2, 0}, {"1.13.0", 3, 0}};
    for (const auto& [version, clearedStage, skills] : cases) {
        StartWith(Json{{"player", {{"download_version", version}}},
                       {"stage", {{{"chapter_idx", 1}, {"stage_idx", clearedStage}, {"isClear", true}}}}});
        EXPECT_EQ(SkillDataArchive::Instance()->GetTotalLevel(), skills) << version << " " << clearedStage;
    }
}

// A player without a stored skill list either owns none of the skills or, having played before the list was stored and
// cleared the skill stage, owns all four, each marked new and for notice. A stored skill whose new mark was cleared
// loads with it cleared.
TEST_F(Roster, TheSkillsLoadWithTheMarksTheirOwnerHasSeen) {
    const struct {
        const char* name;
        Json record;
        bool isOwned, isNew, isNoticed;
    } cases[] = {
        {"onboarding player", {{"player", {{"download_version", "1.13.0"}}}}, false, false, false},
        {"player of an old version past the skill stage",
         {{"player", {{"download_version", "1.12.0"}}},
          {"stage", {{{"chapter_idx", 1}, {"stage_idx", 3}, {"isClear", true}}}}},
         true,
         true,
         true},
        {"stored meteor seen",
         {{"skill",
           {{{"skill_id", static_cast<int>(Skill::Meteor)},
             {"is_unlocked", true},
             {"is_new", false},
             {"is_noti", true}}}}},
         true,
         false,
         true},
    };
    for (const auto& row : cases) {
        StartWith(row.record);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(std::tuple(Meteor().is_unlocked, Meteor().is_new, Meteor().is_noti),
                  std::tuple(row.isOwned, row.isNew, row.isNoticed));
        EXPECT_EQ(Meteor().level, 0);
        // What the load settled is written back, so that the marks hold until the player sees them.
        SaveEveryKey();
        const Json stored = Stored()["skill"][0];
        EXPECT_EQ(
            std::tuple(stored.value("skill_id", 0), stored.value("is_new", false), stored.value("is_noti", false)),
            std::tuple(static_cast<int>(Skill::Meteor), row.isNew, row.isNoticed));
    }
}

// Pieces that reach a skill's price exactly unlock it with none left, marked for notice and not as new, since its own
// popup announces it. At its last level a level-up takes nothing and marks nothing. The attack skill summons its
// table's troop count rounded half up.
TEST_F(Roster, PiecesAtASkillsPriceUnlockItAndItsLastLevelIsItsLast) {
    const auto& row = SkillConfig::SkillDict.at(Skill::Meteor);
    Meteor().AddPiece(row.unlock_price - 1);
    EXPECT_FALSE(Meteor().is_unlocked);
    Meteor().AddPiece(1);
    EXPECT_TRUE(Meteor().is_unlocked && Meteor().is_noti && !Meteor().is_new);
    EXPECT_EQ(Meteor().piece, 0);

    Meteor().level = row.skill_max_level;
    Meteor().AddExp(1'000);
    Save();
    Meteor().Upgrade();
    EXPECT_EQ(std::tuple(Meteor().level, Meteor().exp), std::tuple(row.skill_max_level, 1'000));
    EXPECT_THAT(DirtyKeys(), testing::IsEmpty());

    for (const auto& [troops, summoned] : {std::pair{2.5f, 3}, {2.49f, 2}, {3.f, 3}, {0.5f, 1}}) {
        SkillConfig::SkillDict.at(Skill::Attack).factor_3 = troops;
        EXPECT_EQ(SkillDataArchive::Instance()->GetAttackSummonUnitCount(), summoned) << troops;
    }
}

TEST_F(Roster, ASkillGrowsWithItsLevelAndTheBestUpgradeItHasReached) {
    auto& row = SkillConfig::SkillDict.at(Skill::Meteor);
    row.factor_1 = 100;
    row.factor_1_level_value = 10;
    row.skill_cooltime = 20;
    const auto upgrade = [](SkillUpgrade type, int level, float factor) {
        return SkillUpgradeConfig::ResponseSkillUpgrade{static_cast<int>(Skill::Meteor), type, level, factor};
    };
    SkillUpgradeConfig::SetConfig(
        {upgrade(SkillUpgrade::Increase_Damage, 1, 0.25f), upgrade(SkillUpgrade::Increase_Damage, 2, 0.5f),
         upgrade(SkillUpgrade::Increase_Damage, 3, 9), upgrade(SkillUpgrade::Decrease_Cooltime, 2, 0.1f)});
    const auto skills = SkillDataArchive::Instance();
    EXPECT_FLOAT_EQ(skills->GetMeteorDamage(), 100);

    Meteor().AddPiece(row.unlock_price);
    Meteor().AddExp(row.GetExp(0) + 1);
    EXPECT_FALSE(Meteor().IsUpgradable());
    SetBalance(ItemIndex::Gold, row.GetUpgradeCost(0));
    EXPECT_TRUE(Meteor().IsUpgradable());
    Meteor().Upgrade();
    EXPECT_EQ(Meteor().exp, 1);
    Meteor().Upgrade();
    EXPECT_EQ(Meteor().exp, 0);
    EXPECT_FLOAT_EQ(skills->GetMeteorDamage(), 180);
    EXPECT_FLOAT_EQ(skills->GetSkillCooltime(Skill::Meteor), 18 * (1 - GetBonusConfig::GetSkillBonus()));
}

}  // namespace
}  // namespace bf::test
