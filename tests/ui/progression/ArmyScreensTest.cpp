/*
 * Drives the unit, hero and skill screens by taps and checks what they show against the config
 * tables, the player's records and, for the Knight, his figures in battle. A test starts from a
 * Progress, often with a prepare step that edits the data archives, then opens a screen, presses
 * its buttons by node path and reads its labels back. Archives, wallet and config tables are
 * reached through shared instances and changed in place, so a test that edits them mid-run has to
 * open or refresh the screen before it reads. Where a result has to outlive the session, Restart
 * and Launch come between the action and the check.
 */
#include <climits>
#include <numeric>

#include "battle/flow/BattleTest.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/debug/ColorContainer.h"
#include "config/battle/NewChoiceConfig_AB.h"
#include "config/heroes/HeroConfig.h"
#include "config/heroes/HeroTraitConfig.h"
#include "config/heroes/HeroUpgradeConfig.h"
#include "config/skills/SkillConfig.h"
#include "config/units/GetBonusConfig.h"
#include "core/localization/LocalizationManager.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/player/TutorialDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/time/Calendar.h"
#include "data/wallet/WalletDataArchive.h"
#include "drive/Progress.h"
#include "drive/openers/Openers.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "support/collections/Lists.h"
#include "ui/progression/heroes/HeroInfoTabs.h"
#include "ui/progression/heroes/HeroInfoUIController_New.h"
#include "ui/progression/heroes/HeroItem.h"
#include "ui/progression/heroes/HeroUIController.h"
#include "ui/progression/roster/UnitHeroUIController.h"
#include "ui/progression/skills/SkillInfoUIController.h"
#include "ui/progression/units/CardItem.h"
#include "ui/progression/units/CardUIController.h"
#include "ui/progression/units/UnitCard.h"
#include "ui/progression/units/UnitInfoTabs.h"
#include "ui/progression/units/UnitInfoUIController.h"
#include "ui/progression/units/UnitInfoUIController_New.h"
#include "ui/progression/units/UnitPromotionUIController.h"
#include "ui/progression/units/UnitRarityTextPreset.h"
#include "ui/progression/units/UnitSummonInfo.h"
#include "ui/progression/widgets/CostButton.h"
#include "ui/progression/widgets/StatRow.h"
#include "ui/progression/widgets/UpgradeGaugeController.h"

namespace bf {
namespace {

using Enums::HeroType;
using Enums::ItemIndex;
using Enums::Skill;
using UnitInfo = UnitInfoUIController_New;
using namespace testing;

// Serves both as card id (UnitCard, AddCard, the node card_3) and as unit id (UnitDict,
// GetUnit_Cycle). That works for the Knight here; the tests of other units turn the unit id into a
// card id with NewCardConfig::GetCardId first, and a new test should do the same.
constexpr int kKnight = 3;
// Called every 8.5 seconds.
constexpr int kSamurai = 11;
// More gold than the level-ups in these tests cost, so that gold never blocks them; the checks of
// what was spent are written as kRich minus the price.
constexpr int kRich = 100000;

int Balance(ItemIndex kind) { return WalletDataArchive::Of(kind).Value(); }
// The wallet is changed by amounts, so this adds the difference to the present balance: from
// 100000 to 0 it adds -100000. The balance ends at the given number whatever it was before.
void SetGold(int balance) { WalletDataArchive::Of(ItemIndex::Gold).Add(balance - Balance(ItemIndex::Gold), "test"); }

/// Whether a red dot below the node is on.
bool ShowsDot(const Node& node) {
    // Walks the whole tree, hidden branches included, and asks each dot only for its own switch. A
    // dot that is on below a hidden parent therefore counts, which lets the tests read the dot of
    // a card or tab that is covered or off the screen at that moment. The node passed in is not
    // itself looked at.
    for (int index = 0; index < node.ChildCount(); ++index) {
        const Node& child = node.Child(index);
        if ((child.name == "redDot" && child.IsActiveSelf()) || ShowsDot(child)) return true;
    }
    return false;
}
/// Whether a node of that name below this one is shown.
bool ShowsNamed(const Node& node, std::string_view name) {
    for (int index = 0; index < node.ChildCount(); ++index) {
        const Node& child = node.Child(index);
        // Unlike ShowsDot this asks for visibility through all parents and stops at a hidden
        // child, so nothing below a hidden panel is found even if its own switch is on.
        if (child.IsActiveInHierarchy() && (child.name == name || ShowsNamed(child, name))) return true;
    }
    return false;
}
/// How many nodes of that name below this one are shown.
int CountShown(const Node& node, std::string_view name) {
    int count = 0;
    for (int index = 0; index < node.ChildCount(); ++index) {
        const Node& child = node.Child(index);
        // A match adds one and the search still goes on below it, so nested nodes of the same name
        // are counted too. Hidden children are skipped together with everything under them.
        if (child.IsActiveInHierarchy()) count += (child.name == name) + CountShown(child, name);
    }
    return count;
}
// Hands out a reference into the archive, so an assignment through it changes the player's record
// itself. Tests ask for it again after a start or restart instead of carrying the reference across
// one.
auto& Elian() { return HeroDataArchive::Instance()->HeroDict.at(HeroType::Hero_Knight); }
auto& Meteor() { return SkillDataArchive::Instance()->SkillDict.at(Skill::Meteor); }

// The fixture for the tests on the default screen size. OpenArmy brings the game to the army
// screen, Press moves through it at the pace of its animations, and AbilityTexts reads the ability
// lists that the unit, hero and skill screens share.
class ArmyScreens : public BattleTest {
protected:
    /// On the army screen of a player who owns everything.
    void OpenArmy(Progress progress) {
        // The progress is taken by value, so forcing this flag leaves the caller's copy alone.
        // Tests that need missing cards, heroes or skills either call StartAt themselves or take
        // the ownership away again in prepare.
        progress.ownsEverything = true;
        StartAt(progress);
        Press("BottomTabUIController/units");
    }

    void Press(std::string_view path) {
        // Waits for the target to become tappable, then for the saves the tap set off, then for
        // 0.6 seconds of animation. Checks that follow a Press thus see the settled screen and the
        // stored result; a test of what happens in the first moments after a tap has to count this
        // time in.
        TapWhenReady(path);
        WaitForSaves();
        Wait(0.6);
    }

