#pragma once

#include <optional>

namespace bf {

/// How both fortresses fared in the battle under way or the one just ended, as a player would read their gauges: the
/// share of its HP that each has left, and when the player's was first hit. Looked at once a glance; a battle whose
/// clock has gone back is a new one.
class FortressWatch {
public:
    void Look();

    /// Of the fortress's full HP, 0 to 1.
    double mine = 1;
    double enemy = 1;
    /// On the battle's clock; empty while the player's fortress is whole.
    std::optional<double> firstHit;
    /// When the player's fell below kBlow of its HP, which its gauge shows plainly where a first hit may be a scratch;
    /// empty until then.
    std::optional<double> firstBlow;
    static constexpr double kBlow = 0.9;
    /// When a boss stage's boss came, as either of the enemy's champions; empty until then.
    std::optional<double> boss;
    /// When the player's fortress last fell to its lowest share so far: in a win, where the battle turned.
    std::optional<double> lowest;

private:
    double lastClock = -1;
    double least = 1;
};

}  // namespace bf
