#pragma once

#include "core/panel/PanelController.h"
#include "ui/gacha/boxes/DropBoxes.h"

namespace bf {

class ColorChangeController;
class NotiObject;

/// The buttons that open a box, under the box in the shop and again on its result screen: a key and an ad for the
/// normal and the epic box, diamonds and diamond keys for the premium one.
class DropBoxButtons : public Component {
public:
    enum class Place { Shop, Result };

    static DropBoxButtons& Build(Node& parent, Place place, float buttonWidth);

    Event<dropbox::Payment> OnPay;
    Event<> OnAd;
    Ref<Button> keyButton;
    Ref<Button> adButton;

    /// Shows the buttons of this box as the wallet and the clock now stand.
    void Show(Enums::DropType box);
    bool OffersAd() const;

protected:
    void OnCreate() override;

private:
    /// A button that pays with the box's own price, or with diamond keys.
    struct PriceButton {
        int draws = 1;
        bool takesDiamondKeys = false;
        Ref<Button> button;
        Ref<LocalizedTMP> countText;
        Ref<Image> priceImage;
        Ref<Label> priceText;
        Ref<ColorChangeController> priceColor;
    };

    dropbox::Payment PaymentOf(const PriceButton& offer) const;
    void ShowKeyPrice(const PriceButton& offer) const;
    void ShowPremiumPrice(const PriceButton& offer) const;
    void ShowAd() const;

    Place place = Place::Shop;
    PriceButton keyOffer;
    std::vector<PriceButton> premiumOffers;
    Ref<Node> keyButtonNoti;
    Ref<Label> adsCountText;
    Ref<NotiObject> adsNotiObject;
    Ref<Node> remainingTimeButton;
    Ref<LocalizedTMP> remainingTimeTMP;

    Enums::DropType dropType = Enums::DropType::NormalBox;
    bool isShown = false;
};

}  // namespace bf
