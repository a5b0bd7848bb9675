/*
 * Builds the fight that the benchmarks measure and reduces its outcome to one number. StageFight
 * starts a skirmish, spawns mirrored pairs and waits for them to engage; FieldDigest then reads
 * both sides from UnitManager.
 */
#include "battle/StagedFight.h"

#include <cstring>
#include <iterator>

#include "battle/units/field/Battlefield.h"
#include "battle/units/roster/UnitManager.h"
#include "drive/Driver.h"
#include "drive/Skirmish.h"
#include "engine/time/Random.h"

namespace bf {
namespace {

constexpr int kArmy[] = {1, 3, 2, 4, 1, 5, 8, 3, 12, 9};
constexpr int kHorde[] = {1001, 1003, 1002, 1004, 1001, 1005, 1001, 1003, 1007, 1010};
constexpr double kSecondsToEngage = 8;

}  // namespace

void StageFight(Driver& driver, int unitCount) {
    skirmish::Start(driver);
    // Each pass adds one unit per side, so 50 gives 25 against 25, and an odd count loses one.
    for (int i = 0; i < unitCount / 2; ++i) {
        const Vec2 place{Random::Range(0.3f, 3.f), field::kLaneCenter.y + Random::Range(-1.1f, 1.1f)};
        // Only x is mirrored: a horde unit at 1.5 faces an army unit at -1.5 in the same row.
        UnitManager::Instance()->GetUnit(kArmy[i % std::size(kArmy)], place * Vec2{-1, 1}, 1e6f, 10);
        UnitManager::Instance()->GetUnit(kHorde[i % std::size(kHorde)], place, 1e6f, 10);
    }
    driver.Wait(kSecondsToEngage);
}

uint32_t FieldDigest() {
    uint32_t digest = 2166136261u;
    const auto fold = [&](auto value) {
        // The bits of the number as a double; the browser's standard library has no bit_cast.
        const double number = static_cast<double>(value);
        uint64_t bits;
        std::memcpy(&bits, &number, sizeof bits);
        // Multiplying after each exclusive-or makes the result depend on the order of units and
        // values.
        for (const int shift : {0, 32}) digest = (digest ^ static_cast<uint32_t>(bits >> shift)) * 16777619u;
    };
    for (const bool isEnemy : {false, true}) {
        for (const auto& unit : UnitManager::Instance()->Side(isEnemy)) {
            fold(unit->Position().x);
            fold(unit->Position().y);
            fold(unit->stat->Hp.Value());
        }
    }
    return digest;
}

}  // namespace bf
