#pragma once

#include "ui/gacha/boost_packs/BoostPackEffect.h"
#include "ui/gacha/boost_packs/BoostPackTabUI.h"

namespace bf {

/// Plays the opening of a boost pack, which cannot be left, and then offers another of the same.
class BoostPackResultUIController : public SinglePanel<BoostPackResultUIController> {
public:
    static BoostPackResultUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    /// `onComplete` runs when the last reward has appeared.
    void SetOnUI(const boostpack::Pack& pack, const boostpack::Opening& opening, Action onRepeat, Action onComplete);
    void CloseUI() override;

protected:
    void OnCreate() override;

private:
    Ref<LocalizedTMP> titleText;
    Ref<BoostPackEffect> boostPackEffect;
    Ref<BoostPackButton> repeatButton;
    Ref<Button> closeButton;
    Action OnRepeat;
};

}  // namespace bf
