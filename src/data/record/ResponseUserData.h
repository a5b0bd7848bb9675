/*
 * Gives the player's stored node a typed form, with a member for each key and types borrowed from
 * the archives that own the data. `FromJson` fills it from the record and `FieldsToJson` turns it
 * back, both by the names in `BF_FIELDS`. `KeysChangedSince` takes one as the record that was
 * loaded, and also decodes the archives' present state into this type, so that both sides of its
 * comparison have the same form. A changed row type in an archive therefore changes what can be
 * read here.
 */
#pragma once

#include <optional>
#include <vector>

#include "data/GameData.h"
#include "data/account/AccountDataArchive.h"
#include "data/castle/CastleDataArchive.h"
#include "data/collection/CollectionDataArchive.h"
#include "data/drop/GuaranteedDataArchive.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/mail/MailDataArchive.h"
#include "data/passes/ChapterPassDataArchive.h"
#include "data/passes/SeasonPassDataArchive.h"
#include "data/player/ResponsePlayerData.h"
#include "data/popups/AutoPopupDataArchive.h"
#include "data/profile/ProfileDataArchive.h"
#include "data/quests/AttendanceChallengeDataArchive.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/quests/DailyChallengeDataArchive.h"
#include "data/quests/SevenDaysQuestDataArchive.h"
#include "data/quests/WeeklyChallengeDataArchive.h"
#include "data/ranking/RankingDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/roulette/RouletteDataArchive.h"
#include "data/shop/DailyShopDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/stage/AchievementDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/trait/NewTraitDataArchive.h"
#include "data/trait/TraitDataArchive.h"
#include "support/record/Json.h"

namespace bf {

/// The player's whole node in the database, one member per key. Any key may be missing, and the database keeps no empty
/// lists, so an empty list and an absent record both mean that the archive starts as a new player's.
struct GameData::ResponseUserData {
    std::vector<StageDataArchive::ResponseStageData> stage;
    std::vector<StageDataArchive::ResponseStageData> hard_stage;
    std::optional<PlayerDataArchive::ResponsePlayerData> player;
    // Has no save key, so a commit leaves it as it is. `CardDataArchive::SetData` looks at it just
    // while `new_card` has no rows.
    std::vector<CardDataArchive::ResponseCardData> card;  ///< Only read, to migrate it.
    std::vector<CardDataArchive::ResponseNewCardData> new_card;
    std::vector<UnitDataArchive::ResponseUnitData> unit;
    std::vector<DungeonDataArchive::ResponseDungeonData> dungeon;
    // Saved by the dungeon archive under a key of its own, beside the list in `dungeon`, since a
    // list of rows has no place for a single date.
    DateTime dungeon_last_ticket_refill_at;
    std::vector<TraitDataArchive::ResponseTrait> trait;
    std::optional<NewTraitDataArchive::ResponseTrait> new_trait;
    // A record without this key reads as version 0, the same as one that stores 0.
    int trait_version = 0;
    std::optional<PurchaseDataArchive::ResponsePurchaseData> purchase;
    std::vector<PurchaseDataArchive::ResponsePackageData> packages;
    // It has no save key either, so what is stored under it stays as it was.
    std::vector<PurchaseDataArchive::ResponsePackageData> chapter_package;  ///< Belongs to no archive any more.
    std::optional<HeroDataArchive::ResponseHeroData> hero;
    std::vector<AchievementDataArchive::AchievementData> achievement;
    std::vector<AchievementDataArchive::AchievementData> achievement_hard;
    std::optional<CastleDataArchive::ResponseCastle> castle;
    // Read as one object but written in parts: the save keys name `mail_data/read_mail`,
    // `mail_data/delete_mail` and `mail_data/received_mail`, each of which is committed by itself.
    std::optional<MailDataArchive::ResponseDataSet> mail_data;
    std::optional<RankingDataArchive::ResponseRankingServerData> ranking_server;
    std::optional<DailyShopDataArchive::ResponseDailyShop> daily_shop;
    // Its archive can still write the key, but `KeysChangedSince` passes over it, as a difference
    // there would not come from loading.
    std::optional<SevenDaysQuestDataArchive::ResponseAttendantSevenDays> attendant_sevendays;  ///< Never loaded.
    std::optional<AutoPopupDataArchive::ResponseAutoPopup> auto_popup;
    std::vector<ChallengeDataArchive::Challenge> challenge;
    std::optional<ChallengeDataArchive::ChallengeClearCount> challenge_clear_count;
    std::vector<GuaranteedDataArchive::Guaranteed> drop_guaranteed;
    ChapterPassDataArchive::Chapters chapter_pass;
    std::optional<DailyChallengeDataArchive::ResponseDailyChallenge> challenge_daily;
    std::optional<WeeklyChallengeDataArchive::ResponseWeeklyChallenge> challenge_weekly;
    std::optional<AttendanceChallengeDataArchive::ResponseAttendanceChallenge> challenge_attendance;
    std::optional<SeasonPassDataArchive::ResponseSeasonPass> season_pass;
    std::vector<SkillDataArchive::ResponseSkillData> skill;
    std::optional<AccountDataArchive::AccountData> account;
    std::optional<ProfileDataArchive::ResponseProfileData> profile;
    std::optional<CollectionDataArchive::ResponseCollectionData> collection;
    std::optional<RouletteDataArchive::ResponseRoulette> roulette;
    std::vector<PurchaseDataArchive::ResponseUpgradePackageData> upgrade_packages;
    /// The named members of the stored record's objects that no field here reads, as a later version of the game wrote
    /// them (`UnreadMembers`); each commit writes them back beside the fields.
    Json unread;

    // The member names double as database keys and have to match those in `kSaveKeys`: a key that
    // is spelled differently here would be found on neither side of the comparison in
    // `KeysChangedSince`, and its changes would go unnoticed. `unread` is not listed, so it is
    // neither read from the node nor written as a key of its own.
    BF_FIELDS(stage, hard_stage, player, card, new_card, unit, dungeon, dungeon_last_ticket_refill_at, trait, new_trait,
              trait_version, purchase, packages, chapter_package, hero, achievement, achievement_hard, castle,
              mail_data, ranking_server, daily_shop, attendant_sevendays, auto_popup, challenge, challenge_clear_count,
              drop_guaranteed, chapter_pass, challenge_daily, challenge_weekly, challenge_attendance, season_pass,
              skill, account, profile, collection, roulette, upgrade_packages)
};

}  // namespace bf
