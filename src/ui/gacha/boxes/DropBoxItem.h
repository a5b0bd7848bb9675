#pragma once

#include "core/panel/PanelController.h"
#include "ui/gacha/boxes/DropBoxes.h"

namespace bf {

class DropBoxButtons;

/// One drop box of the shop, with its prices and the openings left until each guarantee. It makes every opening of its
/// box, those repeated from the result screen too: it pays, draws, grants and saves, and only then shows the result.
class DropBoxItem : public Component {
public:
    static DropBoxItem& Build(Node& parent, Enums::DropType type);

    Enums::DropType dropType = Enums::DropType::NormalBox;
    Ref<Button> buyButton_Key;

    void Initialized(Enums::DropType type);
    void RefreshUI();
    /// Lets the next refresh that shows the ad button report the offer again.
    void RearmAdOffer() { isAdOfferReported = false; }

    /// Answers false, having changed nothing, when the wallet falls short. An opening that might bring more than the
    /// player can hold is refused before its price, with the toast that says so, and answers true. `onClose` runs as
    /// the result closes.
    bool Open(const dropbox::Payment& payment, Action onClose);
    void OpenForAd(Ref<Button> button);

private:
    void OpenFromShop(const dropbox::Payment& payment);
    void DrawAndSave(int draws, Action onSaved, Action onClose);
    void ShowGuarantees();

    Ref<DropBoxButtons> buttons;
    Ref<Button> boxInfoButton;
    /// For the rules numbered 1 and 2, as far as the box shows them.
    std::vector<Ref<LocalizedTMP>> guaranteedTMP;

    bool isAdOfferReported = true;
};

}  // namespace bf
