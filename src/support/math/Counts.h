#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace bf {

/// The rule for the player's counts that grants from outside can raise (balances, tickets, pieces, experience, quest
/// and pass progress, the amounts of a reward list): they are 32-bit and saturate instead of wrapping, at the largest
/// int and at its negation, so that a count can always be negated and a stored record always reads back.
inline constexpr int kLargestCount = std::numeric_limits<int>::max();

constexpr int SaturatedCount(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, -kLargestCount, kLargestCount));
}

/// The count with the change added.
constexpr int AddToCount(int count, int change) { return SaturatedCount(int64_t{count} + change); }

/// A count that a stored record holds within a limit (a day's ads used or sweeps left, a product's purchases, the
/// opens towards a guarantee, a level of a table), read back within what the game itself writes: from zero to `most`.
/// A damaged or edited record then grants no more than the limit allows.
constexpr int StoredCount(int stored, int most = kLargestCount) { return std::clamp(stored, 0, std::max(most, 0)); }

/// A level that a record holds, played as the last row of its table where it lies beyond it: a later version's table
/// may go further, and what the record holds beyond this one's top is written back as it was read while the level
/// stays at the top.
class TableLevel {
public:
    /// The level to play: the stored one, from zero to `top`.
    constexpr int Load(int stored, int top) {
        held = stored;
        tableTop = top;
        return StoredCount(stored, top);
    }
    /// What the record is to hold for the level played.
    constexpr int Stored(int played) const { return played == tableTop && held > tableTop ? held : played; }
    /// Once the level has been taken back, what lay beyond the top is gone with it.
    constexpr void Forget() { held = 0; }

private:
    int held = 0;
    int tableTop = 0;
};

}  // namespace bf
