#pragma once

#include <vector>

#include "core/Enums.h"
#include "support/record/Fields.h"

namespace bf {

/// The onboarding flags and the deck of each game mode, stored as "data_1_13" in the "player" record. A flag only
/// ever turns on; each setter marks the record for saving.
struct PlayerData_1_13 {
    bool is_shop_content_open = false;
    bool is_first_dropbox_tutorial = false;
    bool is_first_normal_dropbox = false;
    bool is_second_normal_dropbox = false;
    bool is_first_epic_premium_dropbox = false;
    bool is_deploy_content_open = false;
    bool is_deploy_tutorial = false;
    bool is_skill_dropbox_tutorial = false;
    bool is_skill_use_tutorial = false;
    bool is_enhance_content_open = false;
    bool is_trait_tutorial = false;
    bool is_challenge_tutorial = false;
    bool is_dungeon_content_open = false;
    bool is_gold_dungeon_open = false;
    bool is_gold_dungeon_slot_guide = false;
    bool is_gold_dungeon_enter_guide = false;
    bool is_patrol_content_open = false;
    bool is_patrol_guide = false;
    bool is_patrol_sweep_guide = false;
    bool is_patrol_sweep_free_guide = false;
    bool is_conqueror_dungeon_open = false;
    bool is_chapter_pass_content_open = false;
    bool is_chapter_pass_guide = false;
    bool is_chapter_pass_reward_guide = false;
    bool is_boss_dungeon_open = false;
    bool is_raid_enter_guide = false;

    // Unit ids.
    std::vector<int> stage_deck;
    std::vector<int> gold_dungeon_deck;
    std::vector<int> conqueror_dungeon_deck;
    std::vector<int> boss_dungeon_deck;
    std::vector<int> raid_deck;

    BF_FIELDS(is_shop_content_open, is_first_dropbox_tutorial, is_first_normal_dropbox, is_second_normal_dropbox,
              is_first_epic_premium_dropbox, is_deploy_content_open, is_deploy_tutorial, is_skill_dropbox_tutorial,
              is_skill_use_tutorial, is_enhance_content_open, is_trait_tutorial, is_challenge_tutorial,
              is_dungeon_content_open, is_gold_dungeon_open, is_gold_dungeon_slot_guide, is_gold_dungeon_enter_guide,
              is_patrol_content_open, is_patrol_guide, is_patrol_sweep_guide, is_patrol_sweep_free_guide,
              is_conqueror_dungeon_open, is_chapter_pass_content_open, is_chapter_pass_guide,
              is_chapter_pass_reward_guide, is_boss_dungeon_open, is_raid_enter_guide, stage_deck, gold_dungeon_deck,
              conqueror_dungeon_deck, boss_dungeon_deck, raid_deck)

    /// The mode's live deck; an empty one for a value that is no game mode.
    const std::vector<int>& GetDeck(Enums::GameMode mode) const;
    /// Stores the deck as given: its length and contents are the deck screen's business.
    void SetDeck(Enums::GameMode mode, std::vector<int> unitIds);

    void SetIsShopContentOpen() { Raise(is_shop_content_open); }
    void SetIsFirstDropboxTutorial() { Raise(is_first_dropbox_tutorial); }
    void SetIsFirstNormalDropBox() { Raise(is_first_normal_dropbox); }
    void SetIsSecondNormalDropBox() { Raise(is_second_normal_dropbox); }
    void SetIsFirstEpicPremiumDropBox() { Raise(is_first_epic_premium_dropbox); }
    void SetIsDeployTutorial() { Raise(is_deploy_tutorial); }
    void SetIsSkillDropBoxTutorial() { Raise(is_skill_dropbox_tutorial); }
    void SetIsSkillUseTutorial() { Raise(is_skill_use_tutorial); }
    void SetIsEnhanceContentOpen() { Raise(is_enhance_content_open); }
    void SetIsTraitTutorial() { Raise(is_trait_tutorial); }
    void SetIsChallengeTutorial() { Raise(is_challenge_tutorial); }
    void SetIsDungeonContentOpen() { Raise(is_dungeon_content_open); }
    void SetIsGoldDungeonOpen() { Raise(is_gold_dungeon_open); }
    void SetIsGoldDungeonSlotGuide() { Raise(is_gold_dungeon_slot_guide); }
    void SetIsGoldDungeonEnterGuide() { Raise(is_gold_dungeon_enter_guide); }
    /// Also starts the patrol with two hours on its clock.
    void SetIsPatrolContentOpen();
    void SetIsPatrolGuide() { Raise(is_patrol_guide); }
    void SetIsPatrolSweepGuide() { Raise(is_patrol_sweep_guide); }
    void SetIsPatrolSweepFreeGuide() { Raise(is_patrol_sweep_free_guide); }
    void SetIsConquerorDungeonOpen() { Raise(is_conqueror_dungeon_open); }
    void SetIsChapterPassContentOpen() { Raise(is_chapter_pass_content_open); }
    void SetIsChapterPassGuide() { Raise(is_chapter_pass_guide); }
    void SetIsChaptePassRewardGuide() { Raise(is_chapter_pass_reward_guide); }
    void SetIsBossDungeonOpen() { Raise(is_boss_dungeon_open); }
    void SetIsRaidEnterGuide() { Raise(is_raid_enter_guide); }

private:
    static void Raise(bool& flag);
};

/// The onboarding flag of the card collection, stored as "data_1_14" in the "player" record.
struct PlayerData_1_14 {
    bool is_collection_open = false;
    BF_FIELDS(is_collection_open)

    void SetIsCollectionOpen();
};

}  // namespace bf
