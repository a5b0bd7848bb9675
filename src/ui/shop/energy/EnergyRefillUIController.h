#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class ColorChangeController;
class DailyEnergyPackageItem;
class EnergyPackageItem;

/// Where the player gets energy at once: the day's free amount and after it those for an ad, a fixed exchange for
/// diamonds, and the daily energy package.
class EnergyRefillUIController : public SinglePanel<EnergyRefillUIController> {
public:
    static EnergyRefillUIController& Build(Node& parent);

    void SetOnUI() override;
    /// It opens the same way whether the player or the game asked for it.
    void SetOnUI([[maybe_unused]] bool isAuto) { SetOnUI(); }
    void RefreshUI();
    void CloseUI() override;

protected:
    void OnCreate() override;

private:
    void Exchange();

    Ref<EnergyPackageItem> freeEnergy, adsEnergy;
    Ref<DailyEnergyPackageItem> dailyEnergyPackage;
    Ref<Button> buyButton_diamond;
    Ref<Label> priceText_diamond;
    Ref<ColorChangeController> priceText_colorController;
    Ref<Label> diamondPrice_energyText;
    Ref<Button> closeButton;
};

}  // namespace bf
