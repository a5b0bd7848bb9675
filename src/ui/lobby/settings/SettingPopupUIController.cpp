/*
 * Binds the settings buttons once, at creation, and on each opening refreshes the nickname and the
 * consent button. The top menu is hidden while the popup is open and comes back in CloseUI. The
 * language list is a panel of its own: it passes the choice to LocalizationManager, whose change
 * event updates the label here. The developer buttons are bound only where a CheatManager exists,
 * and they follow its flags through a watch.
 */
#include "ui/lobby/settings/SettingPopupUIController.h"

#include "battle/flow/debug/CheatManager.h"
#include "config/account/VersionConfig.h"
#include "core/panel/Controls.h"
#include "data/player/PlayerDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "platform/Platform.h"
#include "platform/device/Device.h"
#include "services/account/FirebaseAuthMgr.h"
#include "services/publisher/Tessaline.h"
#include "support/collections/Lists.h"
#include "support/log/Log.h"
#include "ui/lobby/account/ConnectAccountUIController.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/lobby/settings/ChangeNickNameUIController.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {

namespace {

using platform::Device;

constexpr int kGiftAmount = 10000;

void OpenTerms() {
    const auto& settings = platform::Platform::Current().settings;
    // Goes by the language of the device, not the one chosen in the game, so a Korean device opens
    // the Korean page even when the game is set to English.
    Device::OpenUrl(Device::Language() == platform::SystemLanguage::Korean ? settings.termsPageKorean
                                                                           : settings.termsPage);
}

void OpenSupport() {
    // Without a user id there is nothing to open the page for, and the tap does nothing.
    if (const std::string user = FirebaseAuthMgr::UserId(); !user.empty()) Tessaline::OpenSupportPage(user);
}

/// Later changes are paid for, on the profile screen.
void OpenFreeRename() {
    if (PlayerDataArchive::Instance()->IsFreeNickNameChanged) return;
    // Comes after the check, so a tap that opens nothing stays silent.
    SfxController::PlayButtonSound();
    ChangeNickNameUIController::Instance()->SetOnUI();
}

// Adds the amount to every listed currency first and commits once for them all: a gift of two
// currencies adds 10000 to each. The callback owns a copy of the list, since the caller's may be
// gone by the time it runs.
void Give(Owner owner, const std::vector<Enums::ItemIndex>& currencies) {
    for (const auto currency : currencies) WalletDataArchive::Of(currency).Add(kGiftAmount, "cheat");
    purchase::Commit(owner, [currencies] {
        for (const auto currency : currencies) WalletDataArchive::Of(currency).Refresh();
    });
}

void Toggle(DataWithObserver<bool>& flag) { flag.SetValue(!flag.Value()); }

// The enum value serves as an index into the language names and the marks, and the buttons turn
// their index back into it. All of them must keep the enum's order.
int CurrentLanguage() { return static_cast<int>(LocalizationManager::Instance()->CurrentLanguage()); }

}  // namespace

void SettingPopupUIController::OnCreate() {
    PanelController::OnCreate();
    nickNameButton->OnClick.Add(this, [] { OpenFreeRename(); });
    termButton->OnClick.Add(this, [] { OpenTerms(); });
    privacyButton->OnClick.Add(this, [] { Device::OpenUrl(Tessaline::GetPrivacyPolicyLink()); });
    OnTap(languageButton, this, [] { LanguageSelectUIController::Instance()->SetOnUI(); });
    OnTap(accountConnectButton, this, [] { ConnectAccountUIController::Instance()->SetOnUI(); });
    OnTap(helpButton, this, [] { OpenSupport(); });
    OnTap(gdprButton, this, [] { Tessaline::revokeGdprConsent(); });
    OnTap(closeButton, this, &SettingPopupUIController::CloseUI);
    BindDeveloperTools();

    // The event below reports only later changes, so the first label has to be set by hand.
    ShowLanguage();
    LocalizationManager::Instance()->OnLanguageChanged.Add(this, &SettingPopupUIController::ShowLanguage);
    configVersionText->SetText(VersionConfig::versionConfigString);
    versionText->SetText(VersionInfo::Line());
    log::Info("{}", versionText->Text());
}

