/*
 * Gives the game's features one set of tuning values, unlock conditions and helper functions. The
 * constants are inline, so the sources that include them share a single definition. OpenUI and
 * OpenUIChanged are mutable state for the whole program: OpenPopup and ClosePopup update the list
 * and then raise the event, which a direct write to the list would not do.
 */
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "core/Stage.h"
#include "engine/time/Routine.h"
#include "support/event/Event.h"
#include "support/math/Color.h"
#include "support/record/Record.h"
#include "support/time/TimeSpan.h"

namespace bf {
// Declarations are enough here, because SkeletonData appears only behind pointers and Sprite only
// as the return type of a declared function. A source that calls GetTraitIcon needs the full
// Sprite type.
struct SkeletonData;
class Sprite;
}  // namespace bf

/// The game-wide tuning values, the stages that unlock each feature, and the small mappings between ids, text keys and
/// products that several features must agree on.
namespace bf::BFR::Constants {

// Energy
inline constexpr int energy_per_stage_enter = 3;
inline constexpr int AutoEnergyMax = 30;
inline constexpr int GiftEnergyMax = 999;
// At this rate 30 points take 36000 seconds, or ten hours.
inline constexpr int EnergyRefillTime = 1200;  // seconds per point
inline constexpr int Energy_Dia_Cost = 10;

// Battle
inline constexpr int StageCount = 20;
inline constexpr int MinDeckUnitCount = 3;
// Must not fall below MinDeckUnitCount, or no deck size could satisfy both limits.
inline constexpr int MaxSelectedUnitCount = 6;
inline constexpr int MaxSelectedSkillCount = 3;
inline constexpr int ChoiceCategoryMax = 4;
inline constexpr int MaxChoiceAdsRerollCount = 3;
inline constexpr int MaxChoiceAdsGetAllCount = 2;
inline constexpr float skillCoolTime = 8.0f;  // seconds
// Despite the name this is a fraction of 1, not a percentage, as is SecondBossPercent.
inline constexpr float FirstBossPercent = 0.66f;
inline constexpr float SecondBossPercent = 0.33f;
inline constexpr int MaxMeatCount = 200;
inline constexpr int AdsBonusMeat = 20;
inline constexpr int MaxAdsBonusCount = 3;
inline constexpr int Tutorial_Clear_Reward = 1000;

// Dungeons and patrol
inline constexpr int Dungeon_Free_Ticket = 2;
inline constexpr int Dungeon_Ads_Ticket = 2;
inline constexpr int RaidDungeonEnterCost = 5000;
inline constexpr int AutoSweepMaxCount = 2;

// Draws
inline constexpr int summon_1_cost = 100;
// Ten times summon_1_cost, and summon_100_cost is a hundred times it, so a draw costs 100 in each
// size. A change to one price breaks that proportion unless the others follow.
inline constexpr int summon_10_cost = 1000;
inline constexpr int summon_100_cost = 10000;
inline constexpr int summon_ads_get_card_count = 10;
inline constexpr int MaxCardAdsCount = 2;
// Ten minutes.
inline constexpr int CardAdsCoolTime = 600;  // seconds
inline constexpr int Bonus_Card_Max_Count = 10;
inline constexpr int MaxHeroGemAdsCount = 2;
inline constexpr int HeroGemCoolTime = 0;
inline constexpr int RandomHeroGemCount = 10;
// The weights add up to 11. In a proportional draw the first three entries get 3/11 each and the
// last two 1/11 each.
inline constexpr std::array RandomHeroGemWeight{3, 3, 3, 1, 1};
inline constexpr int AdsRandomHeroPieceCount = 5;
inline constexpr int GrandRouletteDiamondCost = 50;

// Traits
inline constexpr int TraitResetCost = 5000;
inline constexpr int Trait_Version = 3;
// Equal to Trait_Version but not derived from it, so raising one leaves the other at its value.
inline constexpr int TraitRenewalVersion = 3;
inline constexpr int NewTraitVersion = 1;
inline constexpr int HighTraitPoint_ExchangeRatio = 5;
inline constexpr int Stone_ExchangeRatio = 2;
inline constexpr int TraitEarnMeatUnitDeath = 20;

// Shop
inline constexpr int DailyShopSlotCount = 6;
inline constexpr int DailyShop_AdsTicketCount = 3;
inline constexpr int DailyShop_GoldTicketCount = 3;
inline constexpr int DailyShop_RerollCost = 1000;
inline constexpr int Gold_1_Cost = 80;
// The costs double from Gold_1_Cost to Gold_4_Cost, 80 to 640, and Gold_5_Cost is three times the
// fourth.
inline constexpr int Gold_2_Cost = 160;
inline constexpr int Gold_3_Cost = 320;
inline constexpr int Gold_4_Cost = 640;
inline constexpr int Gold_5_Cost = 1920;
inline constexpr int VIP_Stage_Reward_Multiple = 2;
inline constexpr int VIP_Dungeon_Enter = 1;
inline constexpr int VIP_Free_Energy = 50;
inline constexpr int Reward_No_Ads_5D_Gold_Key = 1;

// Durations
inline constexpr auto NoAds_Days = TimeSpan::FromDays(30);
// A TimeSpan carries its unit with it, unlike the cool times above, which are bare numbers of
// seconds.
inline constexpr auto SpeedUp_Days = TimeSpan::FromDays(30);
inline constexpr auto VIP_Days = TimeSpan::FromDays(30);
inline constexpr auto Reward_No_Ads_Days = TimeSpan::FromDays(5);
inline constexpr auto AutoOfflineMaxTime = TimeSpan::FromHours(8);
inline constexpr auto AutoSweepMaxTime = TimeSpan::FromHours(4);

/// A wait that any number of routines can share: `co_await OneSecond;`.
struct SharedWait {
    float seconds;
    // Selects WaitRealSeconds in place of WaitSeconds.
    bool realTime;

