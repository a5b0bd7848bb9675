#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/Stage.h"
#include "support/record/Fields.h"

namespace bf {

/// The one door through which the game reports analytics. Each sender collects what it needs from
/// the archives, builds its payloads and hands them to the publisher's SDK; none fails or queues.
class PollenEventController {
public:
    /// A value's name is the place text that the SDK is given.
    BF_NESTED_ENUM(AdPlacement, ad_rewarded_meat = 0, ad_rewarded_reroll = 1, ad_rewarded_get_all = 2,
                   ad_rewarded_speed_boost = 3, ad_rewarded_unit_carriage = 4, ad_rewarded_card_x10 = 5,
                   ad_rewarded_get_shard = 6, ad_rewarded_gold_dungeon_sweep = 7, ad_rewarded_trait_dungeon_sweep = 8,
                   ad_rewarded_heroshard_dungeon_sweep = 9, ad_rewarded_gold_dungeon_key = 10,
                   ad_rewarded_conqueror_dungeon_key = 11, ad_rewarded_boss_dungeon_key = 12, ad_rewarded_raid_key = 13,
                   ad_rewarded_daily_shop = 14, ad_rewarded_random_dice = 15, ad_rewarded_get_gold = 16,
                   ad_rewarded_get_energy = 17, ad_rewarded_sweep = 18, ad_interstitial_interstitial = 19,
                   ad_rewarded_stage_chest = 20, ad_rewarded_gold_dungeon_double = 21,
                   ad_rewarded_trait_dungeon_double = 22, ad_rewarded_heroshard_dungeon_double = 23,
                   ad_rewarded_get_diamond = 24, ad_rewarded_normal_drop_box = 25, ad_rewarded_epic_drop_box = 26,
                   ad_rewarded_grand_roulette = 27, ad_rewarded_boost_cooltime = 28, ad_rewarded_boss_selection = 29,
                   ad_rewarded_dailyshop_slot_4rd = 30, ad_rewarded_epic_roulette_ads = 31);

    BF_NESTED_ENUM(RaidCompletionType, timeout = 0, fail = 1, give_up = 2);

    struct Json_PlayData_Cards_Used {
        Json_PlayData_Cards_Used() = default;
        /// The unit's card as it is now; zeros for a unit without a card.
        explicit Json_PlayData_Cards_Used(int unitId);

        std::string name;
        int level = 0;
        int ascension = 0;
        int cards = 0;
        BF_FIELDS(name, level, ascension, cards)
    };

    struct Json_PlayData_Skill_Used {
        std::string name;
        int use_count = 0;
        BF_FIELDS(name, use_count)
    };

    struct Json_PlayData_Hero_Used {
        std::string name;
        int level = 0;
        BF_FIELDS(name, level)
    };

    struct Json_PlayData_Level_Choice {
        std::string name;
        BF_FIELDS(name)
    };

    /// What the player brought to one battle and chose in it. The game mode owns and fills it.
    struct PlayData {
        std::vector<Json_PlayData_Cards_Used> cards_used;
        Json_PlayData_Skill_Used skills_used;
        Json_PlayData_Hero_Used heroes_used;
        std::vector<Json_PlayData_Level_Choice> level_choices;
    };

    /// Whether the application-loaded event has been sent.
    static inline bool IsGameInitialized = false;

    static void SendEvent(const std::string& eventKey);
    static void SendOldUserEvent();
    static void TrackApplicationLoaded();
    static void SendEventNetworkError(int error_code, const std::string& extra);
    static void TrackScreen(const std::string& screen);
    static void TrackClick(const std::string& click, const std::string& element);
    static void RewardedOffer(AdPlacement ads);
    static void InterstitialOffer();

    static void TutorialStep(const std::string& tutorial_name, const std::string& tutorial_step);
    /// The steps and the end of the scripted tutorials are not reported.
    template <class TutorialType>
    static void TutorialStep(TutorialType, const std::string&, Enums::Dungeon) {}
    static void TutorialCompleted() {}

    static void WarriorUpgrade(Enums::UnitType unit, bool is_promotion, int unit_card, int master_card,
                               int upgrade_level, int prev_level, int prev_ascension_level);
    static void HeroUpgrade(Enums::HeroType hero, int upgrade_level, int prev_level);

    // Currency flows: `amount` is positive, `total` is the balance before, `param` is the reason.
    // Gold is the soft currency and energy the hard one.
    static void SoftIncome(int amount, int total, const std::string& param);
    static void SoftOutcome(int amount, int total, const std::string& param);
    static void HardIncome(int amount, int total, const std::string& param);
    static void HardOutcome(int amount, int total, const std::string& param);
    static void EnergyReserveIncome(int amount, int total);
    static void EnergyReserveOutcome(int amount, int total);

    /// The sender of one other currency's gain or loss, called like a function.
    struct CurrencyEvent {
        const char* eventName;
        void operator()(int amount, int total, const std::string& param) const;
    };
    /// Holds any of the currency senders.
    using CurrencySender = std::function<void(int amount, int total, const std::string& param)>;

