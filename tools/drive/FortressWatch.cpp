/*
 * Samples both fortresses' shares of HP at each Look and notes, on the battle's own clock, when
 * the player's was first hit, first fell below kBlow and last reached a new low, and when a boss
 * was first seen.
 */
#include "drive/FortressWatch.h"

#include <algorithm>

#include "battle/combat/fortress/Fortress.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/units/unit/BaseUnit.h"

namespace bf {
namespace {

std::optional<double> ShareLeft(const Ref<Fortress>& fortress) {
    if (!fortress || fortress->MaxHp <= 0) return std::nullopt;
    return std::clamp(fortress->Hp.Value() / fortress->MaxHp, 0.0, 1.0);
}

/// A boss may come as either champion, so he is told by his id.
bool HasSummonedBoss(const Ref<Fortress>& fortress) {
    if (!fortress) return false;
    return std::ranges::any_of(fortress->championUnit, [](const Ref<BaseUnit>& unit) {
        return unit && unit->UnitId > BaseUnit::kLastChampionId;
    });
}

}  // namespace

void FortressWatch::Look() {
    const auto game = GameManager::Instance();
    const auto modes = GameModeManager::Instance();
    if (!game || !modes || !modes->CurrentModeController()) return;
    const double clock = game->InGameTImer.Value();
    // A new battle drops all earlier readings: a clock of 0.5 after 80 clears them, while an equal
    // one, as in a pause, keeps them.
    if (clock < lastClock) *this = {};
    lastClock = clock;
    const auto mode = modes->CurrentModeController();
    // A fortress that is gone or has no HP set keeps its last reading.
    mine = ShareLeft(mode->myFortress).value_or(mine);
    enemy = ShareLeft(mode->enemyFortress).value_or(enemy);
    if (mine < 1 && !firstHit) firstHit = clock;
    if (mine < kBlow && !firstBlow) firstBlow = clock;
    // Strictly less, so staying at the same low does not move its time.
    if (mine < least) {
        least = mine;
        lowest = clock;
    }
    if (!boss && HasSummonedBoss(mode->enemyFortress)) boss = clock;
}

}  // namespace bf
