#pragma once

#include "core/panel/PanelController.h"

namespace bf {

/// Deletes the sign-in account once the player has ticked the box, and then ends the game. The record in the database
/// is left as it is.
class DeleteAccountUIController : public SinglePanel<DeleteAccountUIController> {
public:
    static DeleteAccountUIController& Build(Node& parent);

    void SetOnUI() override;
    /// A refusal opens the re-authentication, whose success calls this again.
    void RequestDeletion();

protected:
    void OnCreate() override;

private:
    void SetCheck(bool isOn);

    Ref<Button> checkButton, deleteButton, closeButton;
    Ref<Node> checkImageObject;
    bool isCheck = false;
};

/// Asks the player to prove who they are, with one of the providers linked, after a deletion was refused.
class SettingReauthUIController : public SinglePanel<SettingReauthUIController> {
public:
    static SettingReauthUIController& Build(Node& parent);

    void SetOnUI() override;

protected:
    void OnCreate() override;

private:
    void Reauthenticate(Enums::ProviderType provider);

    Ref<Button> appleButton, googleButton, closeButton;
};

}  // namespace bf