void SettingPopupUIController::SetOnUI() {
    // Must come before the base call, which opens the panel. A repeated call on an open popup is
    // not tracked as another visit.
    if (!IsOpen()) PollenEventController::TrackScreen("settings");
    PanelController::SetOnUI();
    SetRefreshNickName();
    // While it is not known whether the consent rules apply, the button stays hidden.
    gdprButton->SetActive(Tessaline::isGdprApplicable().value_or(false));
    TopUIController::Instance()->SetOnOffMenu(false);
}

void SettingPopupUIController::CloseUI() {
    PanelController::CloseUI();
    TopUIController::Instance()->SetOnOffMenu(true);
}

void SettingPopupUIController::SetRefreshNickName() {
    const auto player = PlayerDataArchive::Instance();
    nickNameText->SetText(player->NickName);
    // The button is good for the free change only. The rename popup calls this method after its
    // commit, so the button follows the flag without the settings being opened again.
    nickNameButton->interactable = !player->IsFreeNickNameChanged;
}

void SettingPopupUIController::ShowLanguage() {
    languageText->SetText(LanguageSelectUIController::kNames.at(CurrentLanguage()));
}

void SettingPopupUIController::BindDeveloperTools() {
    const auto cheats = CheatManager::Instance();
    // Without a CheatManager neither the taps nor the watch are set up, so RefreshDeveloperTools
    // is not called and the tools stay as they were built.
    if (!cheats) return;
    for (const Gift& gift : gifts)
        OnTap(gift.button, this, [this, currencies = gift.currencies] { Give(this, currencies); });
    OnTap(oldFontButton, this, [] { LocalizationManager::Instance()->ChangeFontAndLocalText(); });
    OnTap(marketingCheatButton, this, [cheats] { Toggle(cheats->IsMarketingCheat); });
    OnTap(cheatShowButton, this, [cheats] { Toggle(cheats->IsCheatShow); });
    cheats->Watch(this, [this] { RefreshDeveloperTools(); });
}

void SettingPopupUIController::RefreshDeveloperTools() {
    // Used without a null check, because this method is reached only through the watch, which is
    // registered only where an instance was found.
    const auto cheats = CheatManager::Instance();
    developerTools->SetActive(cheats->ShowsDeveloperButtons());
    // Depends on a flag of its own, so this button can be hidden while the other developer tools
    // are shown.
    cheatShowButton->SetActive(cheats->IsCheatable.Value());
    marketingCheatText->SetText(cheats->IsMarketingCheat.Value() ? "Marketing Cheat On" : "Marketing Cheat Off");
    cheatShowText->SetText(cheats->IsCheatShow.Value() ? "Cheat On" : "Cheat Off");
}

void LanguageSelectUIController::OnCreate() {
    PanelController::OnCreate();
    closeButton->OnClick.Add(this, &LanguageSelectUIController::CloseUI);
    for (int language = 0; language < Count(languageButton); ++language) {
        // The index is captured by value, so each button keeps its own language after the loop has
        // moved on.
        OnTap(languageButton[language], this, [this, language] {
            LocalizationManager::Instance()->ChangeLanguage(static_cast<LocalizationManager::LanguageType>(language));
            CloseUI();
        });
    }
}

void LanguageSelectUIController::SetOnUI() {
    PanelController::SetOnUI();
    // Marks exactly the current language: with 2 as the current value, mark 2 is shown and the
    // rest are hidden. Doing this at opening is enough, because a choice closes the panel.
    for (int language = 0; language < Count(currentMarks); ++language)
        currentMarks[language]->SetActive(language == CurrentLanguage());
}

}  // namespace bf
