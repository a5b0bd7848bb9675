#pragma once

#include "core/panel/PanelController.h"
#include "ui/lobby/settings/NicknameRules.h"

namespace bf {

class LocalizedTMP;
class TextInput;

/// Renames the player. The first change is free, and every later one costs diamonds.
class ChangeNickNameUIController : public SinglePanel<ChangeNickNameUIController> {
public:
    static constexpr int NicknameChangeCost = 50;

    static ChangeNickNameUIController& Build(Node& parent);

    void SetOnUI() override;

protected:
    void OnCreate() override;

private:
    /// What is typed, without the blank that may wait at its end for the next word.
    std::string NewName() const;
    /// The key of the text that tells why the name cannot be taken, or empty where it can.
    std::string Refusal() const;
    bool IsAvailable() const;
    void SetIsAvailable();
    void SetButton(bool usable);
    void Change();

    NicknameRules rules = NicknameRules::Load();
    Ref<TextInput> inputField;
    Ref<Node> availableTextObj;
    Ref<LocalizedTMP> unavailableTextObj;
    Ref<Button> changeButton, diamondButton, closeButton;
    Ref<Label> diamondCostText;
};

}  // namespace bf
