/*
 * Lays out four account popups: linking, the suggestion to link, deletion and signing in again.
 * Each Build starts a panel, which creates the controller, opens a popup on it, adds the content
 * from top to bottom and stores in the controller the parts it will need. Handlers are not
 * attached here, and the parts that show a state, such as a linked provider or a given consent,
 * start hidden.
 */
#include "ui/kit/Kit.h"
#include "ui/lobby/account/ConnectAccountUIController.h"
#include "ui/lobby/account/DeleteAccountUIController.h"

namespace bf {

namespace {

using namespace kit;
using Enums::ProviderType;

constexpr Vec2 kProviderButton{720, 128};

/// Its `label` names the provider in the text of the key.
Widget ProviderButton(Box parent, ProviderType provider, const std::string& key) {
    const std::string name(EnumName(provider));
    Widget button = parent.Button(name, "passes/link", "", provider == ProviderType::Google ? Hue::Blue : Hue::Violet);
    // Button takes a key but no argument for it, so the text is set afterwards, with the
    // provider's name filled in. The same name serves as the node's name.
    button.label.As<LocalizedTMP>().Localize(key, name);
    return button.Size(kProviderButton);
}

}  // namespace

ConnectAccountUIController& ConnectAccountUIController::Build(Node& parent) {
    auto& self = Panel<ConnectAccountUIController>(parent);
    auto popup = Popup(self, "setting_account", {kPopupWidth, 0}, Hue::Blue);
    auto id = popup.Row(14).OnInset().Pad({30, 8, 10, 8}).Height(110);
    id.Text("linked_account_pu_id").Tint(kMuted);
    // Starts without a value; growing, it takes the width left between the caption and the copy
    // button.
    self.idText = id.Value({}, kSmall).Right().Grow();
    self.idCopyButton = id.IconButton("copy", "kit/copy", Hue::Blue, 90);
    popup.Text("setting_account_body", kBody);

    for (const ProviderType provider : {ProviderType::Google, ProviderType::Apple}) {
        auto button = ProviderButton(popup, provider, "setting_account_link");
        // Lies over the button's usual face and starts hidden, so a provider reads as not linked
        // at first.
        auto linked = button.Row(10).Fill({24, 0, 24, 12}).Hidden();
        linked.Icon("kit/check", 64);
        linked.Text().As<LocalizedTMP>().Localize("setting_account_linked", std::string(EnumName(provider)));
        // The label's parent is the row that Button made for icon and label. Keeping it beside the
        // linked row lets the two faces be swapped while the button itself stays.
        self.providers.push_back({provider, button, linked, button.label->Parent()});
    }
    popup.Divider();
    auto remove = popup.Button("delete", "setting_delete", Hue::Red).Size(440, 100);
    // At a height of 100 the face keeps 100 - 8 - 22 = 70 for the text, hence less than the usual
    // 48.
    remove.label.FontSize(38);
    self.deleteAccountButton = remove;
    self.closeButton = popup.CloseButton();
    return self;
}

AccountLinkingUIController& AccountLinkingUIController::Build(Node& parent) {
    auto& self = Panel<AccountLinkingUIController>(parent);
    auto popup = Popup(self, "account_suggest_title", {kPopupWidth, 0}, Hue::Blue);
    auto stage = popup.Group().Height(260);
    stage.Rays(420, kSky);
    // Icon returns the new picture, so the second one is a child of the first and is placed from
    // that picture's corner, not the stage's.
    stage.Icon("stand_ins/privacy", 240).Icon("passes/link", 120).Over(kBottomRight, {-30, 40});
    popup.Text("account_suggest_body", kBody);
    auto buttons = popup.Row(36);
    self.noButton = buttons.Button("no", "text_no", Hue::Blue);
    self.yesButton = buttons.Button("yes", "text_yes", Hue::Green);
    return self;
}

DeleteAccountUIController& DeleteAccountUIController::Build(Node& parent) {
    auto& self = Panel<DeleteAccountUIController>(parent);
    auto popup = Popup(self, "setting_delete", {kPopupWidth, 0}, Hue::Red);
    popup.Icon("kit/alert", 150);
    popup.Text("setting_delete_body", kBody);
    // The whole row is the button, so a tap on the words counts as much as one on the box.
    auto consent = popup.Row(24).OnInset().Tappable("check");
    self.checkButton = consent;
    // The chain ends at the tick, so the tick is what gets hidden and stored, while the empty box
    // stays in view.
    self.checkImageObject = consent.Image("kit/field").Size(88, 88).Icon("kit/check", 88).Over(kCenter).Hidden();
    consent.Text("setting_delete_check", kBody).Left().Grow();
    self.deleteButton = popup.Button("delete", "post_mail_delete", Hue::Red);
    self.closeButton = popup.CloseButton();
    return self;
}

SettingReauthUIController& SettingReauthUIController::Build(Node& parent) {
    auto& self = Panel<SettingReauthUIController>(parent);
    auto popup = Popup(self, "setting_reauth_title", {kPopupWidth, 0}, Hue::Blue);
    popup.Icon("stand_ins/privacy", 200);
    popup.Text("setting_reauth_body", kBody);
    // One key serves both buttons; the provider's name is what tells their texts apart.
    self.googleButton = ProviderButton(popup, ProviderType::Google, "setting_reauth_with");
    self.appleButton = ProviderButton(popup, ProviderType::Apple, "setting_reauth_with");
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
