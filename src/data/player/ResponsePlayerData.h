/*
 * Gives the saved form of a player as plain structs nested in PlayerDataArchive, whose members
 * BF_FIELDS lists by name. A record starts out with the defaults below and stored values then
 * replace them, so each default also decides how a record without that field is read. Archives
 * such as TutorialDataArchive copy their share out of the record in SetData and put it back in
 * WriteTo. Decks and level counts are small records of their own, held in lists inside the main
 * one. Member names and defaults therefore belong to the format: changing one changes how existing
 * records are read.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "data/player/PlayerDataArchive.h"

namespace bf {

/// A game mode's deck as it was stored before version 1.13.
struct PlayerDataArchive::ResponseDeckData {
    int game_mode = 0;
    // A deck stored without this field counts as empty; the one deck that a new player record
    // starts with sets it to false.
    bool is_empty = true;
    std::vector<int> selected_unit;
    int equipped_skill = 0;
    int selected_hero = 0;
    BF_FIELDS(game_mode, is_empty, selected_unit, equipped_skill, selected_hero)
};

// One entry of level_count_list. An entry stored without its count is read as 1, not 0.
struct PlayerDataArchive::ResponseLevelCount {
    int mode = 0;
    int level_count = 1;
    BF_FIELDS(mode, level_count)
};

/// The stored "player" record: the player archive's state, the wallet's balances and the tutorial flags. A field that
/// a stored record lacks keeps the value given here.
struct PlayerDataArchive::ResponsePlayerData {
    using PlayerData_1_13 = bf::PlayerData_1_13;
    using PlayerData_1_14 = bf::PlayerData_1_14;

    // Static because it supplies a member's initial value while the record is still being built.
    // It runs for each record made without a nickname of its own, even if a stored one replaces
    // the result a moment later.
    static std::string DefaultNickname();

    std::string nickname = DefaultNickname();
    // The one balance held in 64 bits; the others are plain int. Passing it through an int would
    // cut off large amounts.
    int64_t coin = 0;
    int trait_point = 0;
    int high_trait_point = 0;
    // Without a stored value the player starts full: ChargeEnergy then finds nothing missing,
    // reports a remaining time of zero and leaves the refill time alone.
    int energy = BFR::Constants::AutoEnergyMax;
    int gem_red = 0;
    int gem_yellow = 0;
    int gem_green = 0;
    int gem_blue = 0;
    int gem_purple = 0;
    int gem_rainbow = 0;
    int stone = 0;
    int normal_currency = 0;
    int rare_currency = 0;
    int epic_currency = 0;
    int normal_master_card = 0;
    int rare_master_card = 0;
    int epic_master_card = 0;
    int noads_ticket = 0;
    int diamond = 0;
    int silver_key = 0;
    int gold_key = 0;
    int diamond_key = 0;
    int token = 0;
    // Both drop boxes share this one reset time. When its day comes, ResetDropBox clears the two
    // counts below and the two enabled times together, so they must be saved along with it.
    DateTime next_drop_box_reset_time;
    int normal_drop_box_ads_count = 0;
    int epic_drop_box_ads_count = 0;
    int get_card_ads_count = 0;
    // An empty time means no cooldown, which is also the state that RefillAdsSummonCard restores
    // at the daily reset.
    DateTime get_card_ads_cooltime;
    DateTime next_get_card_time;
    int get_hero_gem_ads_count = 0;
    DateTime get_hero_gem_ads_cooltime;
    // May hold a year past 3000 in some records. RefillAdsHeroGem takes a thousand years off
    // before it compares the day, so 3025 becomes 2025; code that reads the field directly has to
    // expect the raw value.
    DateTime next_get_hero_gem_time;
    std::vector<int> selected_units;
    // Starts at -1 so that a record without a phase differs from one that stored phase 0.
    int tutorial_phase = -1;
    int equipped_skill = 0;
    int ads_view_count = 0;
    int interstitial_ads_view_count = 0;
    bool is_shard2_package_showed = false;
    bool is_tutorial_hero_used = false;
    int ads_bonus_card_count = 0;
    bool is_speed_up_on = false;
    bool is_free_random_reward = false;
    // One deck for game mode 0, marked as not empty although it has no units yet. Naming the
    // member in the braces works only while ResponseDeckData is an aggregate: a constructor or a
    // private member there would break this line.
    std::vector<ResponseDeckData> deck_data = {{.is_empty = false}};
    bool is_free_nickname_changed = false;
    bool is_intro_showed = false;
    bool is_suggest_account_linked_purchased = false;
    bool is_suggest_account_linked_rank = false;
    // Spelled unlike its neighbours, but the name is part of the stored format, so a tidier one
    // would no longer match existing records.
    DateTime temporaryNoAdsEndTime;
    // Goes with the end time above. EndTemporaryNoAdsWhenDue clears it once that time has passed,
    // unless the permanent product was bought.
    bool is_temporary_noads = false;
    bool is_indicator_user = false;
    DateTime account_made_time;
    int total_ads_view_count = 0;
    bool is_special_stage_cannon_tutorial = false;
    bool is_special_stage_hero_tutorial = false;
    bool is_special_stage_injured_tutorial = false;
    bool is_special_stage_thief_tutorial = false;
    bool is_special_stage_smog_tutorial = false;
    // Energy is worked out from the time passed since this mark, so periods that go by while the
    // game is closed still count. ChargeEnergy moves the mark on by whole periods only: after 2.5
    // periods it adds up to 2 energy and the remaining half counts towards the next.
    DateTime last_energy_refill_time;
    bool is_promotion_tutorial = false;
    std::vector<ResponseLevelCount> level_count_list;
    int hard_level_count = 0;
    bool is_new_user_after_with_pollen = false;
    bool is_old_user_send_event = false;
    // Set to 15 minutes after the moment of the reset: one at 10:00 gives 10:15.
    DateTime remove_ads_recommend_next_time;
    bool is_daily_unit_ui_showed = false;
    bool is_3days_package_ui_showed = false;
    // PostponeNotice moves a notice time whose day has come to the next midnight: on the 5th, a
    // time from the 3rd becomes the start of the 6th.
    DateTime noads_noti_active_time;
    DateTime reward_noads_noti_active_time;
    DateTime chapter_package_noti_active_time;
    DateTime shard_package_noti_active_time;
    DateTime daily_warrior_noti_active_time;
    DateTime day3_noti_active_time;
    DateTime hero_package_noti_active_time;
    DateTime promotion_package_noti_active_time;
    DateTime winter_daily_warrior_noti_active_time;
    int stage_playCount_interstitial_noads_recommend_popup = 0;
    int show_reward_ads_count_reward_noads5d_recommend_popup = 0;
    // Belongs with the refill time below. A count of 0 stays 0 until that time lies a full day
    // behind today's midnight; then the count goes back to its maximum.
    int patrol_auto_sweep_count = 0;
    DateTime last_patrol_auto_sweep_refill_time;
    // Patrol time is counted as now minus this value. SetFirstPatrolTimeStack sets it two hours
    // back, so the first patrol starts with two hours gathered.
    DateTime last_receive_patrol_auto_sweep_time;
    bool is_new_review_popup = false;
    bool is_first_patrol_free = false;
    int open_count_normal_drop_box = 0;
    int open_count_epic_drop_box = 0;
    int open_count_premium_drop_box = 0;
    int unit_unlock_notify_step = 0;
    int hero_unlock_notify_step = 0;
    std::string download_version;
    bool is_new_chapter_pass = false;
    int defeat_count_before_2stage = 0;
    DateTime promotion_package_expired_time;
    // Makes the offer a one-time event: SetPromotionPackageExpiredTime returns at once when it is
    // set. Were it not saved, a later session could start the offer again with a new end.
    bool is_set_promotion_package_expired_time = false;
    std::string update_version;
    bool is_received_first_patrol_reward = false;
    std::optional<PlayerData_1_13> data_1_13;  ///< Absent in older records, which is how they are recognised.
    bool use_free_timer_boost = false;
    // Each box has an enabled time of its own, although the daily reset clears both at once.
    DateTime normal_drop_box_ads_enabled_time;
    DateTime epic_drop_box_ads_enabled_time;
    // Optional, so that a record without this block can be told from one whose block holds only
    // default values.
    std::optional<PlayerData_1_14> data_1_14;

    // Part of the stored format, but read by nothing and always written with these values.
    int epic_drop_box_buy_count = 0;
    DateTime bonus_meat_reset_time;
    int ads_bonus_count = 0;
    int current_stage = 1;
    int interstitial_ads_view_count_Reset = 0;
    bool is_free_unit_auto_popup = false;
    bool is_free_unit_show_ads = false;
    // The one time in the record that does not start out empty; like the rest of this group, it is
    // written out as it stands.
    DateTime free_unit_unlock_time = DateTime::Max();
    int unit_destroyer_package_type = 0;
    DateTime unit_destroyer_package_expired_time;
    bool is_unit_destroyer_auto_popup = false;
    bool is_unit_destroyer_auto_popup_first_defeat = false;
    int destroyer_auto_popup_defeat_count = 0;
    std::vector<int> purchase_ids;
    bool is_leave_interstitial = false;
    int todays_unit = 0;
    DateTime todays_unit_reset_time;
    DateTime destroyer_noti_active_time;
    DateTime starter_noti_active_time;
    DateTime unit_promotion_package_noti_active_time;
    int stage_playCount_starter_package = 0;
    bool is_starter_package_auto_popup_first_defeat = false;
    int starter_package_auto_popup_defeat_count = 0;
    bool is_bigbang_user = false;
    bool is_new_card_tab_open_tutorial = false;
    bool is_new_deck_open = false;
    bool is_new_patrol_open = false;
    bool is_new_patrol_goto_sweep = false;
    bool is_new_patrol_free_sweep = false;
    bool is_new_shop_open = false;
    bool is_new_chapterpass_open = false;
    bool is_new_chapterpass_guide = false;
    bool is_new_chapterpass_get_reward = false;
    bool is_new_seven_days_quest_icon = false;
    bool is_new_seven_days_quest_reward = false;
    bool is_new_normal_box_shop_guide = false;
    bool is_new_normal_box_gacha_guide = false;
    bool is_new_dungeon_open = false;
    bool is_new_gold_dungeon_goto = false;
    bool is_new_gold_dungeon_slot = false;
    bool is_new_gold_dungeon_enter = false;
    bool is_new_enhance_open = false;
    bool is_new_enhance_tab = false;
    bool is_new_trait_upgrade = false;
    bool is_new_conqueror_dungeon_goto = false;
    bool is_new_conqueror_dungeon_slot = false;
    bool is_new_conqueror_dungeon_enter = false;
    bool is_new_castle_open = false;
    bool is_new_castle_tab = false;
    bool is_new_castle_upgrade = false;
    bool is_new_boss_dungeon_goto = false;
    bool is_new_raid_dungeon_goto = false;
    bool is_new_raid_dungeon_enter = false;
    bool is_new_promotion_guide = false;
    bool is_displayed_first_starter_package = false;

    // Has to be kept in step with the members by hand: a new field needs both a declaration with a
    // default and an entry here. The order differs from the declarations, since the fields that
    // nothing reads are grouped together above but stand among the others in this list.
    BF_FIELDS(nickname, coin, trait_point, high_trait_point, energy, gem_red, gem_yellow, gem_green, gem_blue,
              gem_purple, gem_rainbow, stone, normal_currency, rare_currency, epic_currency, normal_master_card,
              rare_master_card, epic_master_card, noads_ticket, diamond, silver_key, gold_key, diamond_key, token,
              next_drop_box_reset_time, normal_drop_box_ads_count, epic_drop_box_ads_count, epic_drop_box_buy_count,
              bonus_meat_reset_time, ads_bonus_count, get_card_ads_count, get_card_ads_cooltime, next_get_card_time,
              get_hero_gem_ads_count, get_hero_gem_ads_cooltime, next_get_hero_gem_time, selected_units, tutorial_phase,
              current_stage, equipped_skill, ads_view_count, interstitial_ads_view_count,
              interstitial_ads_view_count_Reset, is_shard2_package_showed, is_free_unit_auto_popup,
              is_tutorial_hero_used, ads_bonus_card_count, is_speed_up_on, is_free_unit_show_ads, free_unit_unlock_time,
              is_free_random_reward, deck_data, is_free_nickname_changed, unit_destroyer_package_type,
              unit_destroyer_package_expired_time, is_unit_destroyer_auto_popup,
              is_unit_destroyer_auto_popup_first_defeat, destroyer_auto_popup_defeat_count, is_intro_showed,
              is_suggest_account_linked_purchased, is_suggest_account_linked_rank, purchase_ids, temporaryNoAdsEndTime,
              is_temporary_noads, is_indicator_user, account_made_time, total_ads_view_count, is_leave_interstitial,
              is_special_stage_cannon_tutorial, is_special_stage_hero_tutorial, is_special_stage_injured_tutorial,
              is_special_stage_thief_tutorial, is_special_stage_smog_tutorial, last_energy_refill_time,
              is_promotion_tutorial, level_count_list, hard_level_count, is_new_user_after_with_pollen,
              is_old_user_send_event, remove_ads_recommend_next_time, todays_unit, todays_unit_reset_time,
              is_daily_unit_ui_showed, is_3days_package_ui_showed, noads_noti_active_time,
              reward_noads_noti_active_time, destroyer_noti_active_time, chapter_package_noti_active_time,
              shard_package_noti_active_time, daily_warrior_noti_active_time, day3_noti_active_time,
              starter_noti_active_time, hero_package_noti_active_time, unit_promotion_package_noti_active_time,
              stage_playCount_starter_package, promotion_package_noti_active_time,
              winter_daily_warrior_noti_active_time, stage_playCount_interstitial_noads_recommend_popup,
              is_starter_package_auto_popup_first_defeat, starter_package_auto_popup_defeat_count,
              show_reward_ads_count_reward_noads5d_recommend_popup, is_bigbang_user, patrol_auto_sweep_count,
              last_patrol_auto_sweep_refill_time, last_receive_patrol_auto_sweep_time, is_new_card_tab_open_tutorial,
              is_new_review_popup, is_new_deck_open, is_new_patrol_open, is_new_patrol_goto_sweep,
              is_new_patrol_free_sweep, is_first_patrol_free, is_new_shop_open, is_new_chapterpass_open,
              is_new_chapterpass_guide, is_new_chapterpass_get_reward, is_new_seven_days_quest_icon,
              is_new_seven_days_quest_reward, is_new_normal_box_shop_guide, is_new_normal_box_gacha_guide,
              is_new_dungeon_open, is_new_gold_dungeon_goto, is_new_gold_dungeon_slot, is_new_gold_dungeon_enter,
              is_new_enhance_open, is_new_enhance_tab, is_new_trait_upgrade, is_new_conqueror_dungeon_goto,
              is_new_conqueror_dungeon_slot, is_new_conqueror_dungeon_enter, is_new_castle_open, is_new_castle_tab,
              is_new_castle_upgrade, is_new_boss_dungeon_goto, is_new_raid_dungeon_goto, is_new_raid_dungeon_enter,
              is_new_promotion_guide, open_count_normal_drop_box, open_count_epic_drop_box, open_count_premium_drop_box,
              unit_unlock_notify_step, hero_unlock_notify_step, download_version, is_new_chapter_pass,
              defeat_count_before_2stage, promotion_package_expired_time, is_set_promotion_package_expired_time,
              update_version, is_displayed_first_starter_package, is_received_first_patrol_reward, data_1_13,
              use_free_timer_boost, normal_drop_box_ads_enabled_time, epic_drop_box_ads_enabled_time, data_1_14)
};

}  // namespace bf
