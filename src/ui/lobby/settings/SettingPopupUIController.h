#pragma once

#include "core/panel/PanelController.h"

namespace bf {

/// The settings: the device's switches, the language, the ways to the nickname and the account, the publisher's pages
/// and the version. Developers also find buttons here that hand out currencies.
class SettingPopupUIController : public SinglePanel<SettingPopupUIController> {
public:
    static SettingPopupUIController& Build(Node& parent);

    void SetOnUI() override;
    void CloseUI() override;
    void SetRefreshNickName();

protected:
    void OnCreate() override;

private:
    struct Gift {
        Ref<Button> button;
        std::vector<Enums::ItemIndex> currencies;
    };

    void ShowLanguage();
    void BindDeveloperTools();
    void RefreshDeveloperTools();

    Ref<Button> nickNameButton, languageButton, accountConnectButton, helpButton, gdprButton;
    Ref<Button> termButton, privacyButton, closeButton;
    Ref<Label> nickNameText, languageText, configVersionText, versionText;

    Ref<Node> developerTools;
    std::vector<Gift> gifts;
    Ref<Button> oldFontButton, marketingCheatButton, cheatShowButton;
    Ref<Label> marketingCheatText, cheatShowText;
};

/// Lists the languages, each under its own name. A choice switches every text at once.
class LanguageSelectUIController : public SinglePanel<LanguageSelectUIController> {
public:
    /// In the order of `LocalizationManager::LanguageType`.
    static constexpr std::array kNames{"English", "한국어", "日本語", "繁體中文", "简体中文", "Deutsch", "Français"};

    static LanguageSelectUIController& Build(Node& parent);

    void SetOnUI() override;

protected:
    void OnCreate() override;

private:
    std::vector<Ref<Button>> languageButton;
    std::vector<Ref<Node>> currentMarks;
    Ref<Button> closeButton;
};

}  // namespace bf
