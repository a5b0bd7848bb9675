#include <fmt/format.h>

#include "drive/Commands.h"
#include "drive/bot/Bot.h"

namespace bf {
namespace {

double Rounded(double value) { return std::round(value * 100) / 100; }

Json Describe(const Bot::Battle& battle) {
    return {{"stage", fmt::format("{}-{}", battle.stage.chapter_id, battle.stage.stage_id)},
            {"victory", battle.isVictory},
            {"seconds", std::lround(battle.seconds)},
            {"days", Rounded(battle.days)},
            {"card_level", Rounded(battle.cardLevel)},
            {"trait_grade", battle.traitGrade}};
}

void PlayThrough(Driver& driver, Arguments& arguments, Json& answer) {
    const Stage goal = arguments.StageName();
    Bot bot(driver);
    bot.PlayThrough(goal);
    answer["battles"] = bot.Battles().size();
    answer["defeats"] = bot.Defeats();
    answer["days"] = Rounded(bot.Days());
    answer["log"] = Json::array();
    for (const auto& battle : bot.Battles()) answer["log"].push_back(Describe(battle));
}

}  // namespace

std::vector<Command> BotCommands() { return {{"bot", "bot C-S", PlayThrough}}; }

}  // namespace bf
