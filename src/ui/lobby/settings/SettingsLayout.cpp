/*
 * Builds the widget trees of three popups: the settings, the language list and the nickname
 * change. Each Build creates its panel, fills a popup and stores the nodes that change later in
 * the panel's own fields, so the panel code never has to search the tree. No tap is bound here.
 * Rows and columns place their children in the order of the calls, so moving a statement also
 * moves the widget on the screen.
 */
#include "engine/ui/Layout.h"
#include "support/collections/Lists.h"
#include "ui/kit/Kit.h"
#include "ui/lobby/settings/ChangeNickNameUIController.h"
#include "ui/lobby/settings/SettingPopupUIController.h"
#include "ui/lobby/widgets/DeviceSwitches.h"

namespace bf {

namespace {

using namespace kit;

constexpr float kSettingsHeight = 1049;

// Returns the whole widget rather than just its button, so that a caller can keep the label too,
// as the language entry does.
Widget MenuButton(Box row, std::string name, Sprite icon, const std::string& key, Hue hue = Hue::Blue) {
    Widget button = row.Button(std::move(name), icon, key, hue).Size(412, 104);
    button.icon.Size(60, 60);
    button.label.FontSize(40);
    return button;
}

// The tappable area is the full 412 by 56 group, larger than the words in it. The 3 high underline
// is added to the text and not to the group, so it belongs to the words rather than to the tap
// area.
Box Link(Box row, std::string name, const std::string& key) {
    auto link = row.Group().Size(412, 56).Tappable(std::move(name));
    link.Row().Text(key, kSmall).Tint(kSky).Image().Tint(kSky).Dock(kBottom, 3);
    return link;
}

// The name serves both as the node's name and as the caption. It is set as plain text and does not
// pass through localization, so these buttons read the same in each language.
Widget DeveloperButton(Box parent, const std::string& name, float width = 190) {
    Widget button = parent.Button(name, "", Hue::Grey).Size(width, 90);
    button.label.FontSize(30).As<Label>().SetText(name);
    return button;
}

}  // namespace

SettingPopupUIController& SettingPopupUIController::Build(Node& parent) {
    auto& self = Panel<SettingPopupUIController>(parent);
    auto popup = Popup(self, "main_menu_settings", {kPopupWidth, kSettingsHeight}, Hue::Blue);
    popup.body.Pad({48, 84, 48, 44}).As<LineLayout>().SetGap(14);

    auto name = popup.Row(14).OnInset().Pad({30, 6, 8, 6}).Height(104);
    name.Text("setting_nickname").Tint(kMuted);
    self.nickNameText = name.Value().Right().Grow();
    // A nickname is free text, so rich text is off and any markup typed into it appears as
    // ordinary characters.
    self.nickNameText->SetRich(false);
    self.nickNameButton = name.IconButton("rename", "kit/pencil", Hue::Yellow, 90);
    DeviceSwitches::Build(popup);

    auto first = popup.Row();
    auto language = MenuButton(first, "language", "passes/globe", "");
    self.languageButton = language;
    // This is the language button's own label, kept so that its caption can change without
    // rebuilding the button.
    self.languageText = language.label;
    self.accountConnectButton = MenuButton(first, "account", "stand_ins/person", "setting_account", Hue::Green);
    auto second = popup.Row();
    self.helpButton = MenuButton(second, "help", "kit/help", "setting_help", Hue::Violet);
    self.gdprButton = MenuButton(second, "consent", "stand_ins/privacy", "setting_consent", Hue::Violet);

    auto links = popup.Row();
    self.termButton = Link(links, "terms", "setting_terms");
    self.privacyButton = Link(links, "privacy", "setting_privacy");
    auto versions = popup.Row(30).Height(36);
    self.versionText = versions.Value({}, kNote).FontSize(28);
    self.configVersionText = versions.Value({}, kNote).FontSize(28);
    self.closeButton = popup.CloseButton();

    // The developer column hangs on the backdrop and not in the popup, so it takes nothing from
    // the popup's fixed height.
    auto developer = popup.backdrop.Column(8).Dock(kBottom, 0, kMargin);
    auto tools = developer.Flow(8).Hidden();
    self.developerTools = tools;
    using enum Enums::ItemIndex;
    // Braced entries are evaluated from left to right, so the buttons appear in this order. One
    // button may stand for several currencies: Badges carries three, while Gold carries one.
    self.gifts = {
        {DeveloperButton(tools, "Gold"), {Gold}},
        {DeveloperButton(tools, "Diamonds"), {Diamond}},
        {DeveloperButton(tools, "Energy"), {Energy}},
        {DeveloperButton(tools, "Traits"), {TraitPoint}},
        {DeveloperButton(tools, "Gems"), {Gem_Rainbow}},
        {DeveloperButton(tools, "Stone"), {Stone}},
        {DeveloperButton(tools, "Badges"), {Normal_Currency, Rare_Currency, Epic_Currency}},
        {DeveloperButton(tools, "Keys"), {Silver_key, Gold_Key, Diamond_Key}},
    };
    self.oldFontButton = DeveloperButton(tools, "Reload font");
    auto marketing = DeveloperButton(tools, "marketing", 340);
    self.marketingCheatButton = marketing;
    self.marketingCheatText = marketing.label;
    // It sits beside the tools and not among them, so hiding the tools leaves this button on the
    // screen. Both start hidden.
    auto show = DeveloperButton(developer, "cheats").Hidden();
    self.cheatShowButton = show;
    self.cheatShowText = show.label;
    return self;
}

LanguageSelectUIController& LanguageSelectUIController::Build(Node& parent) {
    auto& self = Panel<LanguageSelectUIController>(parent);
    auto popup = Popup(self, "setting_language", {760, 0}, Hue::Blue);
    auto list = popup.Column(16);
    // The index is cast straight to the enum, so kNames must keep the enum's order: index 2 is the
    // third language type and gets the third name. Button and check mark are pushed together, so
    // one index finds both.
    for (int language = 0; language < Count(kNames); ++language) {
        const auto type = static_cast<LocalizationManager::LanguageType>(language);
        auto button = list.Button(std::string(EnumName(type)), "", Hue::Blue).Size(620, 116);
        button.label.As<Label>().SetText(kNames[language]);
        self.languageButton.push_back(button);
        self.currentMarks.push_back(button.Icon("kit/check", 76).At(kRight, {-24, 4}));
    }
    self.closeButton = popup.CloseButton();
    return self;
}

ChangeNickNameUIController& ChangeNickNameUIController::Build(Node& parent) {
    auto& self = Panel<ChangeNickNameUIController>(parent);
    auto popup = Popup(self, "nickname_title", {kPopupWidth, 0}, Hue::Blue);
    // The limits are passed as arguments to the localized sentence, so the text follows the rules
    // when they change.
    popup.Text({}, kBody).As<LocalizedTMP>().Localize("nickname_body", NicknameRules::MinChar, NicknameRules::MaxChar);
    self.inputField = popup.TextField("name", "nickname_placeholder");
    self.inputField->label->SetRich(false);
    // Room to see that a name is too long, but not to flood the field.
    self.inputField->characterLimit = 2 * NicknameRules::MaxChar;

    // Both verdicts share one group of fixed height and start hidden, so the popup does not jump
    // when one of them appears.
    auto verdict = popup.Group().Height(56);
    self.availableTextObj = verdict.Text("nickname_available").Tint(kGood).Hidden();
    // Its text tells why the name cannot be taken.
    self.unavailableTextObj = verdict.Text().Name("nickname_unavailable").Tint(kBad).Hidden();

    // The free button and the priced one are both built and neither is hidden here, so choosing
    // between them is left to the panel.
    self.changeButton = popup.Button("change", "nickname_change_free", Hue::Green).Width(480);
    auto paid = popup.PriceButton("buy", "items/diamond", "nickname_change");
    self.diamondButton = paid;
    self.diamondCostText = paid.value;
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
