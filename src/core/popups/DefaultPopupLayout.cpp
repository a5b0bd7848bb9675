/*
 * Builds the message popup and hands its texts and buttons to the fields that the setters and tap
 * handlers use.
 */
#include "core/panel/SortingOrder.h"
#include "core/popups/DefaultPopup.h"
#include "core/widgets/CurrencyButtonItem.h"
#include "ui/kit/Kit.h"

namespace bf {

DefaultPopup& DefaultPopup::Build(Node& parent) {
    auto& self = kit::Panel<DefaultPopup>(parent, SortingOrder::kMessage);
    auto popup = kit::Popup(self, "notice_pu_title");
    self.titleText = popup.title;
    self.bodyText = popup.Column().OnInset().Pad({36, 56}).Text({}, kit::kBody).Name("body");

    auto buttons = popup.Row();
    // The labels start without a key, since SetSecondButton and SetOkButton write them for each
    // use.
    auto second = buttons.Button("second", {}, kit::Hue::Blue);
    self.secondButton = second;
    self.secondButtonText = second.label;
    auto ok = buttons.Button("ok", {});
    self.okButton = ok;
    self.okButtonText = ok.label;
    // A widget of its own, because it shows a cost beside its label; its inner button takes the
    // tap.
    self.currencyButton = CurrencyButtonItem::Build(buttons, "currency", "items/diamond");
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