    static constexpr CurrencyEvent GreenTraitIncome{"green_trait_income"};
    static constexpr CurrencyEvent GreenTraitOutcome{"green_trait_outcome"};
    static constexpr CurrencyEvent PurpleTraitIncome{"purple_trait_income"};
    static constexpr CurrencyEvent PurpleTraitOutcome{"purple_trait_outcome"};
    static constexpr CurrencyEvent StoneIncome{"stone_income"};
    static constexpr CurrencyEvent StoneOutcome{"stone_outcome"};
    static constexpr CurrencyEvent RedGemIncome{"red_gem_income"};
    static constexpr CurrencyEvent RedGemOutcome{"red_gem_outcome"};
    static constexpr CurrencyEvent YellowGemIncome{"yellow_gem_income"};
    static constexpr CurrencyEvent YellowGemOutcome{"yellow_gem_outcome"};
    static constexpr CurrencyEvent GreenGemIncome{"green_gem_income"};
    static constexpr CurrencyEvent GreenGemOutcome{"green_gem_outcome"};
    static constexpr CurrencyEvent BlueGemIncome{"blue_gem_income"};
    static constexpr CurrencyEvent BlueGemOutcome{"blue_gem_outcome"};
    static constexpr CurrencyEvent PurpleGemIncome{"purple_gem_income"};
    static constexpr CurrencyEvent PurpleGemOutcome{"purple_gem_outcome"};
    static constexpr CurrencyEvent NormalCurrencyIncome{"normal_currency_income"};
    static constexpr CurrencyEvent NormalCurrencyOutcome{"normal_currency_outcome"};
    static constexpr CurrencyEvent RareCurrencyIncome{"rare_currency_income"};
    static constexpr CurrencyEvent RareCurrencyOutcome{"rare_currency_outcome"};
    static constexpr CurrencyEvent EpicCurrencyIncome{"epic_currency_income"};
    static constexpr CurrencyEvent EpicCurrencyOutcome{"epic_currency_outcome"};
    static constexpr CurrencyEvent NoadsTicketIncome{"skip_ad_income"};
    static constexpr CurrencyEvent NoadsTicketOutcome{"skip_ad_outcome"};
    static constexpr CurrencyEvent DiamondIncome{"diamond_income"};
    static constexpr CurrencyEvent DiamondOutcome{"diamond_outcome"};
    static constexpr CurrencyEvent SilverKeyIncome{"silver_key_income"};
    static constexpr CurrencyEvent SilverKeyOutcome{"silver_key_outcome"};
    static constexpr CurrencyEvent GoldKeyIncome{"golden_key_income"};
    static constexpr CurrencyEvent GoldKeyOutcome{"golden_key_outcome"};
    static constexpr CurrencyEvent DiamondKeyIncome{"diamond_key_income"};
    static constexpr CurrencyEvent DiamondKeyOutcome{"diamond_key_outcome"};
    static constexpr CurrencyEvent TokenIncome{"token_income"};
    static constexpr CurrencyEvent TokenOutcome{"token_outcome"};
    static constexpr CurrencyEvent YellowTicketIncome{"yellow_ticket_income"};
    static constexpr CurrencyEvent YellowTicketOutcome{"yellow_ticket_outcome"};
    static constexpr CurrencyEvent GreenTicketIncome{"green_ticket_income"};
    static constexpr CurrencyEvent GreenTicketOutcome{"green_ticket_outcome"};
    static constexpr CurrencyEvent BlueTicketIncome{"blue_ticket_income"};
    static constexpr CurrencyEvent BlueTicketOutcome{"blue_ticket_outcome"};
    static constexpr CurrencyEvent RaidTicketIncome{"raid_ticket_income"};
    static constexpr CurrencyEvent RaidTicketOutcome{"raid_ticket_outcome"};

    // Battles. Hard stages have stage actions but no level events.
    static void LevelStarted(const Stage& stage);
    static void LevelCompleted(const Stage& stage, bool isDefenceClear, const PlayData& playData);
    static void LevelFailed(const Stage& stage, const PlayData& playData);
    static void LevelExtraStarted(Enums::Dungeon dungeon, int dungeon_level);
    static void LevelExtraCompleted(Enums::Dungeon dungeon, int dungeon_level, const PlayData& playData);
    static void LevelExtraFailed(Enums::Dungeon dungeon, int dungeon_level, const PlayData& playData);
    /// `sec` is the real time since the battle started.
    static void SendStageAction(const Stage& stage, const std::string& tag, int sec);
    static void SendStageAction(Enums::Dungeon dungeon, int level, const std::string& tag, int sec);
    static void RaidStarted(Enums::RaidBossType bossType);
    static void RaidLevel(Enums::RaidBossType bossType, int level);
    static void RaidCompleted(Enums::RaidBossType bossType, int level, RaidCompletionType completion_type,
                              bool enter_gold);

    // Quests. `quest_idx` is the value of a daily or weekly quest's type, of an achievement's clear
    // type, or the attendance day.
    static void QuestAvailable(Enums::ChallengeType type, int level);
    static void QuestRedirect(Enums::ChallengeType type, int quest_idx);
    static void QuestProgress(Enums::ChallengeType type, int quest_idx);
    static void QuestDone(Enums::ChallengeType type, int quest_idx);
    static void QuestRewardClaimed(Enums::ChallengeType type, int quest_idx);
    static void AllQuestCompleted(Enums::ChallengeType type, int quest_idx);
};

}  // namespace bf
