/*
 * Builds a player's save from a Progress and writes it straight to the database, for the game's
 * next start to find. WriteProgress signs in a new player, changes the data archives in memory one
 * step after another, uploads them and resets them, even when a step throws. The steps depend on
 * their order: the stages won decide the first skill and hero, and what is unlocked decides the
 * default deck. BotRosterAt and DescribeRoster deal in the same JSON shape, so a described roster
 * can serve as a kept one.
 */
#include "drive/Progress.h"

#include "config/GameConfig.h"
#include "config/units/NewCardConfig.h"
#include "core/Constants.h"
#include "data/account/AccountDataArchive.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/player/PlayerDataArchive.h"
#include "data/popups/AutoPopupDataArchive.h"
#include "data/record/ResponseUserData.h"
#include "data/record/SaveKeys.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/time/ServerTimeManager.h"
#include "data/trait/NewTraitDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "drive/Backstage.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/database/Database.h"
#include "platform/sign_in/SignIn.h"
#include "support/record/Json.h"
#include "support/text/Strings.h"

namespace bf {
namespace {

using platform::Platform;

void LoadNewPlayer() {
    // A shared world's server may refuse to make the player, and only its answer tells why nobody is signed in.
    const auto answer = std::make_shared<std::optional<platform::AuthResult>>();
    // The callback shares ownership of the answer, so it may still write there after this function
    // has returned or thrown.
    Platform::Current().signIn->SignInAnonymously([answer](const platform::AuthResult& result) { *answer = result; });
    Platform::Current().Step();
    // Throws only when there is no user and a failed answer has come; an answer without errors is
    // told as "cancelled".
    if (Backstage::User().empty() && *answer && !(*answer)->Succeeded()) {
        std::vector<std::string> reasons;
        for (const platform::AuthError& error : (*answer)->errors) reasons.push_back(error.message);
        throw std::runtime_error(
            fmt::format("the new player was not signed in: {}",
                        reasons.empty() ? "cancelled" : fmt::format("{}", fmt::join(reasons, "; "))));
    }
    ServerTimeManager::Instance()->SetClock(ServerTimeManager::SystemTime());
    GameConfig::InitConfig(GameConfig::PackagedDocument());
    GameData::SetData({});
}

void WinStages(const Progress& progress) {
    const auto stages = StageDataArchive::Instance();
    const auto normal = Enums::StageDifficulty::Normal;
    // Stage 0 means that nothing in the chapter is won yet. No such stage exists, so the chapter's
    // first is looked up instead.
    if (!stages->GetStageData({normal, progress.chapter, std::max(progress.stage, 1)})) {
        throw std::runtime_error(fmt::format("there is no stage {}-{}", progress.chapter, progress.stage));
    }
    for (auto& [chapter, chapterStages] : stages->StageDict) {
        for (auto& [number, stage] : chapterStages) {
            // Pairs compare by chapter, then by stage: for progress 2-3, stage 1-10 is won and 2-4
            // ends the walk, and 3-0 wins everything through chapter 2. Returning at the first
            // later stage relies on the stages coming in ascending order.
            if (std::pair(chapter, number) > std::pair(progress.chapter, progress.stage)) return;
            stage.PlayedStage();
            stage.isClear.SetValue(true);
            stage.isReceivedReward = true;
            stages->SetBestStageIndex({normal, chapter, number});
        }
    }
}

/// As if each newcomer's announcement had been seen.
template <class Roster, class Filter>
void Own(Roster& roster, Filter wanted) {
    // A member that is not wanted keeps its lock as it was, but its marks as a newcomer are
    // cleared all the same.
    for (auto& [type, member] : roster) {
        if (wanted(member)) member.Unlock();
        member.is_new = member.is_noti = false;
    }
}

void FillRoster(const Progress& progress) {
    const bool all = progress.ownsEverything;
    // The onboarding's second box holds the first skill.
    const auto stages = StageDataArchive::Instance();
    // Reads the stages' state, so WinStages must have run before.
    const bool hasFirstSkill =
        progress.tutorialsDone && stages->IsSameStageState(BFR::Constants::UnlockUnit_SkillStage);
    // The first hero joins once the stage that brings champions has been fought.
    const bool hasFirstHero = stages->IsSameStageState(BFR::Constants::UnlockIngameChampionStage);
    // A unit without a card, whose card id is 0, is left out even when everything is owned.
    // Without ownsEverything this call unlocks nobody and only clears the marks.
    Own(UnitDataArchive::Instance()->UnitDict,
        [&](const auto& unit) { return all && NewCardConfig::GetCardId(unit.unit_id) != 0; });
    Own(HeroDataArchive::Instance()->HeroDict,
        [&](const auto& hero) { return all || (hasFirstHero && hero.hero_type == Enums::HeroType::Hero_Knight); });
    Own(SkillDataArchive::Instance()->SkillDict,
        [&](const auto& skill) { return all || (hasFirstSkill && skill.skill_type == Enums::Skill::Meteor); });
}

// Unlocks the members that the JSON names and sets their levels; the others stay as they are. A
// name that is not in the enum or not in the roster throws, with the names before it already
// taken.
template <class Type, class Member>
void TakeLevels(OrderedMap<Type, Member>& roster, const Json& levels) {
    for (const auto& [name, level] : levels.items()) {
        const auto type = ParseEnum<Type>(name);
        if (!type || !roster.contains(*type))
            throw std::runtime_error(fmt::format("the bot's roster names '{}'", name));
        auto& member = roster.at(*type);
        member.Unlock();
        member.is_new = member.is_noti = false;
        member.level = level.template get<int>();
    }
}

void TakeBotRoster(const Json& roster) {
    for (auto& [type, unit] : UnitDataArchive::Instance()->UnitDict) {
        // Units are only ever unlocked here, so one owned already stays owned when the bot lacks
        // it.
        if (std::ranges::count(roster.at("units").get<std::vector<int>>(), unit.unit_id)) unit.Unlock();
        unit.is_new = unit.is_noti = false;
    }
    // Each card id leads to its level and promotion level, in this order: "12": [5, 1] puts card
    // 12 at level 5 and promotion 1.
    for (const auto& [id, levels] : roster.at("cards").items()) {
        auto& card = CardDataArchive::Instance()->CardDict.at(ParseNumber<int>(id).value_or(0));
        card.level.SetValue(levels.at(0).get<int>());
        card.promotion_level.SetValue(levels.at(1).get<int>());
    }
    TakeLevels(HeroDataArchive::Instance()->HeroDict, roster.at("heroes"));
    TakeLevels(SkillDataArchive::Instance()->SkillDict, roster.at("skills"));
    auto& traits = NewTraitDataArchive::Instance()->CurrentTrait;
    traits.normal_trait_grade = roster.at("traits").at(0).get<int>();
    traits.special_trait_grade = roster.at("traits").at(1).get<int>();
}

/// The bot's deck, or else the first owned fighters.
void FillDecks(const Json* roster) {
    // Limits only the deck made up here; the bot's is taken at whatever length it was kept.
    constexpr size_t kDeckSize = 6;
    std::vector<int> deck;
    if (roster) {
        deck = roster->at("deck").get<std::vector<int>>();
    } else {
        for (const auto& [type, unit] : UnitDataArchive::Instance()->UnitDict) {
            if (unit.is_unlocked && NewCardConfig::GetCardId(unit.unit_id) != 0 && deck.size() < kDeckSize)
                deck.push_back(unit.unit_id);
        }
    }
    using enum Enums::GameMode;
    // Each of these modes gets the same deck, which is shorter than six when fewer units are
    // owned.
    for (const auto mode : {NormalMode, GoldRushMode, ConquerorMode, BossMode, RaidMode}) {
        PlayerDataArchive::Instance()->Data_1_13.SetDeck(mode, deck);
    }
}

void FinishTutorials() {
    const auto player = PlayerDataArchive::Instance();
    player->SetIsIntroShowed();
    player->Data_1_13.SetIsPatrolContentOpen();
    player->Data_1_14.SetIsCollectionOpen();
    // The trip through JSON sets every boolean at the top level of the data without naming it, so
    // one added later is covered too; fields of other types come back unchanged.
    Json flags = ToJson(player->Data_1_13);
    for (Json& flag : flags) {
        if (flag.is_boolean()) flag = true;
    }
    ReadJson(flags, player->Data_1_13);
}

void FitAccountLevel() {
    AccountDataArchive::Instance()->SetData(std::nullopt);
    AccountDataArchive::Instance()->GetLevelNoti();
}

void QuietenLobby() {
    // So far ahead that no popup falls due on the virtual clock.
    for (auto& [kind, nextTime] : AutoPopupDataArchive::Instance()->AutoPopupDict) nextTime = DateTime(9000, 1, 1);
}

void SetBalances(const Progress& progress) {
    for (const auto& [currency, balance] : progress.balances) {
        WealthController& wealth = WalletDataArchive::Of(currency);
        // Add takes a difference, so what is there already comes off: to reach 500 from 120 it
        // adds 380, and to reach 50 it adds -70. Currencies that the progress does not name keep
        // their balance.
        wealth.Add(balance - wealth.Value(), "progress");
    }
}

void Save() {
    // The update below writes only the keys of AllSaveKeys, so the player's whole record is set to
    // null first and nothing else of it lingers beside them.
    Backstage::DbSet("user_data_live/$user", nullptr);
    std::vector<platform::DatabaseChange> changes;
    for (const std::string& key : AllSaveKeys())
        changes.push_back({key, BFNetworkManager::GetResponseData(key).dump()});
    Backstage::DbUpdate("user_data_live/$user", std::move(changes));
}

}  // namespace

// The latest roster kept for this stage or an earlier one, or null when there is none, as when the
// file is missing. The file is read once, at the first call, and the pointer leads into that
// static copy, so it stays valid for the rest of the run.
const Json* BotRosterAt(int chapter, int stage) {
    static const Json rosters = ParseJson(platform::ReadFileIfPresent(BF_BOT_ROSTERS).value_or("{}"));
    const Json* latest = nullptr;
    std::pair<int, int> latestStage;
    for (const auto& [name, roster] : rosters.items()) {
        const auto sides = Split(name, '-');
        const std::pair kept(ParseNumber<int>(sides.front()).value_or(0), ParseNumber<int>(sides.back()).value_or(0));
        // With rosters for 1-5, 2-3 and 3-1, stage 2-8 gets that of 2-3. The greatest is sought by
        // comparison, since the names' own order as text would put 1-10 before 1-5.
        if (kept <= std::pair(chapter, stage) && (!latest || kept > latestStage)) latest = &roster, latestStage = kept;
    }
    return latest;
}

// Gives the present player's roster in the shape that TakeBotRoster and FillDecks read.
Json DescribeRoster() {
    Json roster = {{"deck", PlayerDataArchive::Instance()->Data_1_13.stage_deck},
                   {"units", Json::array()},
                   {"cards", Json::object()},
                   {"heroes", Json::object()},
                   {"skills", Json::object()}};
    for (const auto& [type, unit] : UnitDataArchive::Instance()->UnitDict) {
        const int cardId = NewCardConfig::GetCardId(unit.unit_id);
        // Cards are listed through their units, so the card of a locked unit is left out along
        // with it.
        if (!unit.is_unlocked || cardId == 0) continue;
        roster["units"].push_back(unit.unit_id);
        const auto& card = CardDataArchive::Instance()->CardDict.at(cardId);
        roster["cards"][std::to_string(cardId)] = {card.level.Value(), card.promotion_level.Value()};
    }
    for (const auto& [type, hero] : HeroDataArchive::Instance()->HeroDict) {
        if (hero.is_unlocked) roster["heroes"][EnumName(type)] = hero.level;
    }
    for (const auto& [type, skill] : SkillDataArchive::Instance()->SkillDict) {
        if (skill.is_unlocked) roster["skills"][EnumName(type)] = skill.level;
    }
    const auto& traits = NewTraitDataArchive::Instance()->CurrentTrait;
    roster["traits"] = {traits.normal_trait_grade, traits.special_trait_grade};
    return roster;
}

void WriteProgress(const Progress& progress) {
    LoadNewPlayer();
    try {
        WinStages(progress);
        FillRoster(progress);
        // Stays null when the bot is not asked for or has no roster this early; FillDecks then
        // makes up a deck from the unlocked units.
        const Json* roster = progress.likeTheBot ? BotRosterAt(progress.chapter, progress.stage) : nullptr;
        if (roster) TakeBotRoster(*roster);
        // Comes after the bot's roster, so that a card level asked for outright wins over the
        // bot's.
        if (progress.cardLevel) {
            for (auto& [id, card] : CardDataArchive::Instance()->CardDict) card.level.SetValue(*progress.cardLevel);
        }
        FillDecks(roster);
        FitAccountLevel();
        SetBalances(progress);
        if (progress.tutorialsDone) FinishTutorials();
        if (progress.quietLobby) QuietenLobby();
        // The caller's own changes come last before the save, so they can override any step above
        // and are still written.
        if (progress.prepare) progress.prepare();
        Save();
    } catch (...) {
        // Reset here as at the normal end, so that a failed step leaves no half-made player in the
        // archives.
        GameData::ResetData();
        throw;
    }
    GameData::ResetData();
}

}  // namespace bf
