#pragma once

#include "core/panel/PanelController.h"

namespace bf {

/// Lists what all the traits taken add up to, beside the castle's own attack and HP.
class UpgradeTotalInfoUIController : public SinglePanel<UpgradeTotalInfoUIController> {
public:
    static UpgradeTotalInfoUIController& Build(Node& parent);

    void SetOnUI() override;
    void RefreshUI();

protected:
    void OnCreate() override;

private:
    Ref<Label> atkText, hpText;
    Ref<Label> fortressOriginAtkText, fortressAtkText, fortressOriginHpText, fortressHpText;
    Ref<Label> criticalPerText, criticalDamageText, skillValueUpText, skillCoolTimeText;
    Ref<Label> coolTimeText, xpUpText, addBuffText;
    Ref<Button> closeButton;
};

/// The strip over the trait tree with the army's attack and HP bonus. A tap opens the list of all totals.
class UpgradeSimpleInfoUI : public Component {
public:
    static UpgradeSimpleInfoUI& Build(Node& parent);

    /// It takes taps only once it has faded in.
    void ShowUI();
    void HideUI();
    void HideImmediately();
    void RefreshUI();

private:
    void OnCreate() override;

    Ref<CanvasGroup> canvasGroup;
    Ref<Button> infoButton;
    Ref<Label> atkText, hpText;
};

}  // namespace bf
