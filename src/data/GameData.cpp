/*
 * Moves the player's record between its stored form and the live archives. InitGameData arranges
 * the reset and calls SetData, which fills the archives in two groups, marks what changed for
 * saving and only then reports the data as filled. ResetData takes the archives down again through
 * the list in which each enters itself at creation.
 */
#include "data/GameData.h"

#include <ranges>
#include <utility>

#include "core/QuenUtility.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/record/ResponseUserData.h"
#include "data/record/SaveKeys.h"
#include "engine/scene/Scene.h"
#include "platform/device/Preferences.h"
#include "support/record/Record.h"

namespace bf {
namespace {

/// False if the stage rows are damaged.
bool LoadRosterAndStages(const GameData::ResponseUserData& record) {
    // The order matters: the deferred offers open once both units and cards are in, and the stages
    // come last because their result decides whether the record is kept.
    PurchaseDataArchive::Instance()->SetData(record.purchase, record.packages, record.upgrade_packages);
    UnitDataArchive::Instance()->SetData(record.unit);
    CardDataArchive::Instance()->SetData(record.card, record.new_card);
    UnitDataArchive::Instance()->OpenDeferredOffers();
    HeroDataArchive::Instance()->SetData(record.hero);
    return StageDataArchive::Instance()->SetData(record.stage, record.hard_stage);
}

// Runs after the stages are in. The account archive, for one, asks StageDataArchive which stages
// are clear when it has no record of its own.
void LoadPlayerAndFeatures(const GameData::ResponseUserData& record) {
    PlayerDataArchive::Instance()->SetData(record.player);
    AccountDataArchive::Instance()->SetData(record.account);
    CollectionDataArchive::Instance()->SetData(record.collection);
    DungeonDataArchive::Instance()->SetData(record.dungeon, record.dungeon_last_ticket_refill_at);
    CastleDataArchive::Instance()->SetData(record.castle);
    ChallengeDataArchive::Instance()->SetData(record.challenge, record.challenge_clear_count);
    TraitDataArchive::Instance()->SetData(record.trait, record.trait_version);
    NewTraitDataArchive::Instance()->SetData(record.new_trait);
    AchievementDataArchive::Instance()->SetData(record.achievement, record.achievement_hard);
    MailDataArchive::Instance()->SetLocalMailData(record.mail_data);
    RankingDataArchive::Instance()->SetMyRankingServerData(record.ranking_server);
    DailyShopDataArchive::Instance()->SetData(record.daily_shop);
    AutoPopupDataArchive::Instance()->SetData(record.auto_popup);
    GuaranteedDataArchive::Instance()->SetData(record.drop_guaranteed);
    ChapterPassDataArchive::Instance()->SetData(record.chapter_pass);
    AttendanceChallengeDataArchive::Instance()->SetData(record.challenge_attendance);
    DailyChallengeDataArchive::Instance()->SetData(record.challenge_daily);
    WeeklyChallengeDataArchive::Instance()->SetData(record.challenge_weekly);
    SeasonPassDataArchive::Instance()->SetData(record.season_pass);
    SkillDataArchive::Instance()->SetData(record.skill);
    ProfileDataArchive::Instance()->SetData(record.profile);
    RouletteDataArchive::Instance()->SetData(record.roulette);
}

}  // namespace

void GameData::InitGameData(const ResponseUserData& userData) {
    // Each start-up adds another handler; a second reset finds nothing to do.
    scene::OnUnloaded().Add(Owner::Process(), [] {
        // Other scenes may unload without touching the archives.
        if (scene::Name() == GameSceneName) ResetData();
    });
    SetData(userData);
    // Must follow SetData, which gives the ranking archive its record.
    RankingDataArchive::Instance()->SendUnsentEntry();
}

void GameData::SetData(const ResponseUserData& userData) {
    // Starts over with an empty record, which overwrites the units, cards and heroes already
    // loaded from the damaged one. The second pass ends only because an empty record passes the
    // stage check.
    if (!LoadRosterAndStages(userData)) return SetData({});
    // Comes after the check, so the unread members of a dropped record are not kept.
    KeepUnreadMembers(userData.unread);
    LoadPlayerAndFeatures(userData);
    // An ended pass pays out what was not claimed, which any archive may have to receive.
    SeasonPassDataArchive::Instance()->CheckPassDate();
    // Whatever loading repaired or added is written back, so that the record says what the screens show. A record
    // dropped for a new player's is thereby replaced key by key.
    BFNetworkManager::PrepareForSave(KeysChangedSince(userData));
    isDataFilled = true;
    MailDataArchive::Instance()->RefreshMailList();
}

GameData::ResponseUserData GameData::GetLocalSavedData() {
    const std::string text = platform::Preferences::GetString(LocalDataKey);
    if (text.empty()) {
        QuenUtility::Log("No Local Data!!", Enums::EndPoint::Dev);
        return {};
    }
    try {
        return FromJsonText<ResponseUserData>(text);
    } catch (const RecordError&) {
        // Text that cannot be read counts as no copy at all. It stays in the preference, since
        // nothing is deleted here.
        QuenUtility::LogWarning("Invalid Saved Data!! - Create New Data", Enums::EndPoint::Dev);
        return {};
    }
}

void GameData::ResetData() {
    // The list is emptied before anything is destroyed, so a repeated call finds no archives, and
    // one created during the loop enters the new list without disturbing this one.
    const auto archives = std::exchange(dataArchiveList, {});
    // Last made, first destroyed.
    for (auto archive = archives.rbegin(); archive != archives.rend(); ++archive) {
        // A node may already be gone by now, so its reference is tested first.
        if (*archive) (*archive)->Destroy();
    }
    isDataFilled = false;
    QuenUtility::Log("Reset All Data!!!!", Enums::EndPoint::Dev);
}

// Removes the device's copy alone; the live archives keep their data until ResetData.
void GameData::ResetLocalData() { platform::Preferences::DeleteKey(LocalDataKey); }

}  // namespace bf
