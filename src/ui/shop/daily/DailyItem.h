#pragma once

#include "core/panel/PanelController.h"
#include "data/shop/DailyShopDataArchive.h"

namespace bf {

class ColorChangeController;
class ValueMark;

/// One slot of the daily shop: its item, and its price or the ads left. A tap asks for confirmation.
class DailyItem : public Component {
public:
    using Slot = DailyShopDataArchive::DailyShop;

    static DailyItem& Build(Node& parent);

    static bool IsAdSlot(const Slot& slot) { return slot.slot_idx == DailyShopDataArchive::DailyShopAdsSlotIndex; }
    /// The ads left for the slot's product out of all, as "2/3".
    static std::string AdCounter(const Slot& slot);

    void SetUI(const Slot& slot);
    void ResetDailyShopAdsOffer() { adsOffer = false; }

protected:
    void OnCreate() override;

private:
    Slot& Record() const { return DailyShopDataArchive::Instance()->DailyShopDict.at(slotIndex); }
    void ShowItem(const ItemCount& item);
    void ShowPrice(const ItemCount& cost);
    void AskToBuy();

    Ref<Image> itemImage;
    Ref<Label> itemAmountText;
    Ref<Node> expTextObject;
    Ref<Node> costObject;
    Ref<Label> costText;
    Ref<ColorChangeController> costColorController;
    Ref<Image> costImage;
    Ref<Node> adObject;
    Ref<LocalizedTMP> adText;
    Ref<ValueMark> valueTagObject;
    Ref<Node> soldOutObject;
    Ref<Button> buyButton;
    Ref<Button> infoButton;

    int slotIndex = 0;
    bool adsOffer = false;
};

}  // namespace bf