    // Each co_await builds a new Wait from the two fields and leaves the constant unchanged, which
    // is why one constant can serve several routines at the same time.
    Wait operator co_await() const { return realTime ? WaitRealSeconds(seconds) : WaitSeconds(seconds); }
};
inline constexpr SharedWait HalfSeconds{0.5f, false};
inline constexpr SharedWait OneSecond{1, false};
inline constexpr SharedWait OneSecondRealTime{1, true};

// The versions at which products and records changed
inline constexpr char version_1_12_0[] = "1.12.0";
// GetVersion turns this into 1000 + 1200 + 1 = 2201, between 2200 for 1.12.0 and 2300 for 1.13.0.
inline constexpr char version_1_12_1[] = "1.12.1";
inline constexpr char version_1_13_0[] = "1.13.0";
inline constexpr char version_1_14_0[] = "1.14.0";

/// Set by the remote purchase switches.
inline bool interstitial_sale_control = false;

// The battlefield's layers and tags
inline const std::map<Enums::LayerType, int> LayerDict{
    {Enums::LayerType::Damage, 100}, {Enums::LayerType::Gauge, 80}, {Enums::LayerType::Object, 40}};
inline constexpr char Layer_Hero[] = "Hero";
inline constexpr char Layer_Enemy[] = "Enemy";
inline constexpr char Layer_Neutral[] = "Neutral";
inline constexpr char Tag_Unit[] = "UNIT";
inline constexpr char Tag_Missile[] = "MISSILE";

// Stages with rules of their own
inline constexpr Stage FirstStage{Enums::StageDifficulty::Normal, 1, 1};
inline constexpr Stage SecondStage{Enums::StageDifficulty::Normal, 1, 2};
inline constexpr Stage ThirdStage{Enums::StageDifficulty::Normal, 1, 3};
// The same stage as ThirdStage, but written out separately: moving one does not move the other.
// The same holds for UnlockHeroChoiceStage with SecondStage and UnlockSixUnitStage with
// FirstStage.
inline constexpr Stage UnlockSkillStage{Enums::StageDifficulty::Normal, 1, 3};
inline constexpr Stage UnlockCurrencyGuideStage{Enums::StageDifficulty::Normal, 1, 5};
inline constexpr Stage UnlockHeroChoiceStage{Enums::StageDifficulty::Normal, 1, 2};
inline constexpr Stage UnlockSixUnitStage{Enums::StageDifficulty::Normal, 1, 1};

// What unlocks each feature; tested with StageDataArchive::IsSameStageState
inline constexpr auto UnlockRareChoiceStage = StageState::Cleared(1, 2);
// The state counts as well as the stage. This one and UnlockTop_EnergyStage both name 1, 1, but
// one asks for Cleared and the other for Played.
inline constexpr auto UnlockShopStage = StageState::Cleared(1, 1);
inline constexpr auto UnlockUnitStage = StageState::Played(1, 2);
inline constexpr auto UnlockTraitStage = StageState::Played(1, 3);
inline constexpr auto UnlockDungeonStage = StageState::Played(1, 5);
// The same condition as UnlockShopStage, so the shop has an open tab from the start. If this were
// later than the shop's own condition, the shop could open with none of its three tabs unlocked.
inline constexpr auto UnlockShop_NormalTabStage = StageState::Cleared(1, 1);
inline constexpr auto UnlockShop_PackageTabStage = StageState::Played(1, 3);
inline constexpr auto UnlockShop_PremiumTabStage = StageState::Played(1, 4);
inline constexpr auto UnlockShopNormal_DropBoxStage = StageState::Cleared(1, 1);
// Later than the normal tab that its name places it in; a condition earlier than the tab's would
// have no visible effect until the tab opens.
inline constexpr auto UnlockShopNormal_DropBoxPremiumStage = StageState::Played(1, 3);
inline constexpr auto UnlockShopNormal_DropBoxAdsStage = StageState::Played(1, 3);
inline constexpr auto UnlockShopNormal_AdsTicketStage = StageState::Played(1, 3);
inline constexpr auto UnlockShopNormal_DailyShopStage = StageState::Played(1, 4);
inline constexpr auto UnlockShopNormal_GoldStage = StageState::Played(1, 3);
inline constexpr auto UnlockShopNormal_DiamondStage = StageState::Played(1, 3);
// Matches UnlockUnitStage, so this part is available together with the unit feature, while the
// hero part waits for 1, 3.
inline constexpr auto UnlockUnit_WarriorStage = StageState::Played(1, 2);
inline constexpr auto UnlockUnit_HeroStage = StageState::Played(1, 3);
inline constexpr auto UnlockUnit_SkillStage = StageState::Cleared(1, 2);
inline constexpr auto UnlockTop_EnergyStage = StageState::Played(1, 1);
inline constexpr auto UnlockTop_AdsTicketStage = StageState::Played(1, 3);
inline constexpr auto UnlockTop_DiamondStage = StageState::Played(1, 3);
inline constexpr auto UnlockBattleTop_PauseStage = StageState::Cleared(1, 1);
inline constexpr auto UnlockDoubleRewardStage = StageState::Played(1, 3);
// Shares Cleared(1, 2) with UnlockRareChoiceStage and UnlockChoiceRerollStage. They are separate
// values, so keeping them together takes an edit to each.
inline constexpr auto UnlockChoiceGetAllStage = StageState::Cleared(1, 2);
inline constexpr auto UnlockChoiceRerollStage = StageState::Cleared(1, 2);
inline constexpr auto UnlockSpeedUpStage = StageState::Cleared(1, 2);
inline constexpr auto UnlockIngameChampionStage = StageState::Cleared(1, 2);
// Has the same condition as UnlockUnit_HeroStage; changing only one would separate the two
// unlocks.
inline constexpr auto UnlockHeroUIStage = StageState::Played(1, 3);
inline constexpr auto UnlockDeployStage = StageState::Cleared(1, 1);
inline constexpr auto UnlockChallengeStage = StageState::Played(1, 4);
inline constexpr auto UnlockPatrolStage = StageState::Played(1, 6);
inline constexpr auto UnlockPVEStage = StageState::Played(1, 15);
inline constexpr auto UnlockEnergyPackageStage = StageState::Played(1, 3);
inline constexpr auto UnlockAdsProductStage = StageState::Played(1, 4);
inline constexpr auto UnlockSeasonPassStage = StageState::Played(1, 4);
inline constexpr auto UnlockChapterPassStage = StageState::Played(1, 7);
inline constexpr auto UnlockHeroPackageStage = StageState::Played(1, 5);
inline constexpr auto UnlockDay3PackageStage = StageState::Played(1, 5);
// Three stages after UnlockDay3PackageStage, so the package is unlocked before its automatic popup
// is.
inline constexpr auto UnlockDay3PackageAutoPopupStage = StageState::Played(1, 8);
inline constexpr auto UnlockDungeonTicketPackageStage = StageState::Played(1, 7);
inline constexpr auto UnlockUnitPromotionPackageStage = StageState::Played(1, 15);
inline constexpr auto UnlockSamuraiPackageStage = StageState::Played(1, 3);
inline constexpr auto UnlockDestroyerPackageStage = StageState::Played(1, 15);
// The only condition in this list whose first number is 2.
inline constexpr auto UnlockDragonPackageStage = StageState::Played(2, 3);
// Equal to UnlockDungeonStage, so one dungeon is open as soon as the feature is; the conqueror and
// boss dungeons follow at 1, 7 and 1, 10. Moving this one later would leave the feature unlocked
// with no dungeon from these three.
inline constexpr auto UnlockGoldDungeonStage = StageState::Played(1, 5);
inline constexpr auto UnlockConquerorDungeonStage = StageState::Played(1, 7);
inline constexpr auto UnlockBossDungeonStage = StageState::Played(1, 10);
inline constexpr auto UnlockRoulleteStage = StageState::Cleared(1, 7);
inline constexpr auto UnlockCollectionStage = StageState::Cleared(1, 8);

/// The kinds of the open panels: one entry for each popup, and one for all tab screens together.
inline std::vector<Enums::PopupType> OpenUI;
// Raised after the list was changed, so a handler that reads OpenUI sees the new state. It has no
// arguments, and ClosePopup raises it even when the type was not listed.
inline Event<> OpenUIChanged;
void OpenPopup(Enums::PopupType type);
// Each opening that added an entry needs its own call, or the type stays in OpenUI.
void ClosePopup(Enums::PopupType type);

/// The current state of one key of the player's cloud record; nothing for an unknown key.
std::optional<Json> GetDBResponseData(const std::string& key);

// Text keys
std::string GetUnitNameKey(Enums::UnitType unitType);
// Id 0 gives the key for all units. Any other id goes into the key without a lookup, so an unknown
// id still yields a key; the overload for a kind first finds its player id in the unit table.
std::string GetUnitNameKey(int unit_id);
std::string GetHeroNameKey(Enums::HeroType heroType);
std::string GetSkillNameKey(Enums::Skill skill);
std::string GetSKillInfoKey(Enums::Skill skill);
std::string GetAlbumBookName(int bookId);
std::string GetCollectionName(int bookId, int collectionId);
/// Empty below 1.
std::string GetRomanNum(int num);

// Art
std::string GetIdleUIAnimName(const SkeletonData* skeleton);
// Tries several clip names before it falls back to "attack"; a null skeleton is allowed.
std::string GetAttackUIAnimName(const SkeletonData* skeleton);
// Level 0 gives "A", level 1 gives "B" and any other value gives "C".
std::string GetPromotionSkinName(int level);
Sprite GetTraitIcon(Enums::TraitGrade traitGrade, Enums::Trait traitType, Enums::Skill skillType,
                    Enums::UnitType unitType, int level);
/// "#FF8000" or "FF8000"; white for anything else.
Color HexToColor(std::string_view hex);
/// "FF8000", without alpha.
std::string ColorToHex(Color color);

/// "a.b.c" as a x 1000 + b x 100 + c, the form that player records store; 0 for the empty text.
int GetVersion(std::string_view version);
constexpr bool IsSameStage(const Stage& stage1, const Stage& stage2) { return stage1 == stage2; }

// Parses the text before writing it again, so it needs valid JSON; each nesting level is indented
// by four spaces.
std::string IndentJson(std::string_view json);
/// A record as indented JSON.
template <class T>
std::string ToJson(const T& object) {
    // The record is written to text, parsed and written again, which costs more than ToJsonText
    // alone.
    return IndentJson(ToJsonText(object));
}

// Products
/// Players who joined with version 1.12.0 or later get the second series of the three-day packages.
Enums::ProductType GetProductByVersion(Enums::ProductType type);
/// The price variant that is on sale now.
Enums::ProductType GetDiscountProduct(Enums::ProductType type);
Enums::UnitType GetUnitTypeByPackage(Enums::ProductType product);
std::string GetAnimNameByPackage(Enums::ProductType product);
/// None for a unit without offers.
Enums::ProductType GetPromotionPackage(int unit_id, bool isPackage1);
Enums::ProductType GetLevelUpPackage(int unit_id, bool isPackage1);
bool IsPromotionPackage(Enums::ProductType product, bool isPackage1);
bool IsLevelUpPackage(Enums::ProductType product, bool isPackage1);

}  // namespace bf::BFR::Constants
