/*
 * Lays out a box card and its row of buttons and stores the widgets in the components that drive
 * them. DropBoxItem::Build gives the premium box a wide head with the chest beside its title and
 * promises, and stacks the other two in a column; both then add the row from
 * DropBoxButtons::Build. That row also serves the result screen, with captions and one more
 * premium button. Initialized must come after Build, as it subscribes to the buttons stored here.
 */
#include "core/widgets/ColorChangeController.h"
#include "core/widgets/NotiObject.h"
#include "ui/gacha/boxes/DropBoxButtons.h"
#include "ui/gacha/boxes/DropBoxItem.h"
#include "ui/shop/purchase/ShopKit.h"

namespace bf {

using namespace kit;

namespace {

constexpr TextStyle kPromise{.size = 33, .wrap = true};

void ShowChest(const Box& parent, Sprite chest, Vec2 size) {
    // The chest is drawn larger than the space it takes in the layout: a stage 310 high holds an
    // icon of 403, shifted by about 53.
    auto stage = parent.Group().Size(size);
    stage.Rays(size.y * 1.3f, kWhite.WithAlpha(0.6f));
    stage.Icon(chest, size.y * 1.3f).Over(kCenter, {0, size.y * 0.17f});
}

}  // namespace

DropBoxButtons& DropBoxButtons::Build(Node& parent, Place place, float buttonWidth) {
    auto row = Box(parent).Flow(place == Place::Shop ? 12 : 20);
    auto& self = row.Add<DropBoxButtons>();
    self.place = place;
    // On the result the buttons say above their counts that they open the box once more.
    const bool isResult = place == Place::Result;
    const std::string caption = isResult ? "box_open_again" : "";
    const Vec2 size{buttonWidth, isResult ? kButtonSize.y + kButtonCaption : 108};
    const float fontSize = isResult ? 44 : 42;

    auto ad =
        isResult ? CaptionedTicketAdButton(row, "ad", caption).Size(size) : TicketAdButton(row, "ad", {}).Size(size);
    self.adButton = ad;
    // The count sits in a different text of each: the captioned button shows it as its value, the
    // plain one as its label.
    self.adsCountText = (isResult ? ad.value : ad.label).FontSize(fontSize);
    self.adsNotiObject = NotiObject::Build(ad);
    auto wait = WaitButton(row, "wait").Size(size);
    wait.icon->SetActive(place == Place::Result);
    self.remainingTimeButton = wait;
    self.remainingTimeTMP = wait.label;

    const auto offer = [&](const Widget& button, int draws, bool takesDiamondKeys) {
        return PriceButton{draws,        takesDiamondKeys,    button, button.label, button.icon,
                           button.value, button.value.OffOn()};
    };
    auto key = row.PriceButton("key", "items/silver_key", caption, Hue::Yellow).Size(size);
    key.value.FontSize(fontSize);
    self.keyButton = key;
    self.keyButtonNoti = key.RedDot();
    self.keyOffer = offer(key, 1, false);

    // The row is built without knowing its box, so it gets the key button and the premium ones
    // alike; DropBoxItem later passes the type to Show.
    const auto addPremium = [&](const char* name, int draws, bool takesDiamondKeys) {
        auto button =
            row.PriceButton(name, "items/diamond", "ui_open_count", takesDiamondKeys ? Hue::Blue : Hue::Green);
        button.Width(buttonWidth).label.FontSize(38);
        self.premiumOffers.push_back(offer(button, draws, takesDiamondKeys));
    };
    addPremium("diamond_key", 1, true);
    // The shop thus has three premium buttons, which at 312 wide with gaps of 12 fill 960; the
    // result has four.
    if (place == Place::Result) addPremium("diamond_key_10", 10, true);
    addPremium("diamonds", 1, false);
    addPremium("diamonds_10", 10, false);
    return self;
}

DropBoxItem& DropBoxItem::Build(Node& parent, Enums::DropType type) {
    const dropbox::Look& look = dropbox::LookOf(type);
    auto card = Box(parent).Column(12).OnCard(look.hue).Pad({20, 20, 20, 32}).Name(look.name);
    auto& self = card.Add<DropBoxItem>();

    if (type == Enums::DropType::PremiumBox) {
        auto head = card.Row(10);
        ShowChest(head, look.closedChest, {390, 310});
        auto side = head.Column(14).Grow().Pad({0, 0, 14, 0});
        side.Text(look.titleKey, kTitle).FontSize(58);
        auto promises = side.Column(10).On("shop/plate", {22, 16});
        // The order matters: the first label shows rule 1, the second rule 2.
        self.guaranteedTMP = {promises.Text({}, kPromise), promises.Text({}, kPromise)};
        self.buttons = DropBoxButtons::Build(card, DropBoxButtons::Place::Shop, 312);
    } else {
        card.Group().Height(66).Text(look.titleKey, kHeading).Fill({56, 0});
        ShowChest(card, look.closedChest, {330, 240});
        auto plate = card.Group().Height(108).On("shop/plate");
        const bool isEpic = type == Enums::DropType::EpicBox;
        auto promise = plate.Text(isEpic ? "" : "ui_shop_box_body_normal", kPromise).Fill({16, 8});
        // Only rule 1 has a label here. The normal box keeps its fixed text and an empty list, so
        // ShowGuarantees does nothing for it.
        if (isEpic) self.guaranteedTMP = {promise};
        self.buttons = DropBoxButtons::Build(card, DropBoxButtons::Place::Shop, 220);
    }
    self.buyButton_Key = self.buttons->keyButton;
    self.boxInfoButton = card.InfoButton().Size(60, 60).At(kTopRight, {-16, -16});
    return self;
}

}  // namespace bf
