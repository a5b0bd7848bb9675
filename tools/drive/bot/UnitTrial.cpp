#include "drive/bot/UnitTrial.h"

#include "battle/combat/fortress/Fortress.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/units/roster/UnitManager.h"
#include "config/units/UnitConfig.h"
#include "drive/Driver.h"
#include "drive/Skirmish.h"

namespace bf::unit_trial {
namespace {

constexpr double kStepSeconds = 0.25;
constexpr double kLongestSeconds = 400;
/// What the fortress has lost when the line counts as broken.
constexpr double kSiegeDamage = 300;
constexpr double kExperiencePerThreat = 10;

/// Threat per second.
double StreamAt(double seconds) { return 0.6 + 0.008 * seconds; }

float StrengthAt(double seconds) { return static_cast<float>(1 + seconds / 80); }

struct Card {
    int unitId = 0;
    double dueAt = 0;
};

}  // namespace

double SecondsHeld(Driver& driver, std::optional<int> unitId, const Horde& horde) {
    skirmish::StartOver();
    const auto roster = UnitManager::Instance();
    const auto fortress = GameModeManager::Instance()->CurrentModeController()->myFortress;
    std::vector<Card> deck{{UnitConfig::GetUnitId(Enums::UnitType::Knight)},
                           {UnitConfig::GetUnitId(Enums::UnitType::Elf_Archer)}};
    if (unitId) deck.push_back({*unitId});

    double now = 0, due = 0, sent = 0;
    size_t turn = 0;
    for (; now < kLongestSeconds && fortress->MaxHp - fortress->Hp.Value() < kSiegeDamage; now += kStepSeconds) {
        for (Card& card : deck) {
            if (now < card.dueAt) continue;
            roster->GetUnit_Cycle(card.unitId);
            card.dueAt += UnitConfig::UnitDict.at(card.unitId).unit_cooltime;
        }
        for (due += StreamAt(now) * kStepSeconds; sent < due; ++turn) {
            const int monster = horde.kinds[turn % horde.kinds.size()];
            roster->GetUnit(monster, StrengthAt(now));
            sent += UnitConfig::UnitDict.at(monster).acquire_exp / kExperiencePerThreat;
        }
        driver.Wait(kStepSeconds);
    }
    return now;
}

}  // namespace bf::unit_trial
