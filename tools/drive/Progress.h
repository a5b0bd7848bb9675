#pragma once

#include <map>

#include "core/Enums.h"
#include "support/object/Object.h"

namespace bf {

/// A player to start as, without playing up to there: `StartAt({1, 4})`,
/// `StartAt({.chapter = 2, .stage = 5, .balances = {{ItemIndex::Gold, 9000}}})`.
struct Progress {
    // The last Normal stage won; every earlier one is won and rewarded too. With 1-0 the first battle starts.
    int chapter = 1;
    int stage = 1;
    std::map<Enums::ItemIndex, int> balances;
    /// The intro and every tutorial and guide count as seen.
    bool tutorialsDone = true;
    /// The lobby's automatic popups are put off for good.
    bool quietLobby = true;
    /// Owns every unit, hero and skill, not only what the stages give.
    bool ownsEverything = false;
    /// Of every card; from 0.
    int cardLevel = 0;
    /// Changes the loaded archives further, just before they are saved.
    Action prepare;
};

/// Signs in and replaces the player's record with one that has this progress. For a game that has not run a frame yet.
void WriteProgress(const Progress& progress);

}  // namespace bf
