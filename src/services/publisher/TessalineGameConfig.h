#pragma once

#include <string>

#include "support/record/Fields.h"

namespace bf {

/// The publisher's remote switches for the game: the object "game_settings" of its remote
/// configuration. docs/settings.md describes each.
struct TessalineGameConfig {
    // JSON texts that replace a packaged table; empty or "{}" keeps it.
    std::string config_battle_spawn;
    std::string config_battle;
    std::string config_unit;
    std::string config_skill;

    int popup_noads_count = 0;
    int popup_starter_stage_count = 0;
    int pu_count_max = 0;
    int destroyer_pop_count = 0;
    int rate_us_time = 0;
    int interstitial_ads_sale = 0;
    int interstitial_ads_time = 0;
    int banner_timing = 0;
    int gamespeed_controller = 0;

    // JSON texts.
    std::string raid_ban_unit_list;
    std::string purchase_select_control;
    std::string reward_ads_control;

    int purchase_noads_popup = 0;
    std::string version;

    BF_FIELDS(config_battle_spawn, config_battle, config_unit, config_skill, popup_noads_count,
              popup_starter_stage_count, pu_count_max, destroyer_pop_count, rate_us_time, interstitial_ads_sale,
              interstitial_ads_time, banner_timing, gamespeed_controller, raid_ban_unit_list, purchase_select_control,
              reward_ads_control, purchase_noads_popup, version)
};

}  // namespace bf
