#pragma once

#include "core/panel/PanelController.h"

namespace bf {

/// Shows the player's id and links the account to a provider. An identity that has a game of its own already takes the
/// player there instead; the record left behind stays as it was last saved.
class ConnectAccountUIController : public SinglePanel<ConnectAccountUIController> {
public:
    static ConnectAccountUIController& Build(Node& parent);

    /// Puts the id on the clipboard and says so.
    static void CopyUserId();
    /// Tells the player that their account is now played on another device, which the server no longer signs this
    /// one in as, and lets them sign in again with the account's own sign-in or start as a new player. Nothing else
    /// goes on meanwhile; however many calls fail for it, it is shown once.
    static void ShowSignedOutHere();
    /// For a step of the account that failed: shows that notice when the failure was the server's refusal of this
    /// device, and says whether it did.
    static bool ShowIfSignedOutHere();
    /// The same, for a sign-up of this device whose player has been played on another device since: the only way on is
    /// `startAnew`, which signs up a new player.
    static void ShowSignedUpElsewhere(Action startAnew);

    void SetOnUI() override;

protected:
    void OnCreate() override;

private:
    struct Provider {
        Enums::ProviderType type;
        Ref<Button> signButton;
        Ref<Node> activatedTextObject, deactivatedTextObject;
    };

    void RefreshProviders();
    void Link(Enums::ProviderType provider);
    void FinishLinking(const std::string& previousUserId);
    void ShowExistingAccount();

    std::vector<Provider> providers;
    Ref<Label> idText;
    Ref<Button> idCopyButton, deleteAccountButton, closeButton;
};

/// Suggests linking the account, once, shortly after an unlinked player has bought something.
class AccountLinkingUIController : public SinglePanel<AccountLinkingUIController> {
public:
    static AccountLinkingUIController& Build(Node& parent);

protected:
    void OnCreate() override;

private:
    void SuggestIfDue();

    Ref<Button> yesButton, noButton;
};

}  // namespace bf
