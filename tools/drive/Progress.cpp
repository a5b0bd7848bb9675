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
#include "data/wallet/WalletDataArchive.h"
#include "drive/Backstage.h"
#include "platform/Platform.h"
#include "platform/database/Database.h"
#include "platform/sign_in/SignIn.h"
#include "support/record/Json.h"

namespace bf {
namespace {

using platform::Platform;

void LoadNewPlayer() {
    Platform::Current().signIn->SignInAnonymously([](const platform::AuthResult&) {});
    Platform::Current().Step();
    ServerTimeManager::Instance()->SetClock(ServerTimeManager::SystemTime());
    GameConfig::InitConfig(GameConfig::PackagedDocument());
    GameData::SetData({});
}

void WinStages(const Progress& progress) {
    const auto stages = StageDataArchive::Instance();
    const auto normal = Enums::StageDifficulty::Normal;
    if (!stages->GetStageData({normal, progress.chapter, std::max(progress.stage, 1)})) {
        throw std::runtime_error(fmt::format("there is no stage {}-{}", progress.chapter, progress.stage));
    }
    for (auto& [chapter, chapterStages] : stages->StageDict) {
        for (auto& [number, stage] : chapterStages) {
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
    for (auto& [type, member] : roster) {
        if (wanted(member)) member.Unlock();
        member.is_new = member.is_noti = false;
    }
}

void FillRoster(const Progress& progress) {
    const bool all = progress.ownsEverything;
    // The onboarding's second box holds the first skill.
    const auto stages = StageDataArchive::Instance();
    const bool hasFirstSkill =
        progress.tutorialsDone && stages->IsSameStageState(BFR::Constants::UnlockUnit_SkillStage);
    // The first hero joins once the stage that brings champions has been fought.
    const bool hasFirstHero = stages->IsSameStageState(BFR::Constants::UnlockIngameChampionStage);
    Own(UnitDataArchive::Instance()->UnitDict,
        [&](const auto& unit) { return all && NewCardConfig::GetCardId(unit.unit_id) != 0; });
    Own(HeroDataArchive::Instance()->HeroDict,
        [&](const auto& hero) { return all || (hasFirstHero && hero.hero_type == Enums::HeroType::Hero_Knight); });
    Own(SkillDataArchive::Instance()->SkillDict,
        [&](const auto& skill) { return all || (hasFirstSkill && skill.skill_type == Enums::Skill::Meteor); });
    for (auto& [id, card] : CardDataArchive::Instance()->CardDict) card.level.SetValue(progress.cardLevel);
}

void FillDecks() {
    constexpr size_t kDeckSize = 6;
    std::vector<int> deck;
    for (const auto& [type, unit] : UnitDataArchive::Instance()->UnitDict) {
        if (unit.is_unlocked && NewCardConfig::GetCardId(unit.unit_id) != 0 && deck.size() < kDeckSize)
            deck.push_back(unit.unit_id);
    }
    using enum Enums::GameMode;
    for (const auto mode : {NormalMode, GoldRushMode, ConquerorMode, BossMode, RaidMode}) {
        PlayerDataArchive::Instance()->Data_1_13.SetDeck(mode, deck);
    }
}

void FinishTutorials() {
    const auto player = PlayerDataArchive::Instance();
    player->SetIsIntroShowed();
    player->Data_1_13.SetIsPatrolContentOpen();
    player->Data_1_14.SetIsCollectionOpen();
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
    for (auto& [kind, nextTime] : AutoPopupDataArchive::Instance()->AutoPopupDict) nextTime = DateTime(9000, 1, 1);
}

void SetBalances(const Progress& progress) {
    for (const auto& [currency, balance] : progress.balances) {
        WealthController& wealth = WalletDataArchive::Of(currency);
        wealth.Add(balance - wealth.Value(), "progress");
    }
}

void Save() {
    Backstage::DbSet("user_data_live/$user", nullptr);
    std::vector<platform::DatabaseChange> changes;
    for (const std::string& key : AllSaveKeys())
        changes.push_back({key, BFNetworkManager::GetResponseData(key).dump()});
    Backstage::DbUpdate("user_data_live/$user", std::move(changes));
}

}  // namespace

void WriteProgress(const Progress& progress) {
    LoadNewPlayer();
    try {
        WinStages(progress);
        FillRoster(progress);
        FillDecks();
        FitAccountLevel();
        SetBalances(progress);
        if (progress.tutorialsDone) FinishTutorials();
        if (progress.quietLobby) QuietenLobby();
        if (progress.prepare) progress.prepare();
        Save();
    } catch (...) {
        GameData::ResetData();
        throw;
    }
    GameData::ResetData();
}

}  // namespace bf
