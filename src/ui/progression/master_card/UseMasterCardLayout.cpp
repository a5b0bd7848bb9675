/*
 * Lays out the popup as a recipe that reads from left to right: the card now, the master cards to
 * spend, an arrow, and the card one level higher. The card items, level texts, image and amounts
 * start without content, and SetOnUI fills them on each opening.
 */
#include "ui/kit/Kit.h"
#include "ui/progression/master_card/UseMasterCardUIController.h"
#include "ui/progression/units/CardItem.h"

namespace bf {

UseMasterCardUIController& UseMasterCardUIController::Build(Node& parent) {
    using namespace kit;
    auto& self = Panel<UseMasterCardUIController>(parent);
    auto popup = Popup(self, "master_card_title");

    auto recipe = popup.Row(28).OnInset();
    auto before = recipe.Column(8);
    self.beforeCardItem = CardItem::Build(before);
    self.beforeLevelText = before.Text({}, kHeading);
    auto master = recipe.Column(0).Width(190);
    self.masterCardImage = master.Icon({}, 160);
    self.masterCardCountText = master.Value({}, kHeading).Name("count");
    master.Icon("kit/arrow_right", 96);
    auto after = recipe.Column(8);
    self.afterCardItem = CardItem::Build(after);
    self.afterLevelText = after.Text({}, kHeading).Tint(kGood);

    popup.Text("master_card_body", kBody);
    auto upgrade = popup.PriceButton("upgrade", "items/gold", "text_upgrade");
    // The price button serves twice: as the button that confirms, and through its value as the
    // label for the cost.
    self.upgradeButton = upgrade;
    self.costText = upgrade.value;
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
