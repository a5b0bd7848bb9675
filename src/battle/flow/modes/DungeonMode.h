#pragma once

#include "battle/flow/modes/GameMode.h"
#include "config/rewards/ItemConfig.h"
#include "support/time/DateTime.h"

namespace bf {

/// What the three daily dungeons share: a level to play, and the way their battles end. Won or lost, a battle takes a
/// free ticket and pays for the damage done; giving up takes and pays nothing.
class DungeonMode : public GameMode {
public:
    /// What tells one dungeon's battles from another's.
    struct Rules {
        Enums::GameMode mode;
        Enums::Dungeon dungeon;
        const char* nameKey;
        int landscape;
        Enums::AccountXpType victoryXp, defeatXp;
        Enums::ChallengeClearType challenge;
        const char* rewardSource;
        /// Whether leaving a won battle's result shows the day at once, rather than letting the dawn that the victory
        /// began run on.
        bool isDayAtOnceAfterVictory = true;
    };

    int Level = 1;

    /// For the damage done so far.
    virtual RewardList GetReward() const = 0;

    void PreparePlay() override;
    int GetLandscape() const override { return rules.landscape; }
    void ShowTitle(LocalizedTMP& title) const override;
    void PlayMode() override;
    void EndMode(bool isVictory) override;
    void SetStageAction(const std::string& action) override;

protected:
    explicit DungeonMode(const Rules& rules) : GameMode(rules.mode), rules(rules) {}

    /// Sets up the enemy's side and whatever wins the battle. The player's fortress already stands.
    virtual void StartEnemy() = 0;

private:
    void RecordVictory() const;
    void RecordDefeat() const;
    Routine Complete();

    Rules rules;
    /// When the battle began, which tells whose day its ticket belongs to.
    DateTime enteredAt;
};

}  // namespace bf
