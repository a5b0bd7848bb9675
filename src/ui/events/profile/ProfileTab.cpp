/*
 * Draws the cosmetics of the profile screen and handles taps on them. RefreshUI derives a slot's
 * state from the player's data, sets its marks and starts a countdown where one is due; the tab
 * then sorts its slots by that state. Equipping goes through ProfileUIController, which redraws
 * the open tab. When a countdown ends, the expired cosmetics are checked and the screen is
 * refreshed.
 */
#include "ui/events/profile/ProfileTab.h"

#include "config/account/ProfileCosmeticConfig.h"
#include "core/Constants.h"
#include "core/QuenUtility.h"
#include "core/panel/Controls.h"
#include "data/collection/CollectionDataArchive.h"
#include "data/profile/ProfileDataArchive.h"
#include "data/time/Calendar.h"
#include "engine/ui/ScrollView.h"
#include "ui/events/profile/ProfileUIController.h"
#include "ui/events/profile/TrophyInfoUIController.h"

namespace bf {

namespace {

using Enums::ItemIndex;
using SlotState = ProfileSlot::ProfileSlotState;

// Applied to a trophy's picture unless its state is Owned, so expired ones are greyed too.
constexpr float kUnownedTrophyGrey = 0.72f;

/// The keys of a time left that is counted in days, in hours and minutes, or in minutes and seconds.
struct TimeKeys {
    // The text for days takes one number, the other two take a pair.
    const char *days, *hours, *minutes;
};

constexpr TimeKeys kCountdownKeys{"costume_expire_day", "costume_expire_hour", "costume_expire_min"};
constexpr TimeKeys kBubbleKeys{"costume_info_remaining_day", "costume_info_remaining_time",
                               "costume_info_remaining_min"};

std::string TimeText(TimeSpan left, const TimeKeys& keys) {
    const auto texts = LocalizationManager::Instance();
    // Picks the largest unit that is not zero: 1 day 5 h passes just 1, 5 h 20 min passes 5 and
    // 20, and 40 s passes 0 and 40.
    if (left.Days() >= 1) return texts->Format(keys.days, left.Days());
    if (left.Hours() >= 1) return texts->Format(keys.hours, left.Hours(), left.Minutes());
    return texts->Format(keys.minutes, left.Minutes(), left.Seconds());
}

}  // namespace

void ProfileSlot::OnCreate() { OnTap(button, this, trophyImage ? &ProfileSlot::OpenTrophy : &ProfileSlot::Equip); }

bool ProfileSlot::IsDisplayable() const {
    const auto& row = ProfileCosmeticConfig::profileDict.at(index);
    // Season 0 belongs to no particular season, so such a cosmetic is listed at all times.
    return row.default_display == 1 || row.season == 0 ||
           row.season == CollectionDataArchive::Instance()->Collection.current_season;
}

TimeSpan ProfileSlot::AvailableTime() const {
    // Turns negative once the date has passed.
    return ProfileCosmeticConfig::profileDict.at(index).expiration_date - calendar::Now();
}

bool ProfileSlot::HasExpiry() const {
    // The maximum date marks a cosmetic that never expires.
    return ProfileCosmeticConfig::profileDict.at(index).expiration_date != DateTime::Max();
}

void ProfileSlot::RefreshUI() {
    const auto profile = ProfileDataArchive::Instance();
    const auto* owned = profile->GetCosmetic(itemIndex, index);
    const bool isEquipped = owned && profile->GetEquippedCosmeticIndex(itemIndex) == index;
    // A worn cosmetic does not count as expired here, even past its date; that ends when it is no
    // longer the equipped one.
    const bool isExpired = !isEquipped && AvailableTime() < TimeSpan::Zero();
    slotState = !owned ? SlotState::Locked : isExpired ? SlotState::Expired : SlotState::Owned;

    // What the player can wear is shown whatever its season; locked and expired ones must be
    // displayable.
    SetActive(slotState == SlotState::Owned || IsDisplayable());
    checkMarkObject->SetActive(isEquipped);
    lockObject->SetActive(slotState == SlotState::Locked);
    expiredObject->SetActive(slotState == SlotState::Expired);
    // The Owned state implies that `owned` is not null, so it has to be tested before is_new is
    // read.
    notiObject->SetActive(slotState == SlotState::Owned && !isEquipped && owned->is_new);
    if (trophyImage) trophyImage->grey = slotState == SlotState::Owned ? 0 : kUnownedTrophyGrey;

    // Ends the previous countdown first, since a refresh may come while one is running and two
    // would write to the same label.
    DestroyCoroutine();
    // Evaluated after SetActive above, so a slot that was just hidden starts no countdown.
    const bool isCounting = owned && HasExpiry() && AvailableTime() > TimeSpan::Zero() && IsActiveInHierarchy();
    expireTimeTMP->SetActive(isCounting);
    if (isCounting) UpdateExpireTimeCoroutine = StartRoutine(UpdateExpirationTime());
}

Routine ProfileSlot::UpdateExpirationTime() {
    while (AvailableTime() >= TimeSpan::Zero()) {
        expireTimeTMP->SetText(TimeText(AvailableTime(), kCountdownKeys));
        co_await BFR::Constants::OneSecond;
    }
    QuenUtility::Log(fmt::format("Profile cosmetic expired : {} , index : {}", EnumName(itemIndex), index),
                     Enums::EndPoint::QA);
    // Comes before the refresh, so that the screen is drawn from the updated data.
    ProfileDataArchive::Instance()->profileData.CheckExpiredCosmetic();
    ProfileUIController::Instance()->RefreshUI();
}

void ProfileSlot::Equip() {
    if (slotState != SlotState::Owned) {
        return Say(LocalizationManager::Instance()->GetText(slotState == SlotState::Locked ? "costume_info_locked"
                                                                                           : "costume_info_expired"));
    }
    const auto screen = ProfileUIController::Instance();
    // False means it is already worn, and the tap has no effect.
    if (!screen->ChangeCosmetic(itemIndex, index)) return;
    ProfileDataArchive::Instance()->GetCosmetic(itemIndex, index)->NotNew();
    // ChangeCosmetic has redrawn the tabs' red dots while this one still counted as new, so they
    // are refreshed again.
    screen->RefreshNoti();
    // Must follow ChangeCosmetic, whose redraw stops the bubble. Profile images get no message
    // about the time left.
    if (itemIndex != ItemIndex::Cosmetic_Profile_Image && HasExpiry()) Say(TimeText(AvailableTime(), kBubbleKeys));
}

void ProfileSlot::OpenTrophy() {
    // A locked trophy has no entry, so `owned` may be null; the popup opens all the same.
    if (auto* owned = ProfileDataArchive::Instance()->GetCosmetic(itemIndex, index); owned && owned->is_new) {
        owned->NotNew();
        notiObject->SetActive(false);
        ProfileUIController::Instance()->RefreshNoti();
    }
    TrophyInfoUIController::Instance()->SetOnUI(index);
}

void ProfileSlot::Say(const std::string& text) const {
    ProfileUIController::Instance()->PlayBubbleText(GetNode(), GetNode().Size().y / 3, text);
}

void ProfileTab::RefreshUI() {
    for (const auto& slot : slotList) slot->RefreshUI();
    // Sorting needs the states that the loop has just set.
    SlotSort();
}

void ProfileTab::SlotSort() {
    // Sorts a copy, so `slotList` keeps the table's order and slots of equal state always fall
    // back to it. States Locked, Owned, Locked become the second slot, then the first, then the
    // third.
    auto sorted = slotList;
    std::ranges::stable_sort(sorted, {}, [](const auto& slot) { return slot->State(); });
    for (const auto& slot : sorted) slot->GetNode().SetAsLastSibling();
}

void ProfileTab::ResetScroll() {
    // Stops any scrolling still in motion, which could carry the list away from the top again.
    scrollRect->StopMovement();
    scrollRect->content->SetAnchoredPosition({});
}

void ProfileTab::DestroyCoroutine() {
    for (const auto& slot : slotList) slot->DestroyCoroutine();
}

}  // namespace bf
