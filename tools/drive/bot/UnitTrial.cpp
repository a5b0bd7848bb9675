/*
 * Stages one timed fight per call of `SecondsHeld` and returns how long the fortress held out. The
 * skirmish is started over, and then every quarter of a second the hero is stepped, cards whose
 * cooldown has passed are summoned, and monsters are sent to match a growing stream of threat. The
 * fight ends when the fortress has lost enough health or the time limit is reached. The local
 * clock advances by the same step that the driver waits.
 */
#include "drive/bot/UnitTrial.h"

#include "battle/combat/fortress/Fortress.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/units/roster/UnitManager.h"
#include "config/heroes/HeroControllerConfig.h"
#include "config/units/UnitConfig.h"
#include "drive/Driver.h"
#include "drive/Skirmish.h"

namespace bf::unit_trial {
namespace {

constexpr double kStepSeconds = 0.25;
// A result of 400 therefore means that the line was not broken in time.
constexpr double kLongestSeconds = 400;
/// What the fortress has lost when the line counts as broken.
constexpr double kSiegeDamage = 300;
constexpr double kExperiencePerThreat = 10;

/// Threat per second.
double StreamAt(double seconds) { return 0.6 + 0.008 * seconds; }

// Monsters start at strength 1 and reach 2 after 80 seconds and 5 after 320.
float StrengthAt(double seconds) { return static_cast<float>(1 + seconds / 80); }

struct Card {
    int unitId = 0;
    double dueAt = 0;
};

/// Summons the hero as a stage's player could: after the first wait, and again a while after each fall.
class HeroCall {
public:
    explicit HeroCall(Enums::HeroType hero)
        : hero(hero),
          rules(HeroControllerConfig::heroControllerDict.at(static_cast<int>(Enums::GameMode::NormalMode) + 1)),
          dueAt(rules.cooldown_1) {}

    void Step(double now) {
        const auto roster = UnitManager::Instance();
        if (hero == Enums::HeroType::None || summons >= rules.available_count || now < dueAt) return;
        if (summons > 0 && roster->IsHeroAlive(hero)) return;
        // The fall is dated to the first step that finds the hero gone. If that is at 50.25 and
        // the second cooldown is 30, the next summons comes at 80.25.
        if (summons > 0 && !fellAt) fellAt = now;
        if (fellAt && now < *fellAt + rules.cooldown_2) return;

        const auto fortress = GameModeManager::Instance()->CurrentModeController()->myFortress;
        fortress->SetHeroBuff();
        roster->GetHero(hero, fortress->heroSummonPos());
        ++summons;
        // Cleared so that the next fall is timed from its own moment.
        fellAt.reset();
    }

private:
    Enums::HeroType hero;
    // Declared before `dueAt`, whose initial value is read from it.
    const HeroControllerConfig::HeroController& rules;
    double dueAt;
    int summons = 0;
    std::optional<double> fellAt;
};

}  // namespace

double SecondsHeld(Driver& driver, std::optional<int> unitId, const Horde& horde, Enums::HeroType hero) {
    skirmish::StartOver();
    const auto roster = UnitManager::Instance();
    const auto fortress = GameModeManager::Instance()->CurrentModeController()->myFortress;
    std::vector<Card> deck{{UnitConfig::GetUnitId(Enums::UnitType::Knight)},
                           {UnitConfig::GetUnitId(Enums::UnitType::Elf_Archer)}};
    if (unitId) deck.push_back({*unitId});

    HeroCall heroCall(hero);
    double now = 0, due = 0, sent = 0;
    size_t turn = 0;
    for (; now < kLongestSeconds && fortress->MaxHp - fortress->Hp.Value() < kSiegeDamage; now += kStepSeconds) {
        heroCall.Step(now);
        for (Card& card : deck) {
            if (now < card.dueAt) continue;
            roster->GetUnit_Cycle(card.unitId);
            // Added to the due time and not to `now`, so that the rounding to steps does not pile
            // up: a cooldown of 1.1 is due at 1.1 and 2.2 and met at 1.25 and 2.25.
            card.dueAt += UnitConfig::UnitDict.at(card.unitId).unit_cooltime;
        }
        // At 100 seconds the stream is 1.4 a second, or 0.35 a step, so monsters worth 1 each come
        // about every third step. Whatever is sent beyond `due` delays the next one.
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
