/*
 * Drives a popup for one trophy: SetOnUI stores the id, fills in the picture and texts, and shows
 * either the lock or the dates depending on ownership. RefreshText is split off because it also
 * runs on a language change, so it reads the stored id. Equipping goes through
 * ProfileUIController, which must exist by the time either button is tapped.
 */
#include "ui/events/profile/TrophyInfoUIController.h"

#include "config/account/ProfileCosmeticConfig.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "data/profile/ProfileDataArchive.h"
#include "data/time/ServerTimeManager.h"
#include "ui/events/profile/ProfileUIController.h"

namespace bf {
namespace {

constexpr auto kTrophy = Enums::ItemIndex::Cosmetic_Trophy;
constexpr char kDateFormat[] = "yyyy.MM.dd";

}  // namespace

void TrophyInfoUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(equipButton, this, &TrophyInfoUIController::Equip);
    OnTap(closeButton, this, [this] {
        CloseUI();
        ProfileUIController::Instance()->RefreshUI();
    });
    LocalizationManager::Instance()->OnLanguageChanged.Add(this, &TrophyInfoUIController::RefreshText);
}

void TrophyInfoUIController::SetOnUI(int index) {
    PanelController::SetOnUI();
    // Must be stored before RefreshText below, which takes no parameter and looks the trophy up by
    // this field.
    trophyIndex = index;
    trophyImage->sprite = ItemSpriteContainer::Instance()->trophyDict[trophyIndex];
    RefreshText();

    const auto profile = ProfileDataArchive::Instance();
    // Null when the player does not own the trophy; the pointer doubles as the ownership flag from
    // here on.
    const auto* owned = profile->GetCosmetic(kTrophy, trophyIndex);
    const DateTime expiry = ProfileCosmeticConfig::profileDict.at(trophyIndex).expiration_date;
    lockObject->SetActive(!owned);
    unlockObject->SetActive(owned);
    // Needs all three: owned, not past its expiry in server time, and not the one already
    // equipped. An expiry equal to the current moment still counts as valid.
    equipButton->SetActive(owned && expiry >= ServerTimeManager::Instance()->UniversalNow() &&
                           profile->GetEquippedCosmeticIndex(kTrophy) != trophyIndex);
    if (!owned) return;
    acquiredDateTMP->Localize("profile_trophy_obtain_date", owned->acquire_date.Format(kDateFormat));
    // A trophy that never expires shows the last representable day.
    expireDateTMP->Localize("profile_trophy_expire_date", expiry.Format(kDateFormat));
}

void TrophyInfoUIController::RefreshText() {
    // The language can change while the popup is closed, even before a first trophy was chosen and
    // trophyIndex is still 0.
    if (!IsOpen()) return;
    const int season = ProfileCosmeticConfig::profileDict.at(trophyIndex).season;
    trophyNameTMP->LocalizeByKey(fmt::format("profile_trophy_{}", trophyIndex));
    // Season 0 stands for a trophy with no season to name, so the line is hidden although its text
    // is still set.
    acquireRouteTMP->SetActive(season != 0);
    acquireRouteTMP->Localize("profile_trophy_how",
                              LocalizationManager::Instance()->Format("collection_season_title_1", season));
}

void TrophyInfoUIController::Equip() {
    ProfileUIController::Instance()->ChangeCosmetic(kTrophy, trophyIndex);
    CloseUI();
}

}  // namespace bf
