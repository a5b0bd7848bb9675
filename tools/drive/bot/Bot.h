#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "core/Enums.h"
#include "core/Stage.h"
#include "drive/FortressWatch.h"
#include "drive/bot/Navigator.h"
#include "support/time/DateTime.h"

namespace bf {

/// A sensible player who pays nothing and watches no ads. It reads the game's state to decide, but acts only by taps
/// and by staying away until the energy is back, so that its road is one that a person can walk.
class Bot {
public:
    struct Battle {
        Stage stage;
        /// A guide may lead the bot into another mode, which keeps the stage of the last Normal battle.
        Enums::GameMode mode = Enums::GameMode::NormalMode;
        bool isVictory = false;
        /// On the battle's clock, which stands still during choices.
        double seconds = 0;
        /// Since the bot began.
        double days = 0;
        /// The mean shown level of the deck's cards.
        double cardLevel = 0;
        int traitGrade = 0;
        FortressWatch fortresses;
        /// On the battle's clock, when each choice was taken. The clock stands still while a popup is open, so choices
        /// that followed each other without battle between them share a moment.
        std::vector<double> choices;
        /// When the boss choice, which the first champion's fall brings, was taken; empty in a battle without one.
        std::optional<double> bossChoice;
    };

    /// Plays the start-up through, if that is still to do.
    explicit Bot(Driver& driver);

    /// Plays until this Normal stage is cleared, or has been fought so many times, and the lobby is at rest. Throws,
    /// naming the open panels, when it is stuck on a screen or keeps losing one stage.
    void PlayThrough(const Stage& goal, int mostTries = std::numeric_limits<int>::max());

    const std::vector<Battle>& Battles() const { return battles; }
    int Defeats() const;
    double Days() const;

private:
    void EnterBattle();
    void Fight();
    void Record();

    Driver& driver;
    Navigator navigator;
    DateTime start;
    std::vector<Battle> battles;
    std::vector<double> choices;
    std::optional<double> bossChoice;
    int defeatsInARow = 0;
};

}  // namespace bf
