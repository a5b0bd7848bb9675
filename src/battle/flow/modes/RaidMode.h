#pragma once

#include "battle/flow/modes/GameMode.h"
#include "config/dungeons/RaidConfig.h"

namespace bf {

class RaidBossFortress;

/// The weekly raid. Each beaten boss gives way to a stronger one, and the score is all the damage dealt before the time
/// runs out or the castle falls. Either way the level reached is rewarded and the score goes to the leaderboard.
class RaidMode : public GameMode {
public:
    BF_NESTED_ENUM(PlayStat, NotSet = 0, Play = 1, End = 2);

    RaidMode() : GameMode(Enums::GameMode::RaidMode) {}

    void SetStageIndex(int index) { stage_idx = index; }
    /// The row of the boss that stands just now.
    const RaidConfig::RaidBoss& CurrentBoss() const { return RaidConfig::BossDict.at(boss_idx); }
    int BossLevel() const { return boss_level; }
    double TotalDamage() const { return totalDamage; }
    void AddUsedHero(Enums::HeroType heroType);

    /// After a raid, also leads back to the entry popup.
    void Initialized() override;
    void PreparePlay() override;
    Field GetField() const override { return {.type = StageRow().field_type}; }
    int GetLandscape() const override { return LandscapeOfChapter(StageRow().chapter_id); }
    void PlayMode() override;
    void Surrend() override;
    /// Only giving up is no victory.
    void EndMode(bool isVictory) override;

private:
    const RaidConfig::ResponseRaidStage& StageRow() const { return RaidConfig::StageDict.at(stage_idx); }
    RaidBossFortress& RaidBoss() const;

    void OnFrame() override;
    void PayEntry();
    void SetUpBoss();
    void AddScore(double damage);
    void BringNextBoss();
    void StrikeArmy() const;
    void ReportCompletion(PollenEventController::RaidCompletionType type) const;
    RewardList GrantClearReward() const;
    void UploadScore();
    /// The board has not taken the battle's score as the week's best.
    void LostBest(int battle);
    Routine PlayResult();

    int stage_idx = 1;
    int boss_idx = 0;
    int boss_level = 0;
    // Seconds of game time
    float current_time = 0;
    float current_skill_time = 0;
    PlayStat playStat = PlayStat::NotSet;
    double totalDamage = 0;
    bool isPaidWithGold = false;
    bool isPlayedDungeon = false;
    /// Counts the battles played, so that a board's late answer changes only the result of its own.
    int battles = 0;
    /// Whether the result calls the score the week's best: until the board says otherwise.
    bool isBest = false;
    /// In the order of their summoning.
    std::vector<Enums::HeroType> usedHeroList;
};

}  // namespace bf
