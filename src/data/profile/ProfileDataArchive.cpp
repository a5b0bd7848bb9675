/*
 * Loads, changes and stores the player's cosmetics and puts the default back for an equipped one
 * that is found expired. The table kKinds holds member pointers to each kind's live and stored
 * fields, so the methods loop over it or look up one row instead of repeating code for each kind.
 * SetData fills the live data, repairs it and then starts the watch for the next expiry.
 * ChangeCosmetic leaves that watch alone; it takes the new choice into account when
 * RefreshExpireCoroutine runs.
 */
#include "data/profile/ProfileDataArchive.h"

#include <algorithm>
#include <utility>

#include "config/account/ProfileCosmeticConfig.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/time/Calendar.h"
#include "support/collections/Lists.h"
#include "ui/events/profile/ProfileUIController.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"

namespace bf {
namespace {

using Enums::ItemIndex;
using Live = ProfileDataArchive::ProfileData;
using Stored = ProfileDataArchive::ResponseProfileData;

/// Where one kind of cosmetic is kept, live and stored.
struct CosmeticKind {
    ItemIndex kind;
    int defaultId;
    int Live::*equipped;
    OrderedMap<int, ProfileDataArchive::CosmeticData> Live::*owned;
    int Stored::*storedEquipped;
    std::vector<ProfileDataArchive::ResponseCosmeticData> Stored::*storedOwned;
};

// Loading, storing and expiry all run over these rows. A further kind needs its live and stored
// fields and a row here; without the row it is ignored like a foreign item.
constexpr CosmeticKind kKinds[] = {
    {ItemIndex::Cosmetic_Profile_Image, ProfileDataArchive::DefaultProfileImageIndex, &Live::equipped_profile_image_idx,
     &Live::profile_image, &Stored::equipped_profile_image_idx, &Stored::profile_image},
    {ItemIndex::Cosmetic_Frame, ProfileDataArchive::DefaultProfileFrameIndex, &Live::equipped_profile_frame_idx,
     &Live::profile_frame, &Stored::equipped_profile_frame_idx, &Stored::profile_frame},
    {ItemIndex::Cosmetic_Name_Effect, ProfileDataArchive::DefaultNameEffectIndex, &Live::equipped_name_effect_idx,
     &Live::name_effect, &Stored::equipped_name_effect_idx, &Stored::name_effect},
    {ItemIndex::Cosmetic_Trophy, ProfileDataArchive::DefaultTrophyIndex, &Live::equipped_trophy_idx, &Live::trophy,
     &Stored::equipped_trophy_idx, &Stored::trophy},
};

// Null for an item that is no cosmetic, so the result must be tested before its member pointers
// are used.
const CosmeticKind* FindKind(ItemIndex kind) {
    return FindIf(kKinds, [&](const CosmeticKind& row) { return row.kind == kind; });
}

void MarkDirty() { BFNetworkManager::PrepareForSave(ProfileDataArchive::dbkey); }

/// A cosmetic that the table lacks cannot be shown, and so counts as long expired.
DateTime ExpiryOf(int id) {
    const auto* row = ProfileCosmeticConfig::profileDict.Find(id);
    return row ? row->expiration_date : DateTime::Min();
}

}  // namespace

void ProfileDataArchive::CosmeticData::NotNew() {
    // The exchange returns the old value, so a save is requested on the first call and not on
    // repeats.
    if (std::exchange(is_new, false)) MarkDirty();
}

void ProfileDataArchive::ProfileData::ChangeCosmetic(ItemIndex kind, int id) {
    if (const CosmeticKind* row = FindKind(kind)) this->*row->equipped = id;
    MarkDirty();
}

bool ProfileDataArchive::ProfileData::HasNewCosmetic(ItemIndex kind) const {
    const CosmeticKind* row = FindKind(kind);
    // An expired cosmetic may keep its new flag for good, so the expiry is tested as well;
    // otherwise it would go on being reported as new.
    return row && std::ranges::any_of(this->*row->owned, [](const auto& entry) {
               return entry.second.is_new && ExpiryOf(entry.first) > calendar::Now();
           });
}

void ProfileDataArchive::ProfileData::CheckExpiredCosmetic() {
    for (const CosmeticKind& row : kKinds) {
        const int id = this->*row.equipped;
        // The default is exempt, whatever its own row says, since there is nothing to replace it
        // with. At the exact expiry time a cosmetic still holds; it falls just after.
        if (id != row.defaultId && calendar::Now() > ExpiryOf(id)) ChangeCosmetic(row.kind, row.defaultId);
    }
}

void ProfileDataArchive::SetData(const std::optional<ResponseProfileData>& record) {
    const Stored stored = record.value_or(Stored{});
    profileData = {};
    for (const CosmeticKind& row : kKinds) {
        profileData.*row.equipped = stored.*row.storedEquipped;
        for (const ResponseCosmeticData& cosmetic : stored.*row.storedOwned) {
            // An unreadable date costs the player the date but not the cosmetic, which is kept
            // with the earliest possible time.
            const DateTime acquired = DateTime::TryParse(cosmetic.acquire_date).value_or(DateTime::Min());
            (profileData.*row.owned).TryAdd(cosmetic.idx, {cosmetic.idx, cosmetic.is_new, acquired});
        }
    }
    // The order matters. Unset ids become defaults before the expiry check would look up id 0, and
    // the watch starts last because it reads the equipped ids that the earlier steps settle.
    EquipDefaultsIfUnset();
    profileData.CheckExpiredCosmetic();
    AddDefaultOwned();
    RefreshExpireCoroutine();
}

void ProfileDataArchive::EquipDefaultsIfUnset() {
    // A single unset id resets all four kinds: 105, 0, 301, 1000 becomes 101, 201, 301, 1000, so
    // the chosen image gives way too.
    if (std::ranges::none_of(kKinds, [&](const CosmeticKind& row) { return profileData.*row.equipped == 0; })) return;
    for (const CosmeticKind& row : kKinds) profileData.*row.equipped = row.defaultId;
}

void ProfileDataArchive::AddDefaultOwned() {
    for (const auto& [id, row] : ProfileCosmeticConfig::profileDict) {
        if (row.default_owned != 1 || IsOwned(row.item_idx, id)) continue;
        AddCosmetic(row.item_idx, id);
        // AddCosmetic marks its entry as new, which is undone here so that items everyone owns do
        // not show up as news. The pointer is null when the row's item is not one of the four
        // kinds.
        if (CosmeticData* added = GetCosmetic(row.item_idx, id)) added->NotNew();
    }
}

Stored ProfileDataArchive::GetResponseData() const {
    Stored stored;
    for (const CosmeticKind& row : kKinds) {
        stored.*row.storedEquipped = profileData.*row.equipped;
        // The stored is_unlocked keeps its default, and SetData does not read it: being in the
        // list is what makes a cosmetic owned.
        for (const auto& [id, cosmetic] : profileData.*row.owned) {
            (stored.*row.storedOwned)
                .push_back({.idx = id,
                            .is_new = cosmetic.is_new,
                            .acquire_date = cosmetic.acquire_date.Format("yyyy-MM-dd HH:mm:ss")});
        }
    }
    return stored;
}

bool ProfileDataArchive::IsOwned(ItemIndex kind, int id) const {
    const CosmeticKind* row = FindKind(kind);
    return row && (profileData.*row->owned).contains(id);
}

void ProfileDataArchive::AddCosmetic(ItemIndex kind, int id) {
    // A grant of another kind adds nothing, and the record is written again all the same.
    const CosmeticKind* row = FindKind(kind);
    if (!row || (profileData.*row->owned).TryAdd(id, {id, true, calendar::Now()})) MarkDirty();
}

ProfileDataArchive::CosmeticData* ProfileDataArchive::GetCosmetic(ItemIndex kind, int id) {
    const CosmeticKind* row = FindKind(kind);
    return row ? (profileData.*row->owned).Find(id) : nullptr;
}

int ProfileDataArchive::GetEquippedCosmeticIndex(ItemIndex kind) const {
    const CosmeticKind* row = FindKind(kind);
    return row ? profileData.*row->equipped : 0;
}

void ProfileDataArchive::RefreshExpireCoroutine() {
    // The old watch is stopped first, so repeated calls do not leave several running side by side.
    expireCoroutine.Stop();
    currentExpireTime = DateTime::Max();
    for (const CosmeticKind& row : kKinds) {
        const int id = profileData.*row.equipped;
        // Defaults are skipped, as in CheckExpiredCosmetic. If nothing else is equipped, the time
        // stays at the maximum and no watch is started.
        if (id != row.defaultId) currentExpireTime = std::min(currentExpireTime, ExpiryOf(id));
    }
    if (currentExpireTime != DateTime::Max()) expireCoroutine = StartRoutine(ExpireCoroutine());
}

Routine ProfileDataArchive::ExpireCoroutine() {
    while (calendar::Now() <= currentExpireTime) co_await WaitSeconds(1);
    // The wait ends strictly after the expiry time, which matches the comparison in
    // CheckExpiredCosmetic; ending at the exact time could leave the cosmetic equipped.
    profileData.CheckExpiredCosmetic();
    if (const auto lobby = MainMenuUIController::Instance(); lobby && lobby->IsOpen()) lobby->RefreshUserProfile();
    if (const auto screen = ProfileUIController::Instance()) screen->RefreshUI();
}

}  // namespace bf
