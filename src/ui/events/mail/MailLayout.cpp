/*
 * Builds the node trees of a mail line, the mailbox and the opened mail, and hands the parts that
 * change to the fields of their classes. Texts that depend on a mail start empty and are filled by
 * the SetOnUI of the line or the letter.
 */
#include "ui/events/mail/MailPopupUIController.h"
#include "ui/kit/Kit.h"
#include "ui/shop/purchase/RewardRow.h"

namespace bf {

using namespace kit;

MailItem& MailItem::Build(Node& parent) {
    auto row = Box(parent).Row(20).OnCard().Pad({22, 12, 26, 22}).Height(190).Tappable("mail");
    auto& self = row.Add<MailItem>();
    // The whole row is the button, so a tap anywhere on the line reads the mail.
    self.readButton = row;
    auto stamp = row.Group().Size(140, 140).On("kit/slot");
    self.envelopeImage = stamp.Icon({}, 116);
    self.notiObject = stamp.RedDot();

    auto lines = row.Column(0).Grow();
    // An operator's words, of any length.
    self.mainTitleText = lines.Value().Left().Ellipsis();
    self.subTitleText = lines.Value({}, kSmall).Left().Ellipsis();
    auto expiry = lines.Row(8).Justify(Align::Start).Height(44);
    expiry.Icon("kit/clock", 36);
    self.expireTimeText = expiry.Text({}, kSmall).Tint(kGold);
    row.Icon("kit/chevron_right", 56);
    return self;
}

MailPopupUIController& MailPopupUIController::Build(Node& parent) {
    auto& self = Panel<MailPopupUIController>(parent);
    auto popup = Popup(self, "main_menu_mail", {980, 1400}, Hue::Blue);
    auto well = popup.Group().Grow();
    // The pool gets the builder and the node that its lines go under; RefreshUI asks it for as
    // many lines as there are mails to show.
    self.itemPool = {MailItem::Build, well.List(14).OnInset().content};
    // Shares the well with the list and stays hidden until RefreshUI counts no listed mail.
    auto empty = well.Column().Hidden();
    empty.Icon("passes/mail_open", 260);
    empty.Text("post_mail_empty", kBody).Tint(kMuted);
    self.mailEmptyObject = empty;

    auto buttons = popup.Row(28);
    self.deleteReadMailsButton = buttons.Button("deleteRead", "post_mail_delete_read", Hue::Red).Width(410);
    self.receiveAllButton = buttons.Button("receiveAll", "text_claim_all", Hue::Green).Width(410);
    self.closeButton = popup.CloseButton();
    return self;
}

MailContentsPopupUIController& MailContentsPopupUIController::Build(Node& parent) {
    auto& self = Panel<MailContentsPopupUIController>(parent);
    auto popup = Popup(self, "main_menu_mail", {kPopupWidth, 1160}, Hue::Blue);
    auto letter = popup.List(24).OnPaper().Pad(44);
    self.mailScroll = letter;
    self.titleText = letter.Value({}, kPrint).FontSize(54);
    letter.Image("kit/capsule").Height(6).Tint(kInk.WithAlpha(0.2f));
    self.scriptText = letter.Value({}, kPrint).Left();
    // The rewards belong to the scrolling letter, below its text, while the buttons sit outside it
    // and stay in place.
    self.rewards = RewardRow::Build(letter);

    auto buttons = popup.Row(28);
    self.deleteButton = buttons.Button("delete", "post_mail_delete", Hue::Red);
    self.receiveButton = buttons.Button("receive", "text_claim", Hue::Green);
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
