#pragma once

namespace bf {

/// Spends pieces on a locked unit, hero or skill once they cover its price, and tells whether they did. What is bought
/// this way gets an announcement of its own, so it is not marked as new.
template <class Unlockable>
bool UnlockWithPieces(Unlockable& entry, int price) {
    if (entry.is_unlocked || entry.piece < price) return false;
    entry.piece -= price;
    entry.Unlock();
    entry.is_new = false;
    return true;
}

}  // namespace bf
