#pragma once

#include <string>

#include "config/rewards/ItemConfig.h"
#include "core/Stage.h"
#include "services/analytics/PollenEventController.h"

namespace bf {

/// What the screens show of one of the three daily dungeons, and what a sweep of it pays.
struct DungeonOffer {
    Enums::Dungeon dungeon;
    Enums::GameMode mode;
    StageState unlockStage;
    const int* maxLevel;

    const char* nameKey;
    const char* descriptionKey;
    const char* rewardLabelKey;
    const char* picture;
    const char* banner;
    const char* ticketIcon;
    /// What it pays in.
    Enums::ItemIndex rewardKind;

    /// For a level whose target has lost all its HP.
    RewardList (*fullReward)(int level);
    const char* sweepSource;
    PollenEventController::AdPlacement doubleSweepAd, doubleBattleAd;

    /// Throws for the raid.
    static const DungeonOffer& Of(Enums::Dungeon dungeon);

    /// The level after the best one cleared, or else the last.
    int NextLevel() const;
    /// The level below the one entered next, which a sweep pays for: the best cleared, and the one below the last once
    /// the last is won; 0 before the first.
    int SweptLevel() const;
    bool IsUnlocked() const;
    int FreeTickets() const;
    /// The free tickets as their pill holds them: exact up to four figures, then cut short ("12.3K").
    std::string FreeTicketsText() const;
    /// To where more of what it pays comes from: the dungeon tab while a free ticket enters it, or else the shop's
    /// packages as they stand.
    void LeadToMore() const;
    /// The dungeon tab also while it holds only ad tickets, or else the shop's packages scrolled to the dungeon
    /// tickets.
    void LeadToMoreWhileAnyTicket() const;
};

}  // namespace bf
