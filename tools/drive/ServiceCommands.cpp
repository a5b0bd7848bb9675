#include "battle/flow/debug/CheatManager.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/record/SaveKeys.h"
#include "data/wallet/WalletDataArchive.h"
#include "drive/Commands.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "platform/database/TreeShape.h"
#include "support/text/Strings.h"

namespace bf {
namespace {

void Db(Driver& driver, Arguments& arguments, Json& answer) {
    const std::string verb = arguments.Word();
    const std::string path = arguments.Word();
    if (verb == "set") {
        driver.DbSet(path, ParseJson(arguments.Rest()));
    } else if (verb != "get") {
        throw std::runtime_error("db takes 'get' or 'set'");
    }
    answer["value"] = driver.DbGet(path);
}

/// The keys of the record whose value in the game differs from the saved one, or null while a save is on its way: at
/// rest, what the game shows that a kill would take away.
Json Unsaved(Driver& driver) {
    if (!GameData::IsDataFilled() || driver.User().empty()) return Json::array();
    if (!BFNetworkManager::Instance()->IsIdle()) return nullptr;
    // Each as the database gives it back, in which an empty list is no value.
    const auto stored = [](const Json& value) {
        nlohmann::json tree = platform::tree_shape::ToStored(nlohmann::json::parse(value.dump()));
        platform::tree_shape::RestoreLists(tree);
        return tree;
    };
    Json keys = Json::array();
    for (const std::string& key : AllSaveKeys()) {
        if (stored(BFNetworkManager::GetResponseData(key)) != stored(driver.DbGet("user_data_live/$user/" + key)))
            keys.push_back(key);
    }
    return keys;
}

void State(Driver& driver, Arguments&, Json& answer) {
    answer["scene"] = scene::Name();
    DescribeBattle(answer);
    answer["time_scale"] = Time::Scale();
    answer["user"] = driver.User();
    answer["now"] = driver.Now().ToIso();
}

int WholeNumber(std::string_view text) {
    if (const auto number = ParseNumber<int>(text)) return *number;
    throw std::runtime_error(fmt::format("'{}' is not a whole number", text));
}

/// The names that a balance of `progress` takes: the wallet's currencies.
std::string CurrencyNames() {
    std::vector<std::string> names;
    for (const auto kind : EnumValues<Enums::ItemIndex>()) {
        if (WalletDataArchive::IsCurrency(kind)) names.push_back(EnumName(kind));
    }
    return fmt::format("{}", fmt::join(names, ", "));
}

/// Read whole before the player is replaced, so that a bad word changes nothing.
void ReadProgressOption(const std::string& word, Progress& progress) {
    const auto sides = Split(word, '=');
    if (word == "all") {
        progress.ownsEverything = true;
    } else if (word == "tutorials") {
        progress.tutorialsDone = false;
    } else if (word == "popups") {
        progress.quietLobby = false;
    } else if (sides.front() == "cards") {
        progress.cardLevel = WholeNumber(sides.back());
    } else if (const auto kind = ParseEnum<Enums::ItemIndex>(sides.front()); kind && sides.size() == 2) {
        if (!WalletDataArchive::IsCurrency(*kind))
            throw std::runtime_error(
                fmt::format("'{}' is no currency of the wallet, which holds {}", sides.front(), CurrencyNames()));
        progress.balances[*kind] = WholeNumber(sides.back());
    } else {
        throw std::runtime_error(fmt::format(
            "'{}' is none of all, tutorials, popups, cards=N or a balance NAME=N of {}", word, CurrencyNames()));
    }
}

void StartAt(Driver& driver, Arguments& arguments, Json&) {
    const Stage stage = arguments.StageName();
    Progress progress{.chapter = stage.chapter_id, .stage = stage.stage_id, .likeTheBot = true};
    while (!arguments.IsEmpty()) ReadProgressOption(arguments.Word(), progress);
    driver.StartAt(progress);
}

/// The game itself never shows its developer buttons.
void Developer(Driver&, Arguments& arguments, Json&) {
    const std::string state = arguments.Word();
    if (state != "on" && state != "off") throw std::runtime_error("developer takes 'on' or 'off'");
    CheatManager::Instance()->IsCheatable.SetValue(state == "on");
}

/// A time such as 2026-03-02T09:30:00Z.
DateTime TimeArgument(Arguments& arguments, const char* command) {
    const std::string text = arguments.Word();
    const auto time = DateTime::TryParse(text);
    if (!time)
        throw std::runtime_error(std::string(command) + " takes a time such as 2026-03-02T09:30:00Z, not " + text);
    return *time;
}

/// Starts again on the same clock, or on the device's clock set to another time meanwhile.
void Restart(Driver& driver, Arguments& arguments, Json&) {
    if (arguments.IsEmpty()) return driver.Restart();
    driver.Restart(TimeArgument(arguments, "restart"));
}

void Ad(Driver& driver, Arguments& arguments, Json&) {
    const std::string ending = arguments.Word();
    if (ending != "finish" && ending != "close") throw std::runtime_error("ad takes 'finish' or 'close'");
    ending == "finish" ? driver.FinishAd() : driver.CloseAd();
}

}  // namespace

std::vector<Command> ServiceCommands() {
    return {
        {"db", "db get PATH, db set PATH JSON", Db},
        {"state", "state", State},
        {"unsaved", "unsaved", [](Driver& driver, Arguments&, Json& answer) { answer["unsaved"] = Unsaved(driver); }},
        {"events", "events", [](Driver& driver, Arguments&, Json& answer) { answer["events"] = driver.TakeEvents(); }},
        {"launch", "launch", [](Driver& driver, Arguments&, Json&) { driver.Launch(); }},
        {"restart", "restart [TIME]", Restart},
        {"clock", "clock TIME",
         [](Driver& driver, Arguments& arguments, Json&) { driver.SetClock(TimeArgument(arguments, "clock")); }},
        {"progress", "progress C-S [all] [tutorials] [popups] [cards=N] [Gold=N ...]", StartAt},
        {"roster", "roster", [](Driver&, Arguments&, Json& answer) { answer["roster"] = DescribeRoster(); }},
        {"ad", "ad finish|close", Ad},
        {"developer", "developer on|off", Developer},
    };
}

}  // namespace bf
