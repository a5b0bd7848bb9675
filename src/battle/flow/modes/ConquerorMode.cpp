/*
 * Sets up the conqueror dungeon's waves and cannon fortress, ends the battle in victory when that
 * fortress falls, and bases the reward on the HP it has left.
 */
#include "battle/flow/modes/ConquerorMode.h"

#include "battle/combat/fortress/CannonFortress.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/units/roster/WaveManager.h"
#include "config/dungeons/DungeonConquerorConfig.h"

namespace bf {

ConquerorMode::ConquerorMode()
    : DungeonMode({.mode = Enums::GameMode::ConquerorMode,
                   .dungeon = Enums::Dungeon::Conqueror,
                   .nameKey = "text_dungeon_trait_name",
                   .landscape = 2,
                   .victoryXp = Enums::AccountXpType::ConquerorDungeon_Clear,
                   .defeatXp = Enums::AccountXpType::ConquerorDungeon_Failed,
                   .challenge = Enums::ChallengeClearType::ConquerorDungeonClear,
                   .rewardSource = "dungeon_conqueror_reward"}) {}

void ConquerorMode::StartEnemy() {
    BrackenfellManager::Instance()->WaveMgr->PlayDungoenConquerorWave(Level);
    // Takes the maximum HP of the player's castle, which DungeonMode::PlayMode has already raised
    // by the time it calls StartEnemy.
    enemyFortress.As<CannonFortress>()->Initialized(Level, myFortress->MaxHp);
    enemyFortress->OnExplosionFortress.Set(this, [this] { EndMode(true); });
}

RewardList ConquerorMode::GetReward() const {
    // The cast drops the fraction, so a fortress with 0.9 HP left counts as having 0.
    return DungeonConquerorConfig::GetReward(Level, static_cast<int>(enemyFortress->Hp.Value()));
}

}  // namespace bf
