/*
 * Holds the player's units, unlocks them and passes their offers on at the right moment. SetData
 * first makes an entry for each configured player unit, lays the stored rows over them, gives the
 * starters and then unlocks what the stored pieces cover. Unlocks made while isAwaitingCards is
 * set only note their unit id; OpenDeferredOffers must follow to clear the flag and open those
 * offers.
 */
#include "data/roster/UnitDataArchive.h"

#include <algorithm>
#include <utility>

#include "config/units/UnitConfig.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/roster/PieceUnlock.h"
#include "data/shop/PurchaseDataArchive.h"
#include "support/math/Counts.h"
#include "ui/progression/unlock/UnitUnlockUIController.h"

namespace bf {
namespace {

using Enums::UnitType;
using UnitData = UnitDataArchive::ResponseUnitData;

// The bound itself still counts as a player's unit.
constexpr int kLastPlayerUnitId = 1000;

bool IsSummonedHelper(UnitType type) {
    return type == UnitType::Mini_Golem || type == UnitType::King_Goblin || type == UnitType::Knight_Goblin;
}

int UnlockPriceOf(const UnitData& unit) { return UnitConfig::UnitDict.at(unit.unit_id).unlock_price; }

// Sets the flags directly instead of calling Unlock, so a starter brings no offer, no notice and
// no achievement progress. An owned starter keeps its flags.
void GiveStarter(UnitData& unit) {
    if (unit.is_unlocked) return;
    unit.is_unlocked = true;
    unit.is_new = false;
}

}  // namespace

void UnitData::Unlock() {
    if (is_unlocked) return;
    is_unlocked = is_new = is_noti = true;
    const auto units = UnitDataArchive::Instance();
    units->OpenFirstOffer(unit_id);
    // The flag is set above before this count is taken, so the count includes the unit just
    // unlocked.
    ChallengeDataArchive::Instance()->RenewalWithData(Enums::ChallengeClearType::UnlockedWarriorCount,
                                                      units->GetUnlockedUnitCount());
    BFNetworkManager::PrepareForSave(dbkey);
}

void UnitData::AddPiece(int count) {
    piece = AddToCount(piece, count);
    const auto announcer = UnitUnlockUIController::Instance();
    // Spending the pieces comes first in the condition, so the unlock does not depend on an
    // announcer being there.
    if (UnlockWithPieces(*this, UnlockPriceOf(*this)) && announcer)
        announcer->AddUnitUnlockQueue(UnitConfig::GetUnitType(unit_id));
    BFNetworkManager::PrepareForSave(dbkey);
}

void UnitData::CheckUnlockable() {
    // A unit without a price is not for sale: it comes with a stage or a reward.
    if (const int price = UnlockPriceOf(*this)) UnlockWithPieces(*this, price);
}

void UnitData::SetOnOffNoti(bool isOn) {
    is_noti = isOn;
    BFNetworkManager::PrepareForSave(dbkey);
}

void UnitData::SetOffNew() {
    is_new = false;
    duplicatesWhileNew = 0;
    BFNetworkManager::PrepareForSave(dbkey);
}

void UnitDataArchive::SetData(const std::vector<ResponseUnitData>& rows) {
    UnitDict.clear();
    laterUnits.Clear();
    for (const auto& [id, unit] : UnitConfig::UnitDict) {
        // Creating the entries before the rows are read gives units without a row a locked
        // default, and lets the at calls below find the starters.
        if (id <= kLastPlayerUnitId) UnitDict[unit.unit_type] = {.unit_id = id};
    }
    for (const ResponseUnitData& row : rows) {
        const auto* unit = UnitConfig::UnitDict.Find(row.unit_id);
        // Ids above the player's are no units of theirs, and are neither kept nor loaded.
        if (row.unit_id > kLastPlayerUnitId) continue;
        if (unit)
            UnitDict[unit->unit_type] = row;
        else
            laterUnits.Keep(row);
    }
    // This starter is given only when nothing is stored; the two below are given on each load.
    if (rows.empty()) GiveStarter(UnitDict.at(UnitType::Hobbit_Warrior));
    GiveStarter(UnitDict.at(UnitType::Elf_Archer));
    GiveStarter(UnitDict.at(UnitType::Knight));

    // The flag must be set before the check below, since the units it unlocks reach OpenFirstOffer
    // while the cards are not loaded yet.
    isAwaitingCards = true;
    deferredOffers.clear();
    CheckUnlockableUnit();
}

void UnitDataArchive::OpenFirstOffer(int unitId) {
    if (isAwaitingCards) {
        deferredOffers.push_back(unitId);
    } else {
        PurchaseDataArchive::Instance()->AddUpgradePackage(true, unitId);
    }
}

void UnitDataArchive::OpenDeferredOffers() {
    isAwaitingCards = false;
    // The flag is cleared first, or OpenFirstOffer would put each id back in the list. The
    // exchange empties the member before the loop, so a second call opens nothing twice.
    for (const int unitId : std::exchange(deferredOffers, {})) OpenFirstOffer(unitId);
}

std::vector<UnitData> UnitDataArchive::GetResponseData() const { return laterUnits.After(UnitDict.Values()); }

bool UnitDataArchive::IsUnlocked(UnitType type) const {
    const UnitData* unit = UnitDict.Find(type);
    return unit && unit->is_unlocked;
}

bool UnitDataArchive::IsUnlocked(int unitId) const {
    const auto* unit = UnitConfig::UnitDict.Find(unitId);
    return unit && IsUnlocked(unit->unit_type);
}

int UnitDataArchive::GetUnlockedUnitCount() const {
    int count = 0;
    // Each owned unit that is no helper adds 1, since the condition converts to 0 or 1.
    for (const auto& [type, unit] : UnitDict) count += unit.is_unlocked && !IsSummonedHelper(type);
    return count;
}

void UnitDataArchive::CheckUnlockableUnit() {
    for (auto& [type, unit] : UnitDict) unit.CheckUnlockable();
}

}  // namespace bf
