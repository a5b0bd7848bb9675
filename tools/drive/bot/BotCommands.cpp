/*
 * Offers two text commands, `bot` and `compare`, whose handlers read their arguments, drive the
 * game through a Driver and fill a JSON answer. `PlayThrough` leaves the playing to a Bot and then
 * reports its totals and a log with one entry a battle. `CompareUnits` times how long a line holds
 * with nothing added, then with each unit and each hero, so that a reader can subtract the first
 * figure from the others.
 */
#include <fmt/format.h>

#include "config/heroes/HeroConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "drive/Commands.h"
#include "drive/Skirmish.h"
#include "drive/bot/Bot.h"
#include "drive/bot/UnitTrial.h"
#include "support/text/Strings.h"

namespace bf {
namespace {

// Two decimals are kept: 3.14159 becomes 314.159, then 314, then 3.14.
double Rounded(double value) { return std::round(value * 100) / 100; }

// An unset boss choice is written as null, so every entry has the same keys.
Json Describe(const Bot::Battle& battle) {
    std::vector<double> choices;
    for (const double moment : battle.choices) choices.push_back(Rounded(moment));
    return {{"stage", fmt::format("{}-{}", battle.stage.chapter_id, battle.stage.stage_id)},
            {"mode", EnumName(battle.mode)},
            {"victory", battle.isVictory},
            {"seconds", std::lround(battle.seconds)},
            {"days", Rounded(battle.days)},
            {"card_level", Rounded(battle.cardLevel)},
            {"trait_grade", battle.traitGrade},
            {"fortresses", DescribeFortresses(battle.fortresses)},
            {"choices", choices},
            {"boss_choice", battle.bossChoice ? Json(Rounded(*battle.bossChoice)) : Json()}};
}

void PlayThrough(Driver& driver, Arguments& arguments, Json& answer) {
    constexpr std::string_view kTries = "tries=";
    const Stage goal = arguments.StageName();
    // Lives to the end of the function, so the policy holds for the whole run. A second choices=
    // word destroys the first scope before the next is made.
    std::optional<ChoicePolicyScope> policy;
    int mostTries = std::numeric_limits<int>::max();
    while (!arguments.IsEmpty()) {
        const std::string word = arguments.Word();
        if (ChoicePolicyScope::Names(word)) {
            policy.emplace(driver, word);
        } else if (const auto tries =
                       word.starts_with(kTries) ? ParseNumber<int>(word.substr(kTries.size())) : std::nullopt;
                   tries && *tries > 0) {
            // Zero, negative or unreadable counts do not get here but fall through to the error.
            mostTries = *tries;
        } else {
            throw std::runtime_error(fmt::format("'{}' is neither choices=NAME nor tries=N, N from 1", word));
        }
    }
    Bot bot(driver);
    bot.PlayThrough(goal, mostTries);
    answer["battles"] = bot.Battles().size();
    answer["defeats"] = bot.Defeats();
    answer["days"] = Rounded(bot.Days());
    answer["log"] = Json::array();
    for (const auto& battle : bot.Battles()) answer["log"].push_back(Describe(battle));
}

Json Trials(Driver& driver, std::optional<int> unitId, int rounds, Enums::HeroType hero = Enums::HeroType::None) {
    Json held;
    for (const auto& horde : unit_trial::kHordes) {
        double total = 0;
        for (int round = 0; round < rounds; ++round) total += unit_trial::SecondsHeld(driver, unitId, horde, hero);
        // The mean over the rounds: 100, 110 and 120 seconds give 110.
        held[horde.name] = Rounded(total / rounds);
    }
    return held;
}

void CompareUnits(Driver& driver, Arguments& arguments, Json& answer) {
    // At least one round, since `Trials` divides by this number.
    const int rounds = std::max(1, arguments.Integer());
    // `SecondsHeld` only starts a skirmish over, so one has to be running first.
    skirmish::Start(driver);
    answer["without"] = Trials(driver, {}, rounds);
    for (const auto& [id, card] : NewCardConfig::CardDict) {
        const auto& unit = UnitConfig::UnitDict.at(card.unit_id);
        answer["units"].push_back({{"name", unit.description},
                                   {"tier", EnumName(unit.unit_tier)},
                                   {"held", Trials(driver, unit.unit_id, rounds)}});
    }
    for (const auto& [type, hero] : HeroConfig::HeroDict) {
        answer["heroes"].push_back({{"name", EnumName(type)}, {"held", Trials(driver, {}, rounds, type)}});
    }
}

}  // namespace

std::vector<Command> BotCommands() {
    return {
        {"bot", "bot C-S [choices=NAME] [tries=N]", PlayThrough},
        {"compare", "compare ROUNDS", CompareUnits},
    };
}

}  // namespace bf
