#pragma once

#include "support/record/Enum.h"

/// The vocabulary that the whole game shares. The numbers are stored in player records, design data and analytics
/// payloads, so a member never changes its value or its spelling, and gaps stay gaps.
namespace bf::Enums {

/// Tag of the log calls.
BF_ENUM(EndPoint, Dev = 0, Test = 1, Test_Sub = 2, QA = 3, PUBLISH = 4);

/// State of the maintenance check.
BF_ENUM(MaintenanceState, None = 0, Maintenance = 1, FixedUpdate = 2);

/// Sorting group of world sprites; orders in BFR::Constants::LayerDict.
BF_ENUM(LayerType, Damage = 0, Gauge = 1, Missile_Deprecated = 2, Object = 3);

/// Sign-in provider linked to the account.
BF_ENUM(ProviderType, Google = 0, Apple = 1);

/// State of the game scene.
BF_ENUM(GameState, Main = 0, Deploy = 1, Play = 2, End = 3);

/// How a unit delivers its attack.
BF_ENUM(AttackType, Melee = 1, Range = 2, Hitscan = 3);

/// Where a unit moves.
BF_ENUM(FieldType, Ground = 1, Sky = 2);

/// Unit kind.
BF_ENUM(UnitType, None = 0, Hobbit_Warrior = 1, Elf_Archer = 2, Knight = 3, Dwarf_HorseRiding = 4, Wizard = 5,
        Giant = 6, Musket = 7, Goblin = 8, Hawk = 9, Bat = 10, Samurai = 11, Lancer = 12, WolfRider = 13,
        Goblin_Sapper = 14, Shielder = 15, Golem = 16, Mini_Golem = 17, Priest = 18, Dragon = 19, Ninja = 20,
        Big_Frog = 21, Baby_Frog = 22, Flytrap = 23, Bee = 24, Spider = 25, Destroyer = 26, GuardianKnight = 27,
        Dwarf_Blacksmith = 28, DiamondGolem = 29, VampireBat = 30, Freischutz = 31, DragonFighter = 32,
        TemplePriest = 33, King_Goblin = 34, Golden_Knight = 35, Knight_Goblin = 36, Count = 37, Wolf = 501,
        NinjaLog = 502, InjuredSoldier = 503, Thief = 504, GoldGoblin = 505);

/// Rarity tier; Count has the same value as Epic.
BF_ENUM(Tier, None = 0, Normal = 1, Rare = 2, Epic = 3, Count = 3);

/// Hero kind; 6 and 7 are not used.
BF_ENUM(HeroType, None = 0, Hero_Knight = 1, Hero_Whirlwind = 2, Hero_Archer = 3, Hero_Wizard = 4, Hero_Kreek = 5,
        Hero_Seraph = 8, Count = 9);

/// Effect of an in-battle choice.
BF_ENUM(NewChoiceType, Atk_Up = 101, AtkSpd_Up = 102, Hp_Up = 103, MoveSpd_Up = 104, CoolTime_Down = 201,
        Choice_Unlock = 202, Unit_Product_Count_Up = 203, Skill_Upgrade = 204, Special_Choice_1 = 1001,
        Special_Choice_2 = 1002, Special_Choice_3 = 1003);

/// Tier of an in-battle choice.
BF_ENUM(ChoiceTier, Normal = 1, Rare = 2, Epic = 3);

/// Stat kind of in-battle choices.
BF_ENUM(StatType, Atk = 1, AtkSpd = 2, AtkRange = 3, SplashDistPer = 4, Hp = 5, DamageDecrease = 6, MoveSpd = 7,
        Avoid = 8, Heal = 9, DoubleShotPer = 10, CounterAttackPer = 11, StunTime = 12, CoolTime = 13, ProductCount = 14,
        CriticalRate = 15, CriticalDamage = 16, Custom = 999);

/// Stat raised by a card.
BF_ENUM(CardType, Hp = 1, Atk = 2);

/// Kind of an open panel.
BF_ENUM(PopupType, BottomTab = 0, PopupUI = 1);

/// Battle game mode.
BF_ENUM(GameMode, NormalMode = 0, GoldRushMode = 1, ConquerorMode = 2, BossMode = 3, RaidMode = 4, Count = 5);

/// Dungeon kind.
BF_ENUM(Dungeon, GoldRush = 0, Conqueror = 1, Boss = 2, Raid = 3, Count = 4);

/// The player's skills.
BF_ENUM(Skill, None = 0, Meteor = 1, Freeze = 2, ForTheKing = 3, Attack = 4, Count = 5);

/// Effect of a skill upgrade.
BF_ENUM(SkillUpgrade, Increase_Area = 1, Decrease_Cooltime = 2, Increase_Duration = 3, Increase_Hit_Damage = 4,
        Decrease_Move_Speed = 5, Ally_Unit_Unbeatable = 6, Increase_Stat = 7, Increase_Damage = 8);

/// Trait kind.
BF_ENUM(Trait, Unit_Atk_Up = 1, Unit_Hp_Up = 2, All_Unit_Atk_Up = 3, All_Unit_Hp_Up = 4, Meat_ProduceSpeed_Up = 5,
        Base_Meat_Up = 6, Skill_Unlock = 7, Skill_Enhance = 8, Fortress_Hp_Up = 9, Stage_Reward_Gold = 10,
        Dungeon_Reward_Gold = 11, Drop_Gold_Per = 12, Get_Choice_Immediately = 13, Decrease_Hero_Cost = 14,
        Play_Skill_Repeat = 15, All_Unit_Spec_Up = 16, Enemy_Death_Meat = 17, Unit_Death_Meat = 18,
        Hero_Immediately_Skill = 19, Hero_Immediately_Summon = 20);

/// Grade of a trait.
BF_ENUM(TraitGrade, Normal = 1, High = 2);

/// Tier of a trait of the newer trait system.
BF_ENUM(New_TraitTier, Normal = 1, Special = 2);

/// Normal trait of the newer trait system.
BF_ENUM(New_NormalTraitType, None = 0, All_Unit_Spec_Up = 1, Meat_Speed_Up = 2, Add_Base_Meat = 3, Fortress_Spec_Up = 4,
        All_Unit_Atk_Up = 5, All_Unit_Hp_Up = 6, Fortress_Atk_Up = 7, Fortress_Hp_Up = 8);

/// Special trait of the newer trait system.
BF_ENUM(New_SpecialTraitType, None = 0, All_Unit_Spec_Up = 1, Skill_Unlock = 2, All_Skill_Upgrade = 3,
        All_Skill_Use_Count_Up = 4, Get_Choice_Immediately = 5, Decrease_Hero_Cost = 6, Hero_Skill_Immediately = 7,
        Hero_Summon_Immediately = 8, Decrease_Unit_CoolTime = 9, Xp_Up = 10, Free_Choice_Reroll = 11,
        Skill_Upgrade = 12, Decrease_Skill_CoolTime = 13, CriticalPer_Up = 14, CriticalDamage_Up = 15);

/// Item and reward kind: the idx of a reward record.
BF_ENUM(ItemIndex, Gold = 1, TraitPoint = 2, DungeonTicket_Gold = 3, DungeonTicket_Conqueror = 4, Card = 5, Energy = 6,
        Gem_Red = 7, Gem_Yellow = 8, Gem_Green = 9, Gem_Blue = 10, Gem_Purple = 11, Gem_Rainbow = 12,
        DungeonTicket_Boss = 13, RandomGem = 14, RandomItem = 15, Stone = 16, Normal_Currency = 17, Rare_Currency = 18,
        Epic_Currency = 19, DungeonTicket_Raid = 20, High_TraitPoint = 21, Random_EXP = 22, Normal_Master_Card = 31,
        Rare_Master_Card = 32, Epic_Master_Card = 33, Noads_Ticket = 40, Diamond = 50, Silver_key = 60, Gold_Key = 61,
        Diamond_Key = 62, Daily_Challenge_Point = 70, Weekly_Challenge_Point = 71, Token = 80, Unit = 100, Hero = 200,
        Collection_Coin_Normal = 300, Collection_Coin_Epic = 301, Collection_Card = 310, Cosmetic_Profile_Image = 400,
        Cosmetic_Frame = 401, Cosmetic_Name_Effect = 402, Cosmetic_Trophy = 403, Unit_Piece = 1001,
        Unit_Piece_EXP = 1010, Skill_Piece = 2001, Skill_Exp = 2002, Skill_Piece_EXP = 2010, Hero_Piece = 3001,
        Temporary_NoAds = 9999);

/// Item group.
BF_ENUM(ItemType, Wealth = 1, Ticket = 2, Card = 3, Unit = 100, Hero = 200);

/// State of a stage reward.
BF_ENUM(StageRewardStat, None = 0, Clear = 1, Received = 2);

/// Shop product; names ending _B and _C are later price variants of the same offer.
BF_ENUM(ProductType, None = 0, EnergyRefill = 1, DungeonTicket = 2, HeroReinforce = 3, Gold_1 = 4, Gold_2 = 5,
        Gold_3 = 6, Gold_Ads = 7, No_Ads = 8, Speed = 9, RandomItem = 10, PremiumAchievement = 11, Gold_4 = 12,
        Gold_5 = 13, Free_Gold = 14, Package_Shard_1_1 = 15, Package_Shard_1_1_Free = 16, Package_Shard_1_2 = 17,
        Package_Shard_1_2_Free = 18, Package_Shard_2_1 = 19, Package_Shard_2_1_Free = 20, Package_Shard_2_2 = 21,
        Package_Shard_2_2_Free = 22, Package_Brita_1_1 = 23, Package_Brita_1_1_Free = 24, Package_Brita_1_2 = 25,
        Package_Brita_1_2_Free = 26, Package_Brita_2_1 = 27, Package_Brita_2_1_Free = 28, Package_Brita_2_2 = 29,
        Package_Brita_2_2_Free = 30, Package_Shylph_1_1 = 31, Package_Shylph_1_1_Free = 32, Package_Shylph_1_2 = 33,
        Package_Shylph_1_2_Free = 34, Package_Shylph_2_1 = 35, Package_Shylph_2_1_Free = 36, Package_Shylph_2_2 = 37,
        Package_Shylph_2_2_Free = 38, Package_Zair_1_1 = 39, Package_Zair_1_1_Free = 40, Package_Zair_1_2 = 41,
        Package_Zair_1_2_Free = 42, Package_Zair_2_1 = 43, Package_Zair_2_1_Free = 44, Package_Zair_2_2 = 45,
        Package_Zair_2_2_Free = 46, UnitPromotion = 47, Unit_Destroyer_A = 48, Unit_Destroyer_B = 49,
        Unit_Destroyer_C = 50, UnitPromotion_Weekly = 51, Unit_Destroyer_General = 52, PremiumAchievement_Hard = 53,
        Energy_Free = 54, Energy_Ads = 55, Energy_Buy = 56, Permanent_NoAds = 57, Monthly_Vip = 58,
        Interstitial_NoAds = 59, Rewards_NoAds = 60, MasterCard_Package_Weekly = 61, MasterCard_Package_Daily = 62,
        Chapter_Package_1 = 63, Chapter_Package_2 = 64, Chapter_Package_3 = 65, Chapter_Package_4 = 66,
        Chapter_Package_5 = 67, Chapter_Package_6 = 68, Chapter_Package_7 = 69, Chapter_Package_8 = 70,
        Daily_Rare_Unit = 71, Daily_Epic_Unit = 72, Premium_Gold_Free = 73, Dia_Free = 74, Dia_Ads = 75, Dia_1 = 76,
        Dia_2 = 77, Dia_3 = 78, Dia_4 = 79, Dia_5 = 80, NoAdsTicket_1 = 81, NoAdsTicket_2 = 82, NoAdsTicket_3 = 83,
        Daily_Energy_Package = 84, Starter_Package_1 = 85, Starter_Package_2 = 86, Starter_Package_3 = 87,
        Day3_Package_1_d1 = 88, Day3_Package_1_d2 = 89, Day3_Package_1_d3 = 90, Day3_Package_2_d1 = 91,
        Day3_Package_2_d2 = 92, Day3_Package_2_d3 = 93, Day3_Package_3_d1 = 94, Day3_Package_3_d2 = 95,
        Day3_Package_3_d3 = 96, Reward_NoAds_5d = 97, Dia_6 = 98, Chapter_Pass_1 = 99, Chapter_Pass_2 = 100,
        Chapter_Pass_3 = 101, Chapter_Pass_4 = 102, Chapter_Pass_5 = 103, Chapter_Pass_6 = 104, Chapter_Pass_7 = 105,
        Chapter_Pass_8 = 106, All_Chapter_Pass = 107, Season_Pass_Epic = 108, Season_Pass_Legendary = 109,
        Package_Shard_1_1_B = 110, Package_Shard_1_2_B = 111, Unit_Destroyer_A_B = 112, Starter_Package_1_B = 113,
        Interstitial_NoAds_B = 114, Interstitial_NoAds_C = 115, Day3_Package_1_d1_B = 116, Day3_Package_1_d2_B = 117,
        Day3_Package_1_d3_B = 118, Day3_Package_2_d1_B = 119, Day3_Package_2_d2_B = 120, Day3_Package_2_d3_B = 121,
        Day3_Package_3_d1_B = 122, Day3_Package_3_d2_B = 123, Day3_Package_3_d3_B = 124, Chapter_Pass_1_B = 125,
        Chapter_Pass_2_B = 126, Chapter_Pass_3_B = 127, Chapter_Pass_4_B = 128, Chapter_Pass_5_B = 129,
        Chapter_Pass_6_B = 130, Chapter_Pass_7_B = 131, Chapter_Pass_8_B = 132, All_Chapter_Pass_B = 133,
        Grand_Roulette_free = 134, Grand_Roulette_Ads = 135, Hero_Package_Zair = 136, Hero_Package_Seraph = 137,
        Hero_Package_Sylph = 138, Hero_Package_Brita = 139, Hero_Package_Kreek = 140, Hero_Package_Bundle_5 = 141,
        Hero_Package_Bundle_4 = 142, Hero_Package_Bundle_3 = 143, Hero_Package_Bundle_2 = 144,
        Promotion_Package_1 = 145, Promotion_Package_2 = 146, Promotion_Package_3 = 147, Promotion_Package_Bonus = 148,
        Unit_Destroyer_D = 149, Unit_Destroyer_E = 150, Unit_Destroyer_F = 151, Unit_LevelUp_Normal = 152,
        Unit_LevelUp_Rare = 153, Unit_LevelUp_Epic = 154, NoAdsTicket_4 = 155, NoAdsTicket_5 = 156, NoAdsTicket_6 = 157,
        Starter_Package_1_C = 158, Chapter_Package_1_B = 159, Chapter_Package_2_B = 160, Chapter_Package_3_B = 161,
        Chapter_Package_4_B = 162, Chapter_Package_5_B = 163, Chapter_Package_6_B = 164, Chapter_Package_7_B = 165,
        Chapter_Package_8_B = 166, Chapter_Pass_1_C = 167, Chapter_Pass_2_C = 168, Chapter_Pass_3_C = 169,
        Chapter_Pass_4_C = 170, Chapter_Pass_5_C = 171, Chapter_Pass_6_C = 172, Chapter_Pass_7_C = 173,
        Chapter_Pass_8_C = 174, All_Chapter_Pass_C = 175, Hero_Package_Zair_B = 176, Hero_Package_Seraph_B = 177,
        Hero_Package_Sylph_B = 178, Hero_Package_Brita_B = 179, Hero_Package_Kreek_B = 180,
        Hero_Package_Bundle_5_B = 181, Samurai_Offer = 182, Destroyer_Offer = 183, Dragon_Offer = 184,
        SeasonPass_Diamond_101 = 185, SeasonPass_Diamond_102 = 186, SeasonPass_Gold_101 = 187,
        SeasonPass_Gold_102 = 188, New_Day3_Package_1_d1 = 189, New_Day3_Package_1_d2 = 190,
        New_Day3_Package_1_d3 = 191, New_Day3_Package_2_d1 = 192, New_Day3_Package_2_d2 = 193,
        New_Day3_Package_2_d3 = 194, New_Day3_Package_3_d1 = 195, New_Day3_Package_3_d2 = 196,
        New_Day3_Package_3_d3 = 197, Promotion_Unit_7_1 = 198, Promotion_Unit_8_1 = 199, Promotion_Unit_9_1 = 200,
        Promotion_Unit_11_1 = 201, Promotion_Unit_12_1 = 202, Promotion_Unit_13_1 = 203, Promotion_Unit_14_1 = 204,
        Promotion_Unit_15_1 = 205, Promotion_Unit_16_1 = 206, Promotion_Unit_18_1 = 207, Promotion_Unit_19_1 = 208,
        Promotion_Unit_20_1 = 209, Promotion_Unit_21_1 = 210, Promotion_Unit_22_1 = 211, Promotion_Unit_23_1 = 212,
        Promotion_Unit_28_1 = 213, Promotion_Unit_7_2 = 214, Promotion_Unit_8_2 = 215, Promotion_Unit_9_2 = 216,
        Promotion_Unit_11_2 = 217, Promotion_Unit_12_2 = 218, Promotion_Unit_13_2 = 219, Promotion_Unit_14_2 = 220,
        Promotion_Unit_15_2 = 221, Promotion_Unit_16_2 = 222, Promotion_Unit_18_2 = 223, Promotion_Unit_19_2 = 224,
        Promotion_Unit_20_2 = 225, Promotion_Unit_21_2 = 226, Promotion_Unit_22_2 = 227, Promotion_Unit_23_2 = 228,
        Promotion_Unit_28_2 = 229, LvUp_Unit_7_1 = 230, LvUp_Unit_8_1 = 231, LvUp_Unit_9_1 = 232, LvUp_Unit_11_1 = 233,
        LvUp_Unit_12_1 = 234, LvUp_Unit_13_1 = 235, LvUp_Unit_14_1 = 236, LvUp_Unit_15_1 = 237, LvUp_Unit_16_1 = 238,
        LvUp_Unit_18_1 = 239, LvUp_Unit_19_1 = 240, LvUp_Unit_20_1 = 241, LvUp_Unit_21_1 = 242, LvUp_Unit_22_1 = 243,
        LvUp_Unit_23_1 = 244, LvUp_Unit_28_1 = 245, LvUp_Unit_7_2 = 246, LvUp_Unit_8_2 = 247, LvUp_Unit_9_2 = 248,
        LvUp_Unit_11_2 = 249, LvUp_Unit_12_2 = 250, LvUp_Unit_13_2 = 251, LvUp_Unit_14_2 = 252, LvUp_Unit_15_2 = 253,
        LvUp_Unit_16_2 = 254, LvUp_Unit_18_2 = 255, LvUp_Unit_19_2 = 256, LvUp_Unit_20_2 = 257, LvUp_Unit_21_2 = 258,
        LvUp_Unit_22_2 = 259, LvUp_Unit_23_2 = 260, LvUp_Unit_28_2 = 261, Spin_Token_1 = 262, Spin_Token_2 = 263,
        Spin_Token_3 = 264, Spin_Token_4 = 265, Spin_Token_5 = 266, Spin_Token_6 = 267, Spin_Token_7 = 268,
        Spin_Token_Sale_1 = 269, Spin_Token_Sale_2 = 270, Spin_Token_Sale_3 = 271, Spin_Token_Sale_4 = 272,
        Spin_Token_Sale_5 = 273, Spin_Token_Sale_6 = 274, Spin_Token_Sale_7 = 275, Spin_Token_Ads = 276);

/// Purchase limit of a product.
BF_ENUM(PurchaseType, Limit = 1, Unlimit = 2, Daily = 3, Weekly = 4, Resettable = 5);

/// How a product is paid.
BF_ENUM(PayType, Paid = 1, Free = 2, Ads = 3);

/// Time-limited package kind.
BF_ENUM(PackageType, None = 0, Shard_1 = 1, Shard_2 = 2, Brita_LvUp_1 = 3, Brita_LvUp_2 = 4, Sylph_LvUp_1 = 5,
        Sylph_LvUp_2 = 6, Zair_LvUp_1 = 7, Zair_LvUp_2 = 8);

/// Fortress upgrade stat.
BF_ENUM(CastleUpgradeType, Hp = 1, Atk = 2);

/// Unique fortress upgrade.
BF_ENUM(CastleUniqueType, Hp = 1, Atk = 2, Atk_Spd = 3, Add_Tower = 4, Unit_Spec_Up = 5);

/// Fortress look.
BF_ENUM(CastleSkin, My_Castle_Lv1 = 1, My_Castle_Lv2 = 2, My_Castle_Lv3 = 3, Enemy_Castle_Lv1 = 1001,
        Enemy_Castle_Lv2 = 1002);

/// Fortress tower look.
BF_ENUM(TowerSkin, My_Tower_Lv1 = 1, My_Tower_Lv2 = 2);

/// Title of the reward popup.
BF_ENUM(InstantRewardType, Reward = 0, Purchased = 1, NotReceived = 2);

/// Raid boss.
BF_ENUM(RaidBossType, None = 0, Boss_Tree = 1, Boss_Dragon = 2, Boss_Skeleton = 3, Boss_Crocodile = 4, Boss_Turtle = 5,
        Boss_GrimReaper = 6);

/// How a raid boss reward is granted.
BF_ENUM(RaidBossRewardType, Fixed = 1, Percent = 2, All = 3);

/// Quest kind of the seven-day event.
BF_ENUM(AttendantQuestType, Attendance = 1, GameClear = 2, GoldPayment = 3, UseSkill = 4, EnterDungeon = 5,
        WatchedAds = 6);

/// Core reward kind of the seven-day event.
BF_ENUM(AttendantQuestCoreRewardType, Chest = 1, Hero = 2);

/// Grid neighbour direction.
BF_ENUM(PathDir, Left = 0, Right = 1, Top = 2, Bottom = 3, Left_Top = 4, Left_Bottom = 5, Right_Top = 6,
        Right_Bottom = 7);

/// Grid cell kind.
BF_ENUM(NodeType, None = 0, Obstacle = 1);

/// Field gimmick.
BF_ENUM(GimmickType, None = 0, Rock = 1, Neutral_Tower = 2, Neutral_Armory = 3, Damage_Field = 4, Fog = 99);

/// Stage kind; the 100 range holds the dungeons.
BF_ENUM(StageType, Common = 1, CannonFortress = 2, HeroAppearance = 3, RescueInjured = 4, ChaseThief = 5,
        GoldDungeon = 101, ConquerorDungeon = 102, BossDungeon = 103);

/// Holder of a neutral building.
BF_ENUM(OrganizationType, Neutral = 0, Human = 1, Enemy = 2);

/// Stage difficulty.
BF_ENUM(StageDifficulty, Normal = 1, Hard = 2);

/// What a projectile may hit.
BF_ENUM(TargetingType, None = 0, All = 1, Only_Unit = 2, Only_SkyUnit = 3, Only_GroundUnit = 4, Only_Fortress = 5,
        Only_RangeUnit = 6);

/// Kind of an automatic popup.
BF_ENUM(AutoPopup, Attendance = 1, InterstitialNoAds = 2, DestroyerPackage = 3, StarterPackage = 4,
        ThreeDaysPackage = 5, ChapterPackage_Single = 6, UnitUpgradePackage = 7, DailyUnitPackage = 8,
        HeroUpgradePackage = 9, UnitUnlock = 10, Review = 11, HeroPackage = 12, PromotionPackage = 13,
        DragonPackage = 14, EpicRoulette = 15, Count = 16);

/// Moment at which automatic popups run.
BF_ENUM(AutoPopupPlace, DailyLaunch = 1, Launch = 2, Main_Victory = 3, Main_Defeat = 4);

/// Master card grade.
BF_ENUM(MasterCardType, Normal = 1, Rare = 2, Epic = 3);

/// Source of a weighted draw.
BF_ENUM(DropType, NormalBox = 1, EpicBox = 2, RandomDice = 3, PremiumBox = 4, GrandRoulette = 5, BoostPack_Epic = 11,
        BoostPack_Collection = 12, BoostPack_Resource = 13, Roulette_Freischutz_1 = 14, Roulette_Freischutz_2 = 15,
        Roulette_DragonFighter_1 = 16, Roulette_DragonFighter_2 = 17, Random_EXP = 99);

/// Unit roulette kind.
BF_ENUM(RouletteType, Freischutz = 1, DragonFighter = 2);

/// Achievement goal kind.
BF_ENUM(ChallengeClearType, None = 0, NormalStageClear = 1, HardStageClear = 2, GoldRushDungeonClear = 3,
        ConquerorDungeonClear = 4, BossDungeonClear = 5, RaidDungeonClear = 6, UnlockedWarriorCount = 7,
        WarriorCountAtLevel_3 = 8, WarriorCountAtLevel_6 = 9, WarriorCountAtLevel_9 = 10, WarriorCountAtLevel_12 = 11,
        WarriorCountAtLevel_15 = 12, WarriorCountAtPromotion_1 = 13, WarriorCountAtPromotion_2 = 14,
        UnlockedHeroCount = 15, HeroCountAtLevel_5 = 16, HeroCountAtLevel_10 = 17, HeroCountAtLevel_20 = 18,
        HeroCountAtLevel_30 = 19, TraitUpgradeCount = 20, FortressUpgradeCount = 21, DailyShopPurchaseCount = 22,
        TotalEnergyConsumed = 23, TotalAdsWatched = 24, NewTraitCount = 25);

/// Achievement category.
BF_ENUM(ChallengeCategory, None = 0, Advanture = 1, Champion = 2, Growth = 3);

/// Tab of the quests window.
BF_ENUM(ChallengeType, Login = 0, Daily = 1, Weekly = 2, Achievement = 3);

/// Daily quest kind.
BF_ENUM(DailyChallengeType, BuyProduct = 1, UpgradeUnit = 2, OpenDropBox = 3, GetMeatFromAdCrow = 4,
        GetDiamondFromShop = 5, GetPatrolReward = 6, Victory = 7, UseSkill = 8, GetUnitExp = 9, UseEnergy = 10,
        Attendance = 11, UseRoulette = 12);

/// Weekly quest kind (the same members as the daily one).
BF_ENUM(WeeklyChallengeType, BuyProduct = 1, UpgradeUnit = 2, OpenDropBox = 3, GetMeatFromAdCrow = 4,
        GetDiamondFromShop = 5, GetPatrolReward = 6, Victory = 7, UseSkill = 8, GetUnitExp = 9, UseEnergy = 10,
        Attendance = 11, UseRoulette = 12);

/// How a unit is obtained.
BF_ENUM(UnitGetType, None = 0, StageClear = 1, ChapterPass = 2, Other = 3);

/// Colour of a floating number.
BF_ENUM(DamageColor, White = 0, Green = 1, Gray = 2, Red = 3);

/// Reward track of a pass.
BF_ENUM(SeasonPassRewardType, Normal = 0, Epic = 1, Legendary = 2);

/// Pass kind.
BF_ENUM(SeasonPassType, None = 0, Daily_Season = 1, Diamond_Pass = 2, Gold_Pass = 3);

/// Rewarded-ad feature.
BF_ENUM(AdsType, TimerBoost = 1, ChoiceReroll = 2, ChoiceGetAll = 3, BossChoice = 4, DailyShopAdsProduct = 5);

/// Source of account experience.
BF_ENUM(AccountXpType, Stage_Clear = 1, Stage_Failed = 2, GoldDungeon_Clear = 3, GoldDungeon_Failed = 4,
        ConquerorDungeon_Clear = 5, ConquerorDungeon_Failed = 6, BossDungeon_Clear = 7, BossDungeon_Failed = 8,
        Raid_Try = 9);

/// Boost pack kind of the card collection.
BF_ENUM(BoostPackType, Epic = 0, Collection = 1, Resource = 2);

/// Mission counter of the card collection.
BF_ENUM(CollectionMission, GamePlay = 1, HeroSummon = 2, UseSkill = 3, KillEnemy = 4, SelectChoice = 5, UseDiamond = 6,
        ShowAds = 7);

}  // namespace bf::Enums