    // Returns the texts in the order of the rows in the node tree. Callers rely on that order when
    // they pick a row by its index or count the rows.
    static std::vector<std::string> AbilityTexts(const Component& screen) {
        std::vector<std::string> texts;
        for (const auto& row : screen.GetNode().GetAllInChildren<AbilityRow>()) {
            texts.push_back(row->GetNode().Find("text")->Get<Label>()->Text());
        }
        return texts;
    }
};

// Follows one Knight through a level-up, a promotion, a restart and a battle, comparing each step
// with the figures the screen showed before it. He starts at level 3 with 100 cards and 12 of the
// promotion currency; the level-up makes him level 4 and the promotion takes 10, which leaves 2.
TEST_F(ArmyScreens, AUnitIsLevelledAndPromotedAndFightsWithTheFiguresShownAfterARestart) {
    OpenArmy({.stage = 6,
              .balances = {{ItemIndex::Gold, kRich}, {ItemIndex::Normal_Currency, 12}},
              .cardLevel = 3,
              .prepare = [] { CardDataArchive::Instance()->AddCard(kKnight, 100); }});
    // Price and needed cards are read before the tap, because after the level-up the same calls
    // answer for the next level.
    const int cost = UnitCard(kKnight).UpgradeCost();
    const int exp = UnitCard(kKnight).NeededExp();
    Press("card_3");
    // The sum of the shown value and the shown gain is what the screen promises for the next
    // level. std::stoi accepts a leading plus sign and stops at the first character that is no
    // digit, so this works only while both figures are written out as whole numbers; 1.2K would
    // read as 1.
    const int promised = std::stoi(Text("attack/value")) + std::stoi(Text("attack/gain"));
    EXPECT_EQ(Text("upgrade/cost"), ToText(cost));

    Press("upgrade");
    // The ability popup comes up only at levels that open or improve an ability, and level 4 is
    // not among the Knight's. Closing it only if it is there keeps the test valid should the table
    // change.
    if (IsOpen("AbilityUpgradeUIController")) Press("AbilityUpgradeUIController/outside");
    EXPECT_EQ(Balance(ItemIndex::Gold), kRich - cost);
    EXPECT_EQ(UnitCard(kKnight).Gauge(), 100 - exp);
    EXPECT_EQ(Text("attack/value"), ToText(promised));
    EXPECT_FALSE(IsTappable("upgrade")) << "the promotion comes first";
    EXPECT_TRUE(Shows("Promote this unit first"));

    Press("promotionTab");
    Press("promote");
    EXPECT_EQ(Balance(ItemIndex::Normal_Currency), 2);
    // Neither the back key nor a tap beside the popup may close the celebration this early. The
    // Press after the check waits until the area outside becomes tappable and closes it then.
    Back();
    Tap(Vec2{270, 1100});
    EXPECT_TRUE(IsOpen("UnitPromotionUIController"));
    Press("UnitPromotionUIController/outside");
    EXPECT_FALSE(IsTappable("promote"));
    // Read again after the promotion, since these are the figures that the restarted game and the
    // battle must reproduce; the earlier promise covers the level-up alone.
    const int attack = std::stoi(Text("attack/value"));
    const int hp = std::stoi(Text("hp/value"));
    EXPECT_GT(attack, promised);

    Restart();
    Launch();
    EXPECT_EQ(UnitCard(kKnight).Level(), 4);
    EXPECT_EQ(UnitCard(kKnight).Promotion(), 1);
    StartBare(Normal(1, 3));
    Roster().GetUnit_Cycle(kKnight);
    // The summoned Knight appears on the player's side only after some time. The assertion also
    // protects the next line, since back() on an empty list is undefined.
    ASSERT_TRUE(WaitUntil([] { return !Roster().Side(false).empty(); }));
    const auto knight = Roster().Side(false).back();
    // The battle multiplies the unit's figures by this bonus, so dividing by it gets back to what
    // the screen showed: with a bonus of 0.2 the divisor is 1.2.
    const float bonus = 1 + GetBonusConfig::GetUnitBonus();
    // The screen drops the fraction of the attack, so the true value may lie anywhere from the
    // shown number up to the next one. The middle with a tolerance of 0.51 covers that span: for a
    // shown 120 it accepts 119.99 to 121.01.
    EXPECT_NEAR(knight->stat->AttackPower / bonus, attack + 0.5, 0.51);
    EXPECT_NEAR(knight->stat->MaxHp / bonus, hp, 1) << "the battle drops the fraction after the bonus";
}

// The popup must come although the level-up was made from the Preview tab, and it must stay a mere
// announcement although it shows an ability card of the kind that is chosen in battle.
TEST_F(ArmyScreens, AnAbilityLevelIsAnnouncedEvenFromThePreviewTabAndItsCardTakesNoChoice) {
    OpenArmy({.stage = 6, .balances = {{ItemIndex::Gold, kRich}}, .prepare = [] {
                  // One level below the first ability in the Knight's table, so that the single
                  // upgrade reaches exactly that ability's level.
                  UnitCard(kKnight).state.level.SetValue(LevelAbilitiesOf(kKnight).front()->min_lv - 1);
                  CardDataArchive::Instance()->AddCard(kKnight, 100);
              }});
    UnitInfo::Instance()->SetOnUI(kKnight, false, UnitInfo::Tab::Preview);
    Press("upgrade");
    // The back key comes while the reveal is still running, about 0.6 seconds after the tap, and
    // must not cut it short. A second later the popup is still there, and from then on a tap
    // closes it.
    Back();
    EXPECT_FALSE(IsVisible("AbilityUpgradeUIController/outside"));
    Wait(1);
    ASSERT_TRUE(IsOpen("AbilityUpgradeUIController"));
    Tap(Vec2{270, 600});
    EXPECT_FALSE(IsOpen("AbilityUpgradeUIController"));
    // The tap landed in the middle of the popup, where its card is. Had it counted as picking the
    // card, a choice would now stand in the list of the battle's choices.
    EXPECT_THAT(Choices().ChoiceList, IsEmpty());
}

// The Knight's level abilities stand in its table as those of levels 2, 8, 11, 14 and then 5: the popup numbers them
// by level, as the Abilities tab lists them, and calls new only the one that is its own predecessor.
TEST_F(ArmyScreens, EachAbilityLevelIsAnnouncedAsNewOrImprovedWithTheTextThatTheAbilitiesTabListsForIt) {
    // Each row holds the level to reach, the text key of the popup's title and the index of the
    // ability in the tab's list, which is sorted by level. Level 5 comes last in the table but
    // second in the list, hence index 1.
    const struct {
        int level;
        const char* titleKey;
        int listed;
    } abilities[] = {
        {2, "buff_upgrade_text", 0},  {5, "buff_unlock_text", 1},   {8, "buff_upgrade_text", 2},
        {11, "buff_upgrade_text", 3}, {14, "buff_upgrade_text", 4},
    };
    for (const auto& [level, titleKey, listed] : abilities) {
        SCOPED_TRACE(level);
        OpenArmy({.stage = 6, .balances = {{ItemIndex::Gold, kRich}}, .prepare = [level] {
                      const UnitCard knight(kKnight);
                      knight.state.level.SetValue(level - 1);
                      // With all promotions done, no level-up is held back by a missing one, as
                      // happens to an unpromoted Knight at level 4. The 1000 cards below likewise
                      // cover the need of each level tried.
                      knight.state.promotion_level.SetValue(knight.MaxPromotion());
                      CardDataArchive::Instance()->AddCard(kKnight, 1000);
                  }});
        UnitInfo::Instance()->SetOnUI(kKnight, false, UnitInfo::Tab::Card);
        Frames(2);
        // The listed text is taken before the upgrade and compared with the popup's afterwards, so
        // the two are drawn independently of each other. The two frames before it give the freshly
        // opened screen time to fill its rows.
        const std::string text = AbilityTexts(*UnitInfo::Instance()).at(listed);
        Press("upgrade");
        ASSERT_TRUE(IsOpen("AbilityUpgradeUIController"));
        EXPECT_EQ(Text("AbilityUpgradeUIController/text"), LocalizationManager::Instance()->GetText(titleKey));
        EXPECT_EQ(Text("AbilityUpgradeUIController/effect"), text);
        Back();
        EXPECT_FALSE(IsVisible("AbilityUpgradeUIController/outside")) << "the way out waits for the reveal";
        Wait(0.7);
        EXPECT_TRUE(IsOpen("AbilityUpgradeUIController")) << "the back key does nothing";
        EXPECT_TRUE(IsVisible("AbilityUpgradeUIController/outside"));
    }
}

// Both start with just enough to rise once: Elian with exactly the pieces of level 2, Meteor with
// one point more than its first level needs. After the level-ups 0 pieces and 1 point must be
// left, and that remainder, the levels and the gold must survive a restart.
TEST_F(ArmyScreens, AHeroAndASkillAreLevelledAtTheirPricesAndStaySo) {
    OpenArmy({.stage = 6, .balances = {{ItemIndex::Gold, kRich}}, .prepare = [] {
                  Elian().piece = HeroUpgradeConfig::UpgradeDict.at(2).need_count;
                  Meteor().exp = SkillConfig::SkillDict.at(Skill::Meteor).GetExp(0) + 1;
              }});
    Press("heroTab");
    Press("hero_1");
    const int promised = std::stoi(Text("hp/value")) + std::stoi(Text("hp/gain"));
    Press("upgrade");
    EXPECT_EQ(Text("hp/value"), ToText(promised));
    // The pieces were used up to the last, so the screen now has to offer the way to more of them
    // in place of the level-up.
    EXPECT_TRUE(IsVisible("needPieces"));
    Press("HeroInfoUIController_New/close");

    Press("skillTab");
    Press("skill_1");
    Press("upgrade");
    // Read after the skill's level-up, so it is the new damage; after the restart the archive's
    // own calculation has to give the same number.
    const float damage = std::stof(Text("effect/value"));

    Restart();
    Launch();
    // One hero level and one skill level were bought, so the two prices together are all that may
    // be missing. A price taken twice, or a purchase that was not saved, shows here.
    EXPECT_EQ(Balance(ItemIndex::Gold), kRich - HeroUpgradeConfig::UpgradeDict.at(2).need_gold -
                                            SkillConfig::SkillDict.at(Skill::Meteor).GetUpgradeCost(0));
    EXPECT_THAT(std::tuple(Elian().level, Elian().piece, Meteor().level, Meteor().exp), FieldsAre(2, 0, 1, 1));
    EXPECT_FLOAT_EQ(SkillDataArchive::Instance()->GetMeteorDamage(), damage);
    EXPECT_FLOAT_EQ(HeroConfig::HeroDict.at(HeroType::Hero_Knight).GetHp(Elian().level), promised);
}

// Elian's abilities open at levels 1, 3, 6 and so on to 30; a level-up lights the one that it opens, if any.
TEST_F(ArmyScreens, AHerosAbilitiesOpenAtTheirLevelsAndALevelUpLightsOnlyTheOneThatItOpens) {
    // Gives the numbers, counted from 1, of the ability rows whose named mark (check, lock or
    // glow) is switched on. It looks the screen up at each call, because the test starts the game
    // anew for every level.
    const auto rowsShowing = [](std::string_view name) {
        std::vector<int> rows;
        const auto abilities = HeroInfoUIController_New::Instance()->GetNode().GetAllInChildren<AbilityRow>();
        for (int row = 0; row < Count(abilities); ++row) {
            if (abilities[row]->GetNode().Find(name)->IsActiveSelf()) rows.push_back(row + 1);
        }
        return rows;
    };
    // The numbers 1 to last: upTo(3) gives 1, 2, 3. Comparing with this list proves that the open
    // abilities are the first ones without a gap, which a mere count would not.
    const auto upTo = [](int last) {
        std::vector<int> abilities(last);
        std::iota(abilities.begin(), abilities.end(), 1);
        return abilities;
    };
    // Pairs of hero level and number of open abilities, chosen on both sides of a threshold. Level
    // 2 still has one and level 3 has two; level 29 has ten and leaves one lock, level 30 has all
    // eleven. The first pair fixes the type that the braces after it take.
    for (const auto& [level, open] : {std::pair{1, 1}, {2, 1}, {3, 2}, {29, 10}, {30, 11}}) {
        SCOPED_TRACE(level);
        OpenArmy({.stage = 6, .prepare = [level] { Elian().level = level; }});
        HeroInfoUIController_New::Instance()->SetOnUI(HeroType::Hero_Knight);
        Frames(2);
        EXPECT_EQ(rowsShowing("check"), upTo(open));
        EXPECT_EQ(Count(rowsShowing("lock")), 11 - open);
    }
    // From 8 the hero reaches 9, which opens his fourth ability after those of 1, 3 and 6, so row
    // 4 alone glows. From 9 he reaches 10, which opens none, and no row may glow.
    for (const auto& [from, lit] : {std::pair{8, std::vector{4}}, {9, std::vector<int>{}}}) {
        SCOPED_TRACE(from);
        OpenArmy({.stage = 6, .balances = {{ItemIndex::Gold, kRich}}, .prepare = [from] {
                      Elian().level = from;
                      // Exactly the pieces for the next level, so that the one press below
                      // succeeds; the assertion after it makes sure that an empty glow list does
                      // not come from a level-up that failed.
                      Elian().piece = HeroUpgradeConfig::UpgradeDict.at(from + 1).need_count;
                  }});
        HeroInfoUIController_New::Instance()->SetOnUI(HeroType::Hero_Knight);
        Press("upgrade");
        ASSERT_EQ(Elian().level, from + 1);
        EXPECT_EQ(rowsShowing("glow"), lit);
    }
}

// Writes two locked records straight into the database and lets the next start settle them. The
// hero holds five pieces more than his price and keeps those five; the skill holds its exact price
// and ends with none.
TEST_F(ArmyScreens, StoredPiecesThatCoverAPriceUnlockAtTheNextStartAndTheRecordSaysWhatTheScreenShows) {
    StartAt({.stage = 6});
    const int heroPrice = HeroConfig::HeroDict.at(HeroType::Hero_Whirlwind).unlock_price;
    const int skillPrice = SkillConfig::SkillDict.at(Skill::Freeze).unlock_price;
    // Records as another device, a grant by hand or an older game may leave them: locked, with the price in pieces.
    const std::string hero = "user_data_live/$user/hero/hero_data/1";
    const std::string skill = "user_data_live/$user/skill/1";
    DbSet(hero, {{"hero_type", 2},
                 {"is_unlocked", false},
                 {"is_new", false},
                 {"is_noti", false},
                 {"level", 1},
                 {"piece", heroPrice + 5}});
    DbSet(skill, {{"skill_id", 2},
                  {"is_unlocked", false},
                  {"is_new", false},
                  {"is_noti", false},
                  {"level", 0},
                  {"exp", 0},
                  {"piece", skillPrice}});
    // The records were changed behind the running game, so only a fresh start reads them. Waiting
    // for the saves afterwards matters as well, since the test then reads the database for what
    // the start wrote back.
    Restart();
    Launch();
    WaitForSaves();

    const Json storedHero = DbGet(hero);
    const Json storedSkill = DbGet(skill);
    EXPECT_THAT(std::tuple(storedHero["is_unlocked"].get<bool>(), storedHero["level"].get<int>(),
                           storedHero["piece"].get<int>()),
                FieldsAre(true, 1, 5));
    EXPECT_THAT(std::tuple(storedSkill["is_unlocked"].get<bool>(), storedSkill["piece"].get<int>()),
                FieldsAre(true, 0));
    // The same result seen from the player's side: both now stand in the owned section, and the
    // hero's gauge counts the five left-over pieces towards level 2.
    Press("BottomTabUIController/units");
    Press("heroTab");
    EXPECT_TRUE(IsVisible("owned/hero_2"));
    EXPECT_EQ(Text("owned/hero_2/gauge/count"), fmt::format("5/{}", HeroUpgradeConfig::UpgradeDict.at(2).need_count));
    Press("skillTab");
    EXPECT_TRUE(IsVisible("owned/skill_2"));
}

// Each hero's gauge on the hero list: a locked hero holding its price shows the gauge full in the look of enough and
// still both numbers; an unlocked one holding more than its next level needs stays in the collecting look, its fill
// running over; one at the table's last level says so whatever it holds.
TEST_F(ArmyScreens, AHerosGaugeTellsItsPiecesAgainstItsPriceOrItsNextLevelAndMaxAtTheLast) {
    // The order matters: the values 0, 1 and 2 are compared directly with the index of the sprite
    // that the gauge shows.
    enum Look { Collecting, Enough, Max };
    struct Case {
        HeroType hero;
        bool unlocked;
        int level;
        int piece;
        Look look;
        float fill;
        std::string text;
    };
    StartAt({.stage = 6});
    const int maxLevel = HeroUpgradeConfig::GetHeroMaxLevel();
    // The Archer's price serves for the Wizard's row as well, so the test relies on both costing
    // the same.
    const int price = HeroConfig::HeroDict.at(HeroType::Hero_Archer).unlock_price;
    // The Knight stands at level 2 below, so his gauge measures against the need of level 3. With
    // twice that need the text shows both numbers as they are, while the fill stops at 1.
    const int need = HeroUpgradeConfig::UpgradeDict.at(3).need_count;
    const Case cases[] = {
        {HeroType::Hero_Knight, true, 2, need * 2, Collecting, 1, fmt::format("{}/{}", need * 2, need)},
        {HeroType::Hero_Whirlwind, true, maxLevel, 7, Max, 1, "MAX"},
        {HeroType::Hero_Archer, false, 1, price, Enough, 1, fmt::format("{}/{}", price, price)},
        {HeroType::Hero_Wizard, false, 1, 1, Collecting, 1.f / static_cast<float>(price), fmt::format("1/{}", price)},
    };
    // The records are set before the hero tab is opened, so the list draws them the first time it
    // appears and needs no refresh.
    for (const auto& row : cases) {
        auto& hero = HeroDataArchive::Instance()->HeroDict.at(row.hero);
        hero.is_unlocked = row.unlocked;
        hero.level = row.level;
        hero.piece = row.piece;
    }
    Press("BottomTabUIController/units");
    Press("heroTab");
    for (const auto& row : cases) {
        SCOPED_TRACE(fmt::format("hero {}", ToInt(row.hero)));
        Ref<SpriteChangeController> look;
        // Items are matched by their hero and not by position, since owned and missing heroes
        // stand in different sections. If none matches, look stays empty and the assertion below
        // ends the test before it is used.
        for (const auto& item : HeroUIController::Instance()->GetNode().GetAllInChildren<HeroItem>(true)) {
            if (item->HeroType == row.hero) look = item->GetNode().GetInChildren<SpriteChangeController>(true);
        }
        ASSERT_TRUE(look);
        EXPECT_EQ(look->SpriteIndex(), row.look);
        EXPECT_FLOAT_EQ(look->GetNode().Get<Image>()->fillAmount, row.fill);
        EXPECT_EQ(Text(fmt::format("{}/hero_{}/gauge/count", row.unlocked ? "owned" : "unowned", ToInt(row.hero))),
                  row.text);
    }
}

// The hero list leaves room below the heroes still missing, a row of three at a time, and hides their section when no
// hero is missing.
TEST_F(ArmyScreens, TheHeroListLeavesRoomForEveryRowOfMissingHeroes) {
    StartAt({.stage = 6});
    Press("BottomTabUIController/units");
    Press("heroTab");
    const auto list = HeroUIController::Instance();
    const Ref<Layout> rows = list->GetNode().Find("list")->GetInChildren<Layout>();
    ASSERT_TRUE(rows);
    auto heroes = HeroDataArchive::Instance()->HeroDict.Keys();
    // The last row below treats six as everybody missing, so the number of heroes is pinned here.
    ASSERT_EQ(heroes.size(), 6u);
    // Pairs of missing heroes and bottom padding. The room is 100 plus 50 for each full three that
    // are missing: 2 give 100, 3 and 5 give 150, 6 give 200.
    for (const auto& [missing, room] : {std::pair{0, 100}, {1, 100}, {2, 100}, {3, 150}, {5, 150}, {6, 200}}) {
        SCOPED_TRACE(fmt::format("{} missing", missing));
        // Locks the first heroes of the table and unlocks the rest: with 2 missing, indices 0 and
        // 1 are locked. Each round sets all of them, so nothing carries over from the one before.
        for (int i = 0; i < Count(heroes); ++i)
            HeroDataArchive::Instance()->HeroDict.at(heroes[i]).is_unlocked = i >= missing;
        list->RefreshUI();
        Frames(1);
        EXPECT_FLOAT_EQ(rows->Padding().bottom, static_cast<float>(room));
        EXPECT_EQ(IsVisible("HeroUIController/list/unowned/roster_unowned"), missing > 0);
    }
}

// A hero's card calls with its dot when the hero can be levelled, the moment it holds the pieces and the gold that the
// info screen asks, and while it is new, until its card is first tapped; never for a hero at the last level by
// levelling, nor for a missing one.
TEST_F(ArmyScreens, AHerosDotTellsOfALevelItCanTakeOrThatItIsNew) {
    StartAt({.stage = 6});
    const int maxLevel = HeroUpgradeConfig::GetHeroMaxLevel();
    // A row gives the hero's state, how many pieces he lacks for the level, the gold held and
    // whether he is marked as new; dot is the expected outcome. No row is both new and ready to be
    // levelled, and the check of AvailableHeroUpgrade below counts on that.
    struct Case {
        const char* story;
        bool unlocked;
        int level;
        int piecesShort;
        int gold;
        bool isNew;
        bool dot;
    };
    const Case cases[] = {
        {"the pieces and the gold", true, 2, 0, kRich, false, true},
        {"a piece short", true, 2, 1, kRich, false, false},
        {"no gold", true, 2, 0, 0, false, false},
        {"at the last level", true, maxLevel, 0, kRich, false, false},
        {"new at the last level", true, maxLevel, 0, kRich, true, true},
        {"missing and new", false, 1, 0, kRich, true, false},
    };
    auto& hero = Elian();
    Press("BottomTabUIController/units");
    Press("heroTab");
    const auto card = HeroUIController::Instance()->GetNode().Find("list")->GetAllInChildren<HeroItem>(true);
    // The item is looked up once and kept, so the rows below check that a refresh updates the same
    // card in place.
    const auto elian = *std::ranges::find(card, HeroType::Hero_Knight, [](const auto& item) { return item->HeroType; });
    for (const Case& row : cases) {
        SCOPED_TRACE(row.story);
        hero.is_unlocked = row.unlocked;
        hero.level = row.level;
        // At the last level there is no next row in the table, so the level is capped and the last
        // level's need is used. The hero then holds plenty of pieces, and only the level can be
        // the reason why no dot appears.
        const auto* next = HeroUpgradeConfig::UpgradeDict.Find(std::min(row.level + 1, maxLevel));
        ASSERT_TRUE(next);
        hero.piece = std::max(next->need_count - row.piecesShort, 0);
        WalletDataArchive::Of(ItemIndex::Gold).Add(row.gold - Balance(ItemIndex::Gold), "test");
        hero.is_noti = row.isNew;
        HeroUIController::Instance()->RefreshUI();
        EXPECT_EQ(ShowsDot(elian->GetNode()), row.dot);
        // A dot that comes from news alone must not pass for a possible level-up. For the row that
        // is new at the last level the dot is on while this must be false.
        EXPECT_EQ(hero.AvailableHeroUpgrade(), row.dot && !row.isNew);
    }

    // Without pieces no level-up is possible, so the dot can come only from the news. The first
    // tap on the card has to clear the mark and put the hero data on the list of what is still to
    // be saved; the second tap must not bring it back.
    hero.is_unlocked = true;
    hero.level = 2;
    hero.piece = 0;
    hero.is_noti = true;
    HeroUIController::Instance()->RefreshUI();
    Press("owned/hero_1");
    EXPECT_TRUE(IsOpen("HeroInfoUIController_New"));
    EXPECT_FALSE(hero.is_noti);
    EXPECT_TRUE(Contains(BFNetworkManager::Instance()->DirtyKeys(), "hero"));
    Back();
    Wait(0.6);
    EXPECT_FALSE(ShowsDot(elian->GetNode()));
    Press("owned/hero_1");
    EXPECT_FALSE(hero.is_noti);
}

// Cards are there but no gold. After stage 1-4 the button is dead, after 1-5 it can be tapped. The
// lines after the loop use the game as its last round left it, so stage 5 has to come last.
TEST_F(ArmyScreens, AShortfallLeadsToTheGuideOnlyOnceThatIsUnlocked) {
    for (const int stage : {4, 5}) {
        OpenArmy({.stage = stage, .balances = {{ItemIndex::Gold, 0}}, .prepare = [] {
                      CardDataArchive::Instance()->AddCard(kKnight, 100);
                  }});
        Press("card_3");
        ASSERT_EQ(IsTappable("upgrade"), stage == 5);
    }
    Press("upgrade");
    EXPECT_TRUE(IsOpen("CurrencyGuideUIController"));
    // The tap only led to the guide; the level must not have risen without payment.
    EXPECT_EQ(UnitCard(kKnight).Level(), 0);
}

/// The army screen's tabs open with the campaign. The Unit tab's dot waits until stage 1-2 has been played, unless the
/// card tab's tutorial has opened the tab; the Hero tab opens once 1-3 has been played, and then only to a player who
/// has the Knight; the Skill tab once 1-2 is won, and then only to a player who has a skill. Any balance counted again
/// recomputes all three dots, since the bottom bar's dot asks each of them.
TEST_F(ArmyScreens, TheTabsOpenWithTheCampaignAndABalanceCountedAgainRecomputesTheirDots) {
    StartAt({.stage = 1, .balances = {{ItemIndex::Gold, kRich}}, .prepare = [] {
                 CardDataArchive::Instance()->AddCard(kKnight, 100);
                 // Clears whatever else could light a dot or open a tab. What remains is a Knight
                 // with cards and gold for a level, so the unit tab's dot depends on him alone,
                 // and the hero and skill tabs lack an owner until the test grants one.
                 for (auto& [type, unit] : UnitDataArchive::Instance()->UnitDict) unit.is_noti = false;
                 for (auto& [type, hero] : HeroDataArchive::Instance()->HeroDict) hero.is_unlocked = false;
                 for (auto& [type, skill] : SkillDataArchive::Instance()->SkillDict) skill.is_unlocked = false;
             }});
    const auto screen = UnitHeroUIController::Instance();
    screen->SetOnUI_CustomSortingOrder();
    Wait(0.5);
    // Three ways to look at a tab: the node itself, its cover, which lies over it while locked,
    // and its highlight, which is on while selected. The node is looked up at each call.
    const auto tab = [](const char* name) -> Node& { return *Item(fmt::format("UnitHeroUIController/{}", name)).node; };
    const auto isLocked = [&](const char* name) { return tab(name).Find("cover")->IsActiveSelf(); };
    const auto isSelected = [&](const char* name) { return tab(name).Find("on")->IsActiveSelf(); };
    // Marks a stage of chapter 1 as played, and as won only on request, because the tabs
    // distinguish the two: the hero tab asks for 1-3 played, the skill tab for 1-2 won.
    const auto play = [](int stage, bool isWon) {
        auto* record = StageDataArchive::Instance()->GetStageData({Enums::StageDifficulty::Normal, 1, stage});
        record->PlayedStage();
        if (isWon) record->ClearStage();
    };
    using Tab = UnitHeroUIController::TabType;

    EXPECT_FALSE(ShowsDot(tab("unitTab"))) << "a card that could be levelled does not count before 1-2 is played";
    // The tutorial flag alone turns the dot on before 1-2 is played. It is put back at once so
    // that the steps after this see the ordinary rule again.
    TutorialDataArchive::Instance()->IsNewCardTabOpenTutorial = true;
    EXPECT_TRUE(screen->RefreshUnitTabNoti());
    TutorialDataArchive::Instance()->IsNewCardTabOpenTutorial = false;
    EXPECT_FALSE(screen->RefreshUnitTabNoti());
    EXPECT_TRUE(isLocked("heroTab"));
    EXPECT_TRUE(isLocked("skillTab"));
    // A tap on a locked tab must change nothing, whereas SetTab, called from code below, opens the
    // list in spite of the lock.
    Tap("UnitHeroUIController/heroTab");
    EXPECT_EQ(screen->currentTabType, Tab::Unit);

    // An achievement that leads to the heroes opens their list all the same, under the locked tab.
    screen->SetTab(Tab::Hero);
    EXPECT_TRUE(HeroUIController::Instance()->IsActiveInHierarchy());
    EXPECT_TRUE(isLocked("heroTab"));
    EXPECT_FALSE(isSelected("heroTab"));
    screen->SetTab(Tab::Unit);

    // Played but not won is enough for the unit tab's dot. The hero tab stays covered, as it waits
    // for 1-3.
    play(2, false);
    screen->RefreshUI();
    EXPECT_TRUE(ShowsDot(tab("unitTab")));
    EXPECT_TRUE(isLocked("heroTab")) << "until 1-3 is played";

    play(2, true);
    play(3, false);
    // Choosing the unit tab again redraws the covers from the changed stage records. The hero tab
    // then loses its cover, but a tap on it still only tells the player to recruit a hero first.
    screen->SetTab(Tab::Unit);
    EXPECT_FALSE(isLocked("heroTab"));
    Tap("UnitHeroUIController/heroTab");
    Wait(0.3);
    EXPECT_TRUE(Shows("Recruit your first hero to open this tab."));
    EXPECT_EQ(screen->currentTabType, Tab::Unit);
    EXPECT_TRUE(isLocked("skillTab")) << "1-2 is won, but no skill is owned";
    Tap("UnitHeroUIController/skillTab");
    EXPECT_EQ(screen->currentTabType, Tab::Unit);

    // Ownership was the last condition missing for both tabs, so from here a tap selects each of
    // them.
    Elian().is_unlocked = Meteor().is_unlocked = true;
    screen->SetTab(Tab::Unit);
    EXPECT_FALSE(isLocked("skillTab"));
    Tap("UnitHeroUIController/heroTab");
    EXPECT_TRUE(isSelected("heroTab"));
    Tap("UnitHeroUIController/skillTab");
    EXPECT_EQ(screen->currentTabType, Tab::Skill);

    // The gold spent elsewhere, and news for the hero and the skill.
    WalletDataArchive::Of(ItemIndex::Gold).Add(-kRich, "test");
    Elian().is_noti = Meteor().is_noti = true;
    // Neither spending the gold nor setting the news marks has touched the dots yet: the unit tab
    // still shows its old one and the hero tab none. Without these two assertions the checks after
    // the refresh could pass for the wrong reason.
    ASSERT_TRUE(ShowsDot(tab("unitTab")));
    ASSERT_FALSE(ShowsDot(tab("heroTab")));
    // Counting the gold again is what sets off the new dots. The unit tab loses its dot because no
    // level can be paid for any more; the hero and skill tabs gain theirs from the news, which
    // needs no gold.
    WalletDataArchive::Of(ItemIndex::Gold).Refresh();
    Wait(0.3);
    EXPECT_FALSE(ShowsDot(tab("unitTab")));
    EXPECT_TRUE(ShowsDot(tab("heroTab")));
    EXPECT_TRUE(ShowsDot(tab("skillTab")));
}

/// What the unit screen offers under its card: nothing more at the last level, where no gain is shown either; the lock
/// for a unit not owned until the guide opens at stage 1-5, then the way to its pieces; and for an opener that only
/// informs, the plaque that says so and no button, not even the running offer's, whatever the card's state.
TEST_F(ArmyScreens, TheUnitScreensButtonsFollowTheCardUnlessItIsShownOnlyToInform) {
    constexpr int kWolfRider = 13;
    constexpr auto kOffer = Enums::ProductType::Promotion_Unit_13_1;
    // Every element that may stand under the card. Each case checks all seven, so an element that
    // shows where it should not fails just as a missing one does.
    const std::vector<std::string> all{"upgrade", "needCards",       "needPieces", "maxLevel",
                                       "locked",  "informationOnly", "offer"};
    struct Case {
        const char* story;
        int stage;
        bool atLastLevel, owned, onlyInforms;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"at the last level", 6, true, true, false, {"maxLevel", "offer"}},
        {"not owned, before the guide opens", 4, false, false, false, {"locked", "offer"}},
        {"not owned, once the guide is open", 5, false, false, false, {"needPieces", "offer"}},
        {"at the last level, only to inform", 6, true, true, true, {"informationOnly"}},
        {"not owned, only to inform", 6, false, false, true, {"informationOnly"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        OpenArmy({.stage = c.stage, .balances = {{ItemIndex::Gold, kRich}}, .prepare = [&] {
                      const UnitCard rider(kWolfRider);
                      // The level comes from the card's own row, so the case stays at the last
                      // level if the table grows.
                      if (c.atLastLevel) rider.state.level.SetValue(rider.row.max_card_level);
                      rider.ownership.is_unlocked = c.owned;
                      rider.ownership.piece = 7;
                      // Other running offers are removed so that this unit's is the only one. It
                      // lasts 30 hours, which keeps it alive for the whole case.
                      auto& offers = PurchaseDataArchive::Instance()->UpgradePackageDict;
                      offers.clear();
                      offers[kOffer] = {kOffer, calendar::Now().AddHours(30)};
                  }});
        const auto screen = UnitInfo::Instance();
        screen->SetOnUI(NewCardConfig::GetCardId(kWolfRider), c.onlyInforms, UnitInfo::Tab::Card);
        Wait(0.5);
        for (const auto& element : all) {
            EXPECT_EQ(ShowsNamed(screen->GetNode(), element), Contains(c.shown, element)) << element;
        }
        if (c.onlyInforms) {
            // Beside an offer the buttons have to make room for it. When the screen only informs,
            // the offer is hidden although it is running, so the buttons' parent must stand at x
            // 0.
            const auto buttons = screen->GetNode().GetAllInChildren<CostButton>(true).front()->GetNode().Parent();
            EXPECT_EQ(buttons->AnchoredPosition().x, 0) << "the buttons' place without an offer";
        }
        if (Contains(c.shown, "needPieces")) {
            EXPECT_TRUE(Shows(fmt::format("7/{}", UnitCard(kWolfRider).unit.unlock_price)));
        }
        if (c.atLastLevel) {
            EXPECT_FALSE(IsVisible("UnitInfoUIController_New/attack/gain"));
            EXPECT_FALSE(IsVisible("UnitInfoUIController_New/hp/gain"));
            Press("previewTab");
            EXPECT_FALSE(IsVisible("UnitInfoUIController_New/attack/gain")) << "nor on the Preview tab";
        }
        if (Contains(c.shown, "offer")) {
            // Hours are not folded into days: 26 hours read 26:00:00, not 02:00:00. The second
            // call names another unit's offer and must leave the shown time as it is, since the
            // screen is told of each offer's time.
            screen->RefreshPromotionRemainTime(kOffer, TimeSpan::FromHours(26));
            EXPECT_EQ(Text("UnitInfoUIController_New/offer/time"), "26:00:00");
            screen->RefreshPromotionRemainTime(Enums::ProductType::Promotion_Unit_12_1, TimeSpan::FromHours(2));
            EXPECT_EQ(Text("UnitInfoUIController_New/offer/time"), "26:00:00") << "another unit's offer";
        }
    }
}

/// A healer's line tells its heal, the value of its attack; and the summon time keeps one decimal, a half going to the
/// even tenth.
TEST_F(ArmyScreens, TheUnitScreenShowsAHealersHealAndTheSummonTimeToTheEvenTenth) {
    constexpr int kPriest = 18;
    OpenArmy({.stage = 6});
    // A reference into the shared unit table: the loop writes its cooldowns there, and the
    // original value is put back after it so that they do not stay behind.
    auto& priest = UnitConfig::UnitDict.at(kPriest);
    const float cooldown = priest.unit_cooltime;
    // 2.25 and 2.75 are exact in binary, so they are true halves between two tenths: the first
    // goes down to 2.2, the second up to 2.8, each to the even digit. A whole number is shown
    // without a decimal.
    for (const auto& [seconds, shown] : {std::pair{2.25f, "2.2"}, {2.75f, "2.8"}, {3.f, "3"}}) {
        priest.unit_cooltime = seconds;
        UnitInfo::Instance()->SetOnUI(NewCardConfig::GetCardId(kPriest), false, UnitInfo::Tab::Card);
        Wait(0.3);
        EXPECT_EQ(Text("UnitInfoUIController_New/cooldown/value"), shown) << seconds;
    }
    priest.unit_cooltime = cooldown;
    const UnitCard card(NewCardConfig::GetCardId(kPriest));
    // The heal line has no figure of its own: it must equal the card's attack at its present
    // level, and the attack line has to give way to it.
    EXPECT_EQ(Text("UnitInfoUIController_New/heal/value"), ToText(card.AttackAt(card.Level())));
    EXPECT_FALSE(IsVisible("UnitInfoUIController_New/attack/value"));

    // Opening the Knight on the same screen must swap the two lines back, so nothing may linger
    // from the healer.
    UnitInfo::Instance()->SetOnUI(kKnight, false, UnitInfo::Tab::Card);
    Wait(0.3);
    EXPECT_TRUE(IsVisible("UnitInfoUIController_New/attack/value"));
    EXPECT_FALSE(IsVisible("UnitInfoUIController_New/heal/value"));
}

/// The promotion's celebration shows the unit in the look it had and in the one it takes, a star for each promotion,
/// and lets itself be closed neither by its button in its first three seconds nor ever by the back key.
TEST_F(ArmyScreens, APromotionShowsTheStepsTwoLooksAndStarsAndHoldsForThreeSeconds) {
    OpenArmy({.stage = 6});
    const auto popup = UnitPromotionUIController::Instance();
    // The first promotion leads from skin A to B with one star, the second from B to C with two.
    // The promotion is set directly on the card, so the popup can be opened without paying for
    // one.
    for (const auto& [promotion, before, after] : {std::tuple{1, "A", "B"}, {2, "B", "C"}}) {
        SCOPED_TRACE(promotion);
        UnitCard(kKnight).state.promotion_level.SetValue(promotion);
        popup->SetOnUI(kKnight);
        Wait(0.5);
        std::vector<std::string> looks;
        // The popup may hold other animated figures, so only those named figure count. They come
        // in tree order: the old look first, the new one second.
        for (const auto& view : popup->GetNode().GetAllInChildren<SkeletonGraphic>(true)) {
            if (view->GetNode().name == "figure") looks.push_back(view->Skin());
        }
        EXPECT_THAT(looks, ElementsAre(before, after));
        EXPECT_EQ(CountShown(popup->GetNode(), "star"), promotion);

        // The first attempt is made half a second in and checked at one second, when the popup
        // must still be open. After 2.5 more seconds the three are over: the back key still does
        // nothing, and only then does the tap outside close it.
        const Vec2 outside{270, 900};
        Back();
        Tap(outside);
        Wait(0.5);
        EXPECT_TRUE(IsOpen("UnitPromotionUIController")) << "before three seconds";
        Wait(2.5);
        Back();
        EXPECT_TRUE(IsOpen("UnitPromotionUIController")) << "the back key";
        Tap(outside);
        Wait(0.5);
        EXPECT_FALSE(IsOpen("UnitPromotionUIController"));
    }
}

/// The rarity under a unit's name: an Epic Freischutz's reads as more than Epic, and a label asked for no tier keeps
/// its words and takes the colour of none.
TEST_F(ArmyScreens, TheRarityLabelNamesTheTierAndTheEpicPlusAndKeepsItsWordsForNoTier) {
    OpenArmy({.stage = 6});
    const int freischutz = UnitConfig::GetUnitId(Enums::UnitType::Freischutz);
    const auto text = [](const char* key) { return LocalizationManager::Instance()->GetText(key); };
    UnitInfo::Instance()->SetOnUI(NewCardConfig::GetCardId(freischutz), true, UnitInfo::Tab::Card);
    Wait(0.3);
    // Label and text are fetched once and watched while the screen changes to another unit, so the
    // screen has to reuse them.
    const auto label = UnitInfo::Instance()->GetNode().GetInChildren<UnitRarityTextPreset>(true);
    const Label& words = *label->GetNode().Get<Label>();
    EXPECT_EQ(words.Text(), text("unit_select_tier_3_plus"));
    UnitInfo::Instance()->SetOnUI(kKnight, true, UnitInfo::Tab::Card);
    Wait(0.3);
    EXPECT_EQ(words.Text(), text("unit_select_tier_1"));
    // Asking for no tier changes the colour alone. The words of the Knight's tier shown just
    // before must stay.
    label->SetRarity(Enums::Tier::None, Enums::UnitType::Knight);
    EXPECT_EQ(words.Text(), text("unit_select_tier_1"));
    EXPECT_EQ(words.color, ColorContainer::Instance()->GetRarityColor(Enums::Tier::None));
}

// The one action that the hero screen offers, by the hero's state and the player's: the level-up at its gold price,
// tappable when the gold covers it or, once stage 1-5 has been played, to lead to more gold; the way to more pieces,
// tappable only from then on; at the last level only its mark, and the figures without a gain beside them.
TEST_F(ArmyScreens, TheHeroScreenOffersOneActionByTheHerosStateAndLeadsToMoreOnlyFromStage5) {
    // The two numbers say how many pieces and how much gold are missing from what the next step
    // needs. The last two fields differ only where the button leads to more gold or pieces, which
    // opens with stage 1-5.
    struct Case {
        bool unlocked;
        bool atLastLevel;
        int piecesShort;
        int goldShort;
        std::string shown;
        bool tappableBeforeStage5;
        bool tappableAfter;
    };
    const Case cases[] = {
        {true, false, 0, 0, "upgrade", true, true},
        {true, false, 0, 1, "upgrade", false, true},
        {true, false, 1, 0, "needPieces", false, true},
        {false, false, 1, 0, "unlockPieces", false, true},
        {true, true, 0, 0, "maxLevel/info_max_level", false, false},
    };
    const char* actions[] = {"upgrade", "needPieces", "unlockPieces", "maxLevel/info_max_level"};
    for (const int stage : {4, 5}) {
        StartAt({.stage = stage, .ownsEverything = true});
        for (const Case& row : cases) {
            SCOPED_TRACE(fmt::format("stage {}, {}", stage, row.shown));
            auto& hero = Elian();
            hero.is_unlocked = row.unlocked;
            hero.level = row.atLastLevel ? HeroUpgradeConfig::GetHeroMaxLevel() : 1;
            // Find gives null where the table has no further level. That stands for the last level
            // below, where both the need and the gold become 0.
            const auto* next = HeroUpgradeConfig::UpgradeDict.Find(hero.level + 1);
            // What the pieces are measured against depends on the hero: nothing at the last level,
            // the next level's need if he is owned, his unlock price if he is not. The shortage is
            // then taken off, so a row with one missing piece sits just below the threshold.
            const int need = !next          ? 0
                             : row.unlocked ? next->need_count
                                            : HeroConfig::HeroDict.at(HeroType::Hero_Knight).unlock_price;
            hero.piece = need - row.piecesShort;
            SetGold(next ? next->need_gold - row.goldShort : 0);
            HeroInfoUIController_New::Instance()->SetOnUI(HeroType::Hero_Knight);
            Wait(0.6);
            // Goes through all four actions, so that exactly the expected one is visible. The
            // comparison is with a std::string, hence by content and not by pointer.
            for (const char* action : actions) EXPECT_EQ(IsVisible(action), action == row.shown) << action;
            EXPECT_EQ(IsTappable(row.shown), stage == 5 ? row.tappableAfter : row.tappableBeforeStage5);
            EXPECT_EQ(IsVisible("hp/gain"), !row.atLastLevel);
        }
    }
    // Continues in the game of the loop's last round, with stage 5 played. Pieces suffice and gold
    // is zero, so the press must open the guide and leave the level at 1.
    auto& hero = Elian();
    hero.level = 1;
    hero.piece = HeroUpgradeConfig::UpgradeDict.at(2).need_count;
    SetGold(0);
    HeroInfoUIController_New::Instance()->SetOnUI(HeroType::Hero_Knight);
    Press("upgrade");
    EXPECT_TRUE(IsOpen("CurrencyGuideUIController"));
    EXPECT_EQ(hero.level, 1);
}

// First the mark of a new card, which has to go as soon as the card is opened and closed again,
// then the sorting of the whole list.
TEST_F(ArmyScreens, CardsSortByRarityAndATapClearsTheMarkOfANewOne) {
    OpenArmy({.stage = 6, .prepare = [] { UnitCard(kKnight).ownership.SetOnOffNoti(true); }});
    const auto list = CardUIController::Instance();
    EXPECT_TRUE(list->GetCard(kKnight)->noti->IsActiveSelf());
    Press("card_3");
    Back();
    EXPECT_FALSE(list->GetCard(kKnight)->noti->IsActiveSelf());

    Press("ownedSort");
    Press("ownedOrder");
    std::vector<std::pair<int, int>> keys;
    for (const auto& card : list->GetNode().GetAllInChildren<CardItem>()) {
        // The tier is negated so that an ascending order of the pairs means the rarest first and,
        // within one tier, the lower place first: tier 3 at place 5 gives (-3, 5), which comes
        // before (-1, 2).
        keys.emplace_back(-ToInt(card->unit_tier), card->unit_place_order);
    }
    // Checked before the order, because a list that had lost cards could still be sorted.
    EXPECT_EQ(keys.size(), NewCardConfig::CardDict.size());
    EXPECT_TRUE(std::ranges::is_sorted(keys));
}

// Presses both sort buttons three times in turn and records the label before the first press and
// after each one. Three owned modes thus return to the first on the third press, while the two
// others alternate.
TEST_F(ArmyScreens, TheOwnedCardsSortThreeWaysTheOthersTwoAndTheListLeavesRoomForTheLockedRows) {
    StartAt({.stage = 6});
    Press("BottomTabUIController/units");
    const auto label = [](const char* section) {
        return Text(fmt::format("CardUIController/list/{0}/{0}Sort/label", section));
    };
    const auto key = [](const char* name) { return LocalizationManager::Instance()->GetText(name); };
    std::vector<std::string> owned{label("owned")}, unowned{label("unowned")};
    for (int press = 0; press < 3; ++press) {
        Press("ownedSort");
        owned.push_back(label("owned"));
        Press("unownedSort");
        unowned.push_back(label("unowned"));
    }
    const std::string basic = key("ui_unit_filter_basic"), tier = key("ui_unit_filter_grade");
    // Starting at basic, the owned button goes through tier and level and is back at basic.
    // Presses on the other section fall in between, so this also shows that the two sections keep
    // their modes apart.
    EXPECT_THAT(owned, ElementsAre(basic, tier, key("ui_unit_filter_level"), basic));
    EXPECT_THAT(unowned, ElementsAre(basic, tier, basic, tier));

    const auto list = CardUIController::Instance();
    const auto cards = list->GetNode().GetAllInChildren<CardItem>();
    const auto locked =
        std::ranges::count_if(cards, [](const auto& card) { return !UnitCard(card->card_id).ownership.is_unlocked; });
    // With more than four locked cards the quotient in the last check is at least 1, so the
    // padding has to grow beyond its base of 70.
    ASSERT_GT(locked, 4);
    const Ref<Layout> rows = list->GetNode().Find("list")->GetInChildren<Layout>();
    ASSERT_TRUE(rows);
    // Integer division: 40 more for each full four locked cards. 5 to 7 locked cards give 110, 8
    // give 150.
    EXPECT_FLOAT_EQ(rows->Padding().bottom, static_cast<float>(70 + 40 * (locked / 4)));
}

// Every card drawn after a unit's last level adds to the count beside its "MAX": a long-time player's hoard reads short
// within the gauge of its card, in every language.
TEST_F(ArmyScreens, TheCardsHeldBeyondTheLastLevelReadShortWithinTheirGauge) {
    // The first four cards get one hoard each, one for every length: three figures stay as they
    // are, 1234 keeps one decimal, and from 12345 on only whole thousands are left. The entry for
    // card n stands at index n - 1.
    const std::pair<int, const char*> held[] = {
        {999, "MAX (999)"}, {1'234, "MAX (1.2K)"}, {12'345, "MAX (12K)"}, {123'456, "MAX (123K)"}};
    OpenArmy({.stage = 6, .cardLevel = 19, .prepare = [&] {
                  for (int card = 1; card <= std::ssize(held); ++card)
                      CardDataArchive::Instance()->CardDict.at(card).gauge.SetValue(held[card - 1].first);
              }});
    for (int card = 1; card <= std::ssize(held); ++card)
        EXPECT_EQ(Text(fmt::format("CardUIController/card_{}/gauge/count", card)), held[card - 1].second);
    // Count closes the list of languages, so the loop takes in a new one by itself. Comparing the
    // overflowing texts with an empty list, and not just asking whether there are any, makes a
    // failure name them.
    for (int language = 0; language < ToInt(LocalizationManager::LanguageType::Count); ++language) {
        LocalizationManager::Instance()->ChangeLanguage(LocalizationManager::LanguageType{language});
        Wait(0.1);
        EXPECT_EQ(OverflowingTexts(), std::vector<std::string>()) << "in language " << language;
    }
}

// A player who owns every unit scrolls the army list down to its last card: each unit's name fits its card in every
// language, a long one on two lines but none of them broken inside a word.
TEST_F(ArmyScreens, EveryUnitsNameFitsItsCardInEveryLanguage) {
    OpenArmy({.stage = 6});
    for (int language = 0; language < ToInt(LocalizationManager::LanguageType::Count); ++language) {
        LocalizationManager::Instance()->ChangeLanguage(LocalizationManager::LanguageType{language});
        Wait(0.1);
        for (const auto& [id, data] : CardDataArchive::Instance()->CardDict) {
            const Ref<CardItem> card = CardUIController::Instance()->GetCard(id);
            // A card that has data but no item in the list is skipped, since there is no name to
            // measure.
            if (!card) continue;
            const auto name = card->GetNode().Find("name")->Get<Label>();
            EXPECT_FALSE(name->Lines().Overflows())
                << "card " << id << " in language " << language << ": " << name->Text();
        }
    }
}

// A skill's gauges are wide enough for its whole hoard of experience beyond the last level, on the list and in its
// popup, so they write it out.
/// An unlocked skill with the experience for its next level shows its dot when the gold is there or while it has news;
/// a locked one never does, and a tap on it clears its news for the next save.
TEST_F(ArmyScreens, ASkillsDotTellsOfAnAffordableLevelOrOfNewsAndNeverOfALockedSkill) {
    struct Case {
        const char* story;
        bool unlocked, news;
        int gold;
        bool dot;
    };
    // The skill always has the experience for its next level, so only gold, news and ownership
    // decide. The first row shows that experience alone is not enough, the last that news and gold
    // together do nothing for a locked skill.
    const Case cases[] = {{"without gold", true, false, 0, false},
                          {"without gold, with news", true, true, 0, true},
                          {"with the gold", true, false, kRich, true},
                          {"locked, with news and gold", false, true, kRich, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        OpenArmy({.stage = 6, .balances = {{ItemIndex::Gold, c.gold}}, .prepare = [&] {
                      auto& meteor = Meteor();
                      meteor.is_unlocked = c.unlocked;
                      meteor.is_noti = c.news;
                      meteor.level = 0;
                      meteor.exp = SkillConfig::SkillDict.at(Skill::Meteor).GetExp(0);
                  }});
        Press("skillTab");
        const std::string item = fmt::format("{}/skill_1", c.unlocked ? "owned" : "unowned");
        ASSERT_TRUE(IsVisible(item));
        EXPECT_EQ(ShowsDot(*Item(item).node), c.dot);
        EXPECT_EQ(IsVisible(item + "/level"), c.unlocked);
        // Only the unlocked skill with news goes on to the tap. It has no gold, so once the news
        // is cleared nothing else can keep its dot on.
        if (!c.news || !c.unlocked) continue;

        Press(item);
        EXPECT_FALSE(Meteor().is_noti);
        Press("SkillInfoUIController/close");
        EXPECT_FALSE(ShowsDot(*Item(item).node));
        // The cleared mark is only waiting to be saved, so the test asks for the save and
        // restarts. Had the mark not been stored, the news would come back with the loaded record.
        BFNetworkManager::Instance()->SaveData(false);
        WaitForSaves();
        Restart();
        Launch();
        EXPECT_FALSE(Meteor().is_noti);
    }
}

// The hoards have three to six figures, and each has to stand in full both on the list and in the
// popup: 123456 reads MAX (123456). Cards shorten the same number to 123K because their gauges are
// narrower.
TEST_F(ArmyScreens, TheExperienceHeldBeyondASkillsLastLevelIsWrittenInFull) {
    const std::map<Skill, int> held = {
        {Skill::Meteor, 999}, {Skill::Freeze, 1'234}, {Skill::ForTheKing, 12'345}, {Skill::Attack, 123'456}};
    OpenArmy({.stage = 6, .prepare = [&] {
                  for (const auto& [skill, exp] : held) {
                      auto& state = SkillDataArchive::Instance()->SkillDict.at(skill);
                      state.level = SkillConfig::SkillDict.at(skill).skill_max_level;
                      state.exp = exp;
                  }
              }});
    Press("skillTab");
    for (const auto& [skill, exp] : held) {
        EXPECT_EQ(Text(fmt::format("skill_{}/gauge/count", ToInt(skill))), fmt::format("MAX ({})", exp));
        SkillInfoUIController::Instance()->SetOnUI(skill);
        Wait(0.1);
        EXPECT_EQ(Text("SkillInfoUIController/gauge/count"), fmt::format("MAX ({})", exp));
        SkillInfoUIController::Instance()->CloseUI();
    }
    // Opens the skill with the longest number once more, so that the language loop measures the
    // widest case in the popup and on the list.
    SkillInfoUIController::Instance()->SetOnUI(Skill::Attack);
    for (int language = 0; language < ToInt(LocalizationManager::LanguageType::Count); ++language) {
        LocalizationManager::Instance()->ChangeLanguage(LocalizationManager::LanguageType{language});
        Wait(0.1);
        EXPECT_EQ(OverflowingTexts(), std::vector<std::string>()) << "in language " << language;
    }
}

// Beyond six figures the experience reads short, as a card's does, and never more than is held.
TEST_F(ArmyScreens, AHoardOfExperienceLongerThanASkillsGaugeReadsShort) {
    // 999999 is the last number written out. Above it two decimals are kept and the rest is cut,
    // not rounded: 1239999 reads 1.23M, not 1.24M, and the largest int reads 2.14B.
    const std::map<Skill, std::pair<int, const char*>> held = {{Skill::Meteor, {999'999, "MAX (999999)"}},
                                                               {Skill::Freeze, {1'239'999, "MAX (1.23M)"}},
                                                               {Skill::Attack, {2'147'483'647, "MAX (2.14B)"}}};
    OpenArmy({.stage = 6, .prepare = [&] {
                  for (const auto& [skill, hoard] : held) {
                      auto& state = SkillDataArchive::Instance()->SkillDict.at(skill);
                      state.level = SkillConfig::SkillDict.at(skill).skill_max_level;
                      state.exp = hoard.first;
                  }
              }});
    Press("skillTab");
    for (const auto& [skill, hoard] : held) {
        EXPECT_EQ(Text(fmt::format("skill_{}/gauge/count", ToInt(skill))), hoard.second);
        SkillInfoUIController::Instance()->SetOnUI(skill);
        Wait(0.1);
        EXPECT_EQ(Text("SkillInfoUIController/gauge/count"), hoard.second);
        SkillInfoUIController::Instance()->CloseUI();
    }
    for (int language = 0; language < ToInt(LocalizationManager::LanguageType::Count); ++language) {
        LocalizationManager::Instance()->ChangeLanguage(LocalizationManager::LanguageType{language});
        Wait(0.1);
        EXPECT_EQ(OverflowingTexts(), std::vector<std::string>()) << "in language " << language;
    }
}

// Cards, pieces and experience pile up while gold runs short: the count beside what the next level needs reads short
// once it is longer than its gauge holds, a card's three figures and a hero's or skill's six.
TEST_F(ArmyScreens, AHoardBesideWhatTheNextLevelNeedsReadsShortWithinItsGauge) {
    OpenArmy({.stage = 6, .cardLevel = 5, .prepare = [] {
                  CardDataArchive::Instance()->CardDict.at(1).gauge.SetValue(2'147'483'647);
                  CardDataArchive::Instance()->CardDict.at(2).gauge.SetValue(999);
                  Elian().piece = 2'147'483'647;
                  HeroDataArchive::Instance()->HeroDict.at(HeroType::Hero_Whirlwind).piece = 999'999;
                  Meteor().exp = 1'239'999;
              }});
    // Keeps what stands before the slash, so the checks do not depend on the need in the tables.
    // Without a slash the whole text comes back and the comparison fails.
    const auto needs = [](std::string_view path) {
        const std::string text = Text(path);
        return text.substr(0, text.find('/'));
    };
    // The largest int again, but on a card, whose narrower gauge leaves one decimal: 2.1B here,
    // 2.14B on the hero's gauge below.
    EXPECT_EQ(needs("CardUIController/card_1/gauge/count"), "2.1B");
    EXPECT_EQ(needs("CardUIController/card_2/gauge/count"), "999");
    Press("heroTab");
    EXPECT_EQ(needs("hero_1/gauge/count"), "2.14B");
    EXPECT_EQ(needs("hero_2/gauge/count"), "999999");
    Press("skillTab");
    EXPECT_EQ(needs(fmt::format("skill_{}/gauge/count", ToInt(Skill::Meteor))), "1.23M");
    SkillInfoUIController::Instance()->SetOnUI(Skill::Meteor);
    Wait(0.1);
    // The popup sets a space before its slash, and the cut keeps it; on the list there is none.
    EXPECT_EQ(needs("SkillInfoUIController/gauge/count"), "1.23M ");
    // The popup has to go before the loop presses the tabs that lie behind it.
    SkillInfoUIController::Instance()->CloseUI();
    for (const char* tab : {"unitTab", "heroTab", "skillTab"}) {
        Press(tab);
        for (int language = 0; language < ToInt(LocalizationManager::LanguageType::Count); ++language) {
            LocalizationManager::Instance()->ChangeLanguage(LocalizationManager::LanguageType{language});
            Wait(0.1);
            EXPECT_EQ(OverflowingTexts(), std::vector<std::string>()) << tab << " in language " << language;
        }
    }
}

TEST_F(ArmyScreens, EveryAbilityHasItsTextWithAllNumbersFilledIn) {
    OpenArmy({.stage = 6});
    // Each passes on an empty list, so emptiness is ruled out first. The pattern finds marks of
    // unfilled text and a zero standing alone: it catches 0% or +0, but lets 10% and 0.5 through.
    const auto isFinished = AllOf(Not(IsEmpty()), Each(Not(ContainsRegex("[*@#?]|<s>|(^|[ +-])0($|[ %])"))));
    for (const int cardId : NewCardConfig::CardDict.Keys()) {
        UnitInfo::Instance()->SetOnUI(cardId, false, UnitInfo::Tab::Card);
        EXPECT_THAT(AbilityTexts(*UnitInfo::Instance()), isFinished) << cardId;
        UnitInfo::Instance()->ClickTab(UnitInfo::Tab::Preview);
        EXPECT_FALSE(Shows("???")) << cardId;
    }
    for (const auto skill : SkillConfig::SkillDict.Keys()) {
        SkillInfoUIController::Instance()->SetOnUI(skill);
        EXPECT_THAT(AbilityTexts(*SkillInfoUIController::Instance()), isFinished);
    }
    const auto heroes = HeroInfoUIController_New::Instance();
    for (const auto hero : HeroConfig::HeroDict.Keys()) {
        heroes->SetOnUI(hero);
        EXPECT_THAT(AbilityTexts(*heroes), AllOf(isFinished, SizeIs(11)));
    }
    // The screen still shows the last hero of the loop, and his seventh ability is read here. A
    // no-break space must join the figure to its unit so that a line break cannot part them.
    EXPECT_THAT(AbilityTexts(*heroes)[6], HasSubstr(" 0.5\u00A0s"));

    // Shortens the Knight's ability table in place to show that the screen has as many rows as the
    // table and leaves none over from before. It comes last because the checks above need the full
    // table.
    HeroTraitConfig::TraitDict.at(HeroType::Hero_Knight).resize(4);
    heroes->SetOnUI(HeroType::Hero_Knight);
    EXPECT_THAT(AbilityTexts(*heroes), SizeIs(4));
}

// A German player who switches the language over an open screen reads its figures in German marks at once: "+0,1"
// where the English screen read "+0.1", as the same screen opened afresh in German reads them.
TEST_F(ArmyScreens, TheFiguresOfAnOpenScreenTakeTheMarksOfALanguageChosenOverIt) {
    OpenArmy({.stage = 6, .balances = {{ItemIndex::Gold, 12'345'678}}});
    const auto texts = [](const PanelController& screen) {
        std::vector<std::string> shown;
        for (const auto& label : screen.GetNode().GetAllInChildren<Label>()) shown.push_back(label->Text());
        return shown;
    };
    // Each entry opens its screen and returns it, so the loop can open it twice: once in English
    // and again after the switch, for comparison.
    const std::pair<const char*, std::function<PanelController&()>> screens[] = {
        {"hero",
         []() -> PanelController& {
             HeroInfoUIController_New::Instance()->SetOnUI(HeroType::Hero_Knight);
             return *HeroInfoUIController_New::Instance();
         }},
        {"skill",
         []() -> PanelController& {
             SkillInfoUIController::Instance()->SetOnUI(Skill::Meteor);
             return *SkillInfoUIController::Instance();
         }},
        {"unit",
         []() -> PanelController& {
             UnitInfo::Instance()->SetOnUI(kSamurai, false, UnitInfo::Tab::Card);
             return *UnitInfo::Instance();
         }},
    };
    const auto language = [](LocalizationManager::LanguageType shown) {
        LocalizationManager::Instance()->ChangeLanguage(shown);
    };
    // The order matters: English has to be set before the screen opens, and its texts are read
    // both before and after the switch without reopening. Only then is the screen opened afresh,
    // and the two German readings must agree line by line.
    for (const auto& [name, open] : screens) {
        language(LocalizationManager::LanguageType::English);
        const PanelController& screen = open();
        const std::vector<std::string> english = texts(screen);
        language(LocalizationManager::LanguageType::German);
        const std::vector<std::string> switched = texts(screen);
        EXPECT_THAT(switched, Contains(ContainsRegex("[0-9],[0-9]"))) << name;
        // Looks for a point followed by exactly one digit, as in 0.1, which would be an English
        // decimal left behind. A German thousands mark such as 12.345 does not match, since more
        // digits follow.
        EXPECT_THAT(switched, Each(Not(ContainsRegex("[0-9]\\.[0-9]($|[^0-9])")))) << name;
        EXPECT_EQ(switched, texts(open())) << name;
        EXPECT_NE(switched, english) << name;
    }
    EXPECT_EQ(Text("TopUIController/gold/value"), "12,3M");
}

// Gathers the figures of all skills first and then judges them together, because not every skill
// needs to have a whole number among its figures.
TEST_F(ArmyScreens, SkillStatsShowEachFigureWithOneDecimal) {
    OpenArmy({.stage = 6});
    const auto screen = SkillInfoUIController::Instance();
    std::vector<std::string> texts;
    for (const auto skill : SkillConfig::SkillDict.Keys()) {
        screen->SetOnUI(skill);
        for (const auto& row : screen->GetNode().GetAllInChildren<StatRow>()) {
            for (const auto& label : row->GetNode().GetAllInChildren<Label>()) texts.push_back(label->Text());
        }
    }
    // At least one figure must end in .0, which proves that whole values keep their decimal. The
    // next two patterns rule out the rest: a bare 12 fails the second and 12.05 the third, while
    // 12.0 passes both.
    EXPECT_THAT(texts, Contains(ContainsRegex("[0-9]\\.0($|[^0-9])")));
    EXPECT_THAT(texts, Each(Not(ContainsRegex("(^|[^0-9.])[0-9]+($|[^0-9.])"))));
    EXPECT_THAT(texts, Each(Not(ContainsRegex("[0-9]\\.[0-9][0-9]"))));
}

// Watches the day's two ads, checks that the button then goes away, and moves the clock to the
// next day.
TEST_F(ArmyScreens, TwoAdsADayGiveHeroPieces) {
    OpenArmy({.stage = 6});
    Press("heroTab");
    Press("freePieces");
    // The text before each ad tells how many are left. The three seconds after the reward panel
    // let it finish, so that the next round finds the ad button free again.
    for (const char* left : {"2/2", "1/2"}) {
        EXPECT_THAT(Text("FreeShardUIController/remaining"), EndsWith(left));
        TapWhenReady("FreeShardUIController/ad");
        FinishAd();
        WaitForPanel("InstantRewardUIController");
        Wait(3);
    }
    EXPECT_FALSE(IsTappable("FreeShardUIController/ad"));
    EXPECT_THAT(Text("FreeShardUIController/remaining"), EndsWith("0/2"));
    EXPECT_FALSE(IsVisible("freePieces"));
    // The pieces may fall to any hero, so only their sum is certain: two ads give 10 in all.
    int pieces = 0;
    for (const auto& [type, hero] : HeroDataArchive::Instance()->HeroDict) pieces += hero.piece;
    EXPECT_EQ(pieces, 10);

    // The next day, UTC, brings both back.
    Skip((calendar::Now().Date().AddDays(1) - calendar::Now()).TotalSeconds() + 1);
    // The skip lands one second after midnight UTC; at 18:00:00 it would be 21601 seconds. The
    // wait gives the open panel time to notice the new day without being reopened.
    Wait(1);
    EXPECT_TRUE(IsTappable("FreeShardUIController/ad"));
    EXPECT_THAT(Text("FreeShardUIController/remaining"), EndsWith("2/2"));
}

// The hero list shows a player's five gems in their order, each tap explaining that gem with its balance.
TEST_F(ArmyScreens, TheHeroListShowsEachGemAndExplainsItAtATap) {
    using enum ItemIndex;
    // Each gem gets a balance of its own, so a wrong order or a bubble that explains the
    // neighbour's gem shows at once.
    const std::pair<ItemIndex, int> gems[] = {
        {Gem_Red, 11}, {Gem_Yellow, 12}, {Gem_Green, 13}, {Gem_Blue, 14}, {Gem_Purple, 15}};
    OpenArmy({.stage = 6});
    // Gems held at the start are exchanged for what replaced them; these came since.
    for (const auto& [gem, held] : gems) WalletDataArchive::Of(gem).Add(held, "test");
    Press("heroTab");
    for (int index = 0; const auto& [gem, held] : gems) {
        SCOPED_TRACE(EnumName(gem));
        // The first node is plain gem, the later ones are gem#2 to gem#5. The index is raised
        // after it is tested, so the second round tests 1 and writes 2.
        const std::string nth = index++ ? fmt::format("#{}", index) : "";
        EXPECT_EQ(Text("gem/value" + nth), ToText(held));
        TapWhenReady("gem" + nth);
        Wait(0.3);
        EXPECT_THAT(Text("bubble/held"), EndsWith(ToText(held)));
    }
}

// A player who holds as many pieces of one hero as the record can watches no ad for random pieces, which could all be
// that hero's: the day's ads stay, and no no-ads ticket goes in their place.
TEST_F(ArmyScreens, NoAdPlaysForHeroPiecesThatThePlayerMightNotHold) {
    OpenArmy({.stage = 6, .balances = {{ItemIndex::Noads_Ticket, 3}}, .prepare = [] {
                  // One hero at the limit is enough, because the ad's pieces might all be his. The
                  // tickets are there so that the check at the end can tell whether one was spent
                  // instead.
                  const auto hero = HeroConfig::HeroDict.Keys().front();
                  HeroDataArchive::Instance()->HeroDict.at(hero).piece = INT_MAX;
              }});
    Press("heroTab");
    Press("freePieces");
    const int adsWatched = PlayerDataArchive::Instance()->GetHeroGemAdsCount;
    TapWhenReady("FreeShardUIController/ad");
    Wait(0.6);
    EXPECT_TRUE(Shows("You already hold as much of this as you can."));
    EXPECT_FALSE(IsOpen("HouseAdSheet"));
    // The saves and three more seconds give a late reward time to appear, so the checks below do
    // not pass merely by being early.
    WaitForSaves();
    Wait(3);
    EXPECT_FALSE(IsOpen("InstantRewardUIController"));
    EXPECT_EQ(PlayerDataArchive::Instance()->GetHeroGemAdsCount, adsWatched);
    EXPECT_EQ(WalletDataArchive::Of(ItemIndex::Noads_Ticket).Value(), 3);
}

/// More pieces lead to the boss lair while it can be entered, and else to the dungeon tickets in the shop: a lair
/// without a free ticket or not yet open has nothing to give.
TEST_F(ArmyScreens, MorePiecesLeadToTheBossLairWhileItHoldsAFreeOrAnAdTicket) {
    struct Case {
        int stage, tickets, adTickets;
        const char* opens;
    };
    // After stage 1-12 a ticket of either kind is enough to lead to the lair, and with none the
    // shop opens. In the last row both kinds are there but the lair is not yet open after 1-9, so
    // the shop opens all the same.
    for (const Case& row : {Case{12, 1, 0, "DungeonTabUIController"},
                            {12, 0, 2, "DungeonTabUIController"},
                            {12, 0, 0, "ShopUIController"},
                            {9, 2, 2, "ShopUIController"}}) {
        SCOPED_TRACE(
            fmt::format("after 1-{} with {} tickets and {} ad tickets", row.stage, row.tickets, row.adTickets));
        OpenArmy({.stage = row.stage});
        auto& lair = DungeonDataArchive::Of(Enums::Dungeon::Boss);
        lair.free_ticket = row.tickets;
        lair.ads_ticket = row.adTickets;
        Press("heroTab");
        Press("morePieces");
        EXPECT_TRUE(IsOpen(row.opens));
    }
}

// Gives the Knight exactly the cards he still lacks, so that one level-up uses them up and the
// button goes away. Master cards then bring the button back, but it leads to their confirmation
// popup and does not level at once.
TEST_F(ArmyScreens, TheEarlierUnitScreenLevelsACardAndCountsMasterCards) {
    OpenArmy({.stage = 6, .balances = {{ItemIndex::Gold, kRich}}, .prepare = [] {
                  CardDataArchive::Instance()->AddCard(kKnight,
                                                       UnitCard(kKnight).NeededExp() - UnitCard(kKnight).Gauge());
              }});
    OpenScreen("UnitInfoUIController");
    Press("upgrade");
    EXPECT_EQ(UnitCard(kKnight).Level(), 1);
    EXPECT_FALSE(IsVisible("upgrade"));

    WalletDataArchive::Of(ItemIndex::Normal_Master_Card).Add(UnitCard(kKnight).NeededExp(), "test");
    // The wallet was changed while the screen was open, so the screen has to be refreshed before
    // its button can be looked for.
    UnitInfoUIController::Instance()->RefreshUI();
    Press("upgrade");
    EXPECT_TRUE(IsOpen("UseMasterCardUIController"));
}

// The gold is cut down to the price of one level, while 100 master cards would leave enough to pay
// for more. A second press that got through would show in the cards, the level or the gold.
TEST_F(ArmyScreens, MasterCardsLevelACardOnceForTwoPressesInOneFrame) {
    OpenArmy({.stage = 6, .balances = {{ItemIndex::Gold, kRich}}});
    // Gold for one level and no more.
    WalletDataArchive::Of(ItemIndex::Gold).Add(UnitCard(kKnight).UpgradeCost() - kRich, "test");
    WalletDataArchive::Of(ItemIndex::Normal_Master_Card).Add(100, "test");
    OpenScreen("UnitInfoUIController");
    // Counted before the level-up, since both figures change with it. This is how many master
    // cards may go.
    const int missing = UnitCard(kKnight).NeededExp() - UnitCard(kKnight).Gauge();
    Press("upgrade");
    ASSERT_TRUE(IsOpen("UseMasterCardUIController"));
    const auto confirm = ScreenReader::Item("UseMasterCardUIController/upgrade").node->Get<Button>();
    // Both clicks are called directly, with no frame in between, so the popup has no chance to
    // close or to disable its button on a later frame. The second must find the first already
    // under way.
    confirm->OnClick();
    confirm->OnClick();
    WaitForSaves();
    Wait(1);
    EXPECT_EQ(Balance(ItemIndex::Normal_Master_Card), 100 - missing);

    Restart();
    Launch();
    EXPECT_EQ(UnitCard(kKnight).Level(), 1);
    EXPECT_EQ(Balance(ItemIndex::Gold), 0);
}

TEST_F(ArmyScreens, ASummonInfoShowsTheFiguresOfOneSummonAndAStarForEachChoiceOfItsUnit) {
    using Choice = NewChoiceConfig_AB::ChoiceAll;
    using Enums::ChoiceTier;
    using Enums::NewChoiceType;
    StartAt({.stage = 6});
    StartBare(Normal(1, 3));
    // Two figures per summon, so that the extra one from the choice makes three. That is a layout
    // which neither the plain unit nor the choice alone would give.
    UnitConfig::UnitDict.at(kKnight).spawn_num = 2;
    const auto addChoice = [](int id, NewChoiceType type, ChoiceTier tier, Enums::StatType stat) {
        NewChoiceConfig_AB::ChoiceAllDict.Set(id, Choice{.choice_id = id,
                                                         .composition = NewChoiceConfig_AB::kUnitChoice,
                                                         .choice_type = type,
                                                         .require_unit_id = kKnight,
                                                         .choice_tier = tier,
                                                         .factor_1 = {stat, 1}});
        // A taken choice is recorded twice, by its count in the dictionary and by its place in the
        // list, so the helper fills both as well as the config entry.
        ChoiceManager_AB::Instance()->ChoiceDict.Set(id, 1);
        ChoiceManager_AB::Instance()->ChoiceList.push_back(id);
    };
    addChoice(90001, NewChoiceType::Unit_Product_Count_Up, ChoiceTier::Normal, Enums::StatType::ProductCount);
    addChoice(90002, NewChoiceType::Choice_Unlock, ChoiceTier::Epic, Enums::StatType::Atk);
    addChoice(90003, NewChoiceType::Hp_Up, ChoiceTier::Epic, Enums::StatType::Hp);

    Ref<UnitSummonInfo> slot;
    scene::BuildApart([&] { slot = UnitSummonInfo::Build(*UnitInfo::Instance()->GetNode().Parent()); });
    slot->SetUnit(Enums::UnitType::Knight);
    std::string layouts, stars;
    // A std::function, because the search calls itself and a lambda held by auto cannot name
    // itself. Each child of a units node becomes one character, # if it is switched on, so the
    // text shows which layout is on and that it is the only one.
    const std::function<void(const Node&)> findLayouts = [&](const Node& node) {
        if (node.name == "units") {
            for (int k = 0; k < node.ChildCount(); ++k) layouts += node.Child(k).IsActiveSelf() ? '#' : '.';
        }
        for (int k = 0; k < node.ChildCount(); ++k) findLayouts(node.Child(k));
    };
    findLayouts(slot->GetNode());
    for (const auto& star : slot->GetNode().GetAllInChildren<Image>()) {
        if (star->GetNode().name == "star") stars += star->color == Color::White() ? 'w' : 'p';
    }
    // The third of six layouts is on, the one for three figures. Of the three choices the normal
    // one gives a white star, the unlock none and the epic one a purple star.
    EXPECT_EQ(layouts, "..#...") << "two figures and one more by the choice";
    EXPECT_EQ(stars, "wp") << "a white star, none for the unlock, and a purple one for the epic choice";
}

// Outside a battle the cooldown stands still at 0. In battle nobody may appear 0.2 seconds before
// it ends, and 0.3 seconds after its end a unit must be there, with the count begun anew and still
// below half a second.
TEST_F(ArmyScreens, ASummonInfoSummonsWhenItsCooldownEndsAndOnlyInBattle) {
    StartAt({.stage = 6});
    Ref<UnitSummonInfo> slot;
    scene::BuildApart([&] { slot = UnitSummonInfo::Build(*UnitInfo::Instance()->GetNode().Parent()); });
    slot->SetUnit(Enums::UnitType::Knight);
    Wait(1);
    EXPECT_EQ(slot->CurrentCoolTime(), 0);

    StartBare(Normal(1, 3));
    slot->SetAutoSummonMode();
    Wait(slot->MaxCoolTime() - 0.2);
    EXPECT_THAT(Roster().Side(false), IsEmpty());
    Wait(0.5);
    EXPECT_THAT(Roster().Side(false), Not(IsEmpty()));
    EXPECT_LT(slot->CurrentCoolTime(), 0.5);

    // A kind that the unit table lacks leaves the slot empty, and an empty slot does not count down.
    slot->SetUnit(static_cast<Enums::UnitType>(999));
    EXPECT_EQ(slot->UnitType(), Enums::UnitType::None);
    slot->SetAutoSummonMode();
    Wait(1);
    EXPECT_EQ(slot->CurrentCoolTime(), 0);
}

/// On the shortest screen, where the promotion's figures and their stars stand nearest to its button.
class ArmyScreensOnAShortPhone : public BattleTest {
protected:
    // Overrides only the size of the screen; everything else comes from the same base fixture as
    // the other tests.
    ArmyScreensOnAShortPhone() : BattleTest({.width = 540, .height = 960}) {}

    /// The rectangles of what is shown under the screen's node with these pictures.
    static std::vector<Rect> Shown(const Node& screen, std::initializer_list<const char*> sprites) {
        std::vector<Rect> rects;
        // Images are recognised by their sprite and not by node name, so the same helper serves
        // both unit screens whatever their nodes are called. Several sprites may be asked for, and
        // the rectangles are in world space, hence comparable with each other.
        for (const Ref<Image> image : screen.GetAllInChildren<Image>()) {
            for (const char* sprite : sprites)
                if (image->sprite == Sprite(sprite)) rects.push_back(image->GetNode().WorldRect());
        }
        return rects;
    }
};

// The bubble that tells a card's level too low for its next promotion stands clear of the stars beneath it, on both
// unit screens and in every language.
TEST_F(ArmyScreensOnAShortPhone, TheLevelTooLowForAPromotionIsToldClearOfTheStars) {
    // The node is a function because it is asked for again in every round, after the screen has
    // been opened. A null tab means that the opener already leads to the promotion.
    struct Case {
        const char* opener;
        const char* tab;
        std::function<Node&()> node;
    };
    const Case screens[] = {{"UnitInfoUIController_New:promotion", nullptr,
                             []() -> Node& { return UnitInfoUIController_New::Instance()->GetNode(); }},
                            {"UnitInfoUIController", "promotionTab",
                             []() -> Node& { return UnitInfoUIController::Instance()->GetNode(); }}};
    // The bot's knight of chapter 5, a level short of his next promotion whatever his road gave him.
    StartAt({.chapter = 5, .stage = 5, .likeTheBot = true, .prepare = [] {
                 const UnitCard knight(kKnight);
                 // One level below what the next promotion asks, read from the card itself, so the
                 // bubble must appear. The assertion after the start makes sure that the level is
                 // still too low once the game runs.
                 knight.state.level.SetValue(knight.NextPromotion()->need_level - 1);
             }});
    ASSERT_LT(UnitCard(kKnight).Level(), UnitCard(kKnight).NextPromotion()->need_level);
    for (int language = 0; language < ToInt(LocalizationManager::LanguageType::Count); ++language) {
        LocalizationManager::Instance()->ChangeLanguage(LocalizationManager::LanguageType{language});
        for (const Case& screen : screens) {
            SCOPED_TRACE(fmt::format("{} in language {}", screen.opener, language));
            OpenScreen(screen.opener);
            if (screen.tab) TapWhenReady(screen.tab);
            Wait(0.4);
            const std::vector<Rect> bubbles = Shown(screen.node(), {"kit/bubble"});
            // Exactly one bubble has to be found before its rectangle is used; without it the
            // overlap check would have nothing to measure. Full and empty stars are both compared
            // with it, since either may stand below.
            ASSERT_EQ(bubbles.size(), 1u);
            for (const Rect& star : Shown(screen.node(), {"kit/star", "kit/star_empty"}))
                EXPECT_FALSE(star.Overlaps(bubbles[0]));
        }
    }
}

}  // namespace
}  // namespace bf
