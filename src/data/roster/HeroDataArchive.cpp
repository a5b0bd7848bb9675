/*
 * Keeps the level, pieces and unlock state of each configured hero. `AddPiece` gathers pieces,
 * which first serve to unlock the hero and later pay for `Upgrade`. `SetData` creates all heroes,
 * lays the stored rows over them and then checks which can be unlocked, while `GetResponseData`
 * turns them back into rows. Methods that change a hero call `PrepareForSave` themselves, so
 * callers need not.
 */
#include "data/roster/HeroDataArchive.h"

#include "config/heroes/HeroConfig.h"
#include "config/heroes/HeroUpgradeConfig.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/roster/Milestone.h"
#include "data/roster/PieceUnlock.h"
#include "data/wallet/WalletDataArchive.h"
#include "support/math/Counts.h"
#include "ui/progression/unlock/UnitUnlockUIController.h"

namespace bf {
namespace {

using Achievement = Enums::ChallengeClearType;
using OwnedHero = HeroDataArchive::HeroDataInGame;

constexpr Milestone kLevelMilestones[] = {{5, Achievement::HeroCountAtLevel_5},
                                          {10, Achievement::HeroCountAtLevel_10},
                                          {20, Achievement::HeroCountAtLevel_20},
                                          {30, Achievement::HeroCountAtLevel_30}};

int UnlockPriceOf(const OwnedHero& hero) { return HeroConfig::HeroDict.at(hero.hero_type).unlock_price; }

}  // namespace

void OwnedHero::Unlock() {
    // Without this a second call would throw an upgraded hero back to level 1 and mark it as new
    // again.
    if (is_unlocked) return;
    level = 1;
    is_unlocked = is_new = is_noti = true;
    // The hero is marked as unlocked above, so the count reported here includes it.
    ChallengeDataArchive::Instance()->RenewalWithData(Achievement::UnlockedHeroCount,
                                                      HeroDataArchive::Instance()->GetUnlockedHeroCount());
    BFNetworkManager::PrepareForSave(dbkey);
}

void OwnedHero::AddPiece(int count) {
    piece = AddToCount(piece, count);
    const auto announcer = UnitUnlockUIController::Instance();
    // The unlock stands first in the condition, so it is attempted even when there is no
    // controller to announce it.
    if (UnlockWithPieces(*this, UnlockPriceOf(*this)) && announcer) announcer->AddHeroUnlockQueue(hero_type);
    BFNetworkManager::PrepareForSave(dbkey);
}

// The same check as in `AddPiece`, but without an announcement or new pieces; loading uses it.
void OwnedHero::CheckUnlockable() { UnlockWithPieces(*this, UnlockPriceOf(*this)); }

void OwnedHero::Upgrade() {
    if (level >= HeroUpgradeConfig::GetHeroMaxLevel()) return;
    ++level;
    // The level has already risen, so the price is in the row of the level reached: going from 4
    // to 5 pays the pieces of row 5. Neither the pieces nor the gold are checked here, so the
    // caller asks `AvailableHeroUpgrade` first.
    piece -= HeroUpgradeConfig::UpgradeDict.at(level).need_count;
    ReportMilestone(kLevelMilestones, level,
                    [](int asked) { return HeroDataArchive::Instance()->GetCount_UpperLevel(asked); });
    BFNetworkManager::PrepareForSave(dbkey);
    PlayerDataArchive::MarkDirty();
}

bool OwnedHero::AvailableHeroUpgrade() const {
    // Leaving at the top level also protects the lookup below, which would throw for a level that
    // the table lacks.
    if (!is_unlocked || level >= HeroUpgradeConfig::GetHeroMaxLevel()) return false;
    // The same row that `Upgrade` charges after raising the level.
    const auto& next = HeroUpgradeConfig::UpgradeDict.at(level + 1);
    return piece >= next.need_count && WalletDataArchive::Of(Enums::ItemIndex::Gold).Value() >= next.need_gold;
}

void OwnedHero::SetOnOffNoti(bool isOn) {
    is_noti = isOn;
    BFNetworkManager::PrepareForSave(dbkey);
}

void OwnedHero::SetOffNew() {
    is_new = false;
    duplicatesWhileNew = 0;
    BFNetworkManager::PrepareForSave(dbkey);
}

void HeroDataArchive::SetData(const std::optional<ResponseHeroData>& stored) {
    // A missing record takes the same path as one without rows: all heroes keep their defaults.
    const ResponseHeroData record = stored.value_or(ResponseHeroData{});
    HeroDict.clear();
    laterHeroes.Clear();
    // Heroes that the record does not mention exist too, so lookups by a configured type succeed.
    for (const auto& [type, hero] : HeroConfig::HeroDict) HeroDict[type] = {.hero_type = type};
    for (const HeroData& row : record.hero_data) {
        const auto type = static_cast<Enums::HeroType>(row.hero_type);
        if (OwnedHero* hero = HeroDict.Find(type)) {
            *hero = {type, row.level, row.is_unlocked, row.is_new, row.is_noti, row.piece};
            // Has to follow the assignment above, which replaces the whole hero and would wipe
            // what `storedLevel` took in.
            hero->level = hero->storedLevel.Load(row.level, HeroUpgradeConfig::GetHeroMaxLevel());
        } else {
            // Rows of heroes that are not configured are put aside for `GetResponseData` to write
            // back.
            laterHeroes.Keep(row);
        }
    }
    SelectedHero = static_cast<Enums::HeroType>(record.selected_hero);
    // Runs last, when all rows are in place, so that a hero unlocked here is counted together with
    // all the others.
    CheckUnlockableHero();
}

HeroDataArchive::ResponseHeroData HeroDataArchive::GetResponseData() const {
    ResponseHeroData record;
    record.selected_hero = static_cast<int>(SelectedHero);
    for (const auto& [type, hero] : HeroDict) {
        record.hero_data.push_back({static_cast<int>(type), hero.storedLevel.Stored(hero.level), hero.is_unlocked,
                                    hero.is_new, hero.is_noti, hero.piece});
    }
    record.hero_data = laterHeroes.After(std::move(record.hero_data));
    return record;
}

void HeroDataArchive::CheckUnlockableHero() {
    for (auto& [type, hero] : HeroDict) hero.CheckUnlockable();
}

bool HeroDataArchive::IsUnlocked(Enums::HeroType type) const {
    const OwnedHero* hero = HeroDict.Find(type);
    // A type that is not configured counts as locked.
    return hero && hero->is_unlocked;
}

int HeroDataArchive::GetUnlockedHeroCount() const {
    int count = 0;
    for (const auto& [type, hero] : HeroDict) count += hero.is_unlocked;
    return count;
}

int HeroDataArchive::GetCount_UpperLevel(int level) const {
    int count = 0;
    for (const auto& [type, hero] : HeroDict) count += hero.level >= level;
    return count;
}

int HeroDataArchive::GetTotalLevel() const {
    int total = 0;
    // Hero levels start at 1 on unlocking, so they are added as they are, without the extra one
    // that card levels need.
    for (const auto& [type, hero] : HeroDict) total += hero.is_unlocked ? hero.level : 0;
    return total;
}

}  // namespace bf
