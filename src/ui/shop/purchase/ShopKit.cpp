/*
 * Assembles the shop's shared pieces from kit boxes: section banners, ad and wait buttons, offer
 * cards, product tiles and the sold-out stamp. The builders return handles to the parts that a
 * view fills in later, such as a tile's value, icon and foot, and bind no purchase themselves.
 * Both stamp overloads go through one helper and differ in where the stamp sits. Stamps and value
 * marks start hidden, so the view has to show them.
 */
#include "ui/shop/purchase/ShopKit.h"

#include "core/widgets/NoAdsTicketIcon.h"
#include "ui/shop/purchase/ValueMark.h"
#include "ui/shop/window/CategoryExpand.h"

namespace bf::kit {

Box ShopSection(Box list, const std::string& titleKey, Hue hue) {
    Box section = list.Column(22).Name(titleKey);
    Box band = section.Group().Height(92).Image("shop/section_band").Tint(ColorOf(hue)).Size(1080, 92).At(kCenter);
    // The 1080 is a starting width: `CategoryExpand` compares the band with the canvas at each
    // late frame and sets the canvas's width when they differ.
    band.Add<CategoryExpand>();
    band.Text(titleKey, kHeading).Fill({170, 6, 170, 14});
    return section;
}

namespace {

/// An offer card's padding, and the side of the square that its picture stands in at the left.
constexpr Insets kOfferCardPad{24, 22, 28, 34};
constexpr float kOfferPicture = 300;
/// The shade leaves the rim of what it darkens clear.
constexpr float kShadeInset = 4;

// Returns the shade and not the stamp. The stamp is the shade's child, so showing or hiding the
// returned box switches both.
Box SoldOutStampAt(Box over, Vec2 point, Vec2 offset) {
    Box shade = over.Image("kit/rounded").Name("sold_out").Fill(kShadeInset).Tint(kDim.WithAlpha(0.66f)).Hidden();
    Box stamp = shade.Image(BadgeSprite(Hue::Red)).Size(270, 84).Over(point, offset).Rotate(8);
    stamp.Text("text_sold_out").Fill({18, 6, 18, 10});
    return shade;
}

}  // namespace

Box SoldOutStamp(Box over) { return SoldOutStampAt(over, kCenter, {}); }

Box SoldOutStamp(const OfferCardBox& card) {
    // The offset is counted from the middle of the shade's left edge, and the shade begins 4
    // inside the card. Across, that gives 24 - 4 + 300 / 2 = 170. Upwards, it is half the
    // difference between the bottom and top pads, (34 - 22) / 2 = 6, because the larger bottom pad
    // lifts the picture above the card's middle. A change to the pad or the picture size carries
    // over by itself.
    const Vec2 picture{kOfferCardPad.left - kShadeInset + kOfferPicture / 2,
                       (kOfferCardPad.bottom - kOfferCardPad.top) / 2};
    return SoldOutStampAt(card, kLeft, picture);
}

Widget TicketAdButton(Box parent, std::string name, const std::string& key) {
    Widget button = parent.AdButton(std::move(name), key);
    NoAdsTicketIcon::Build(button.icon);
    return button;
}

Widget CaptionedTicketAdButton(Box parent, std::string name, const std::string& key) {
    Widget button = parent.PriceButton(std::move(name), "kit/ad", key, Hue::Blue);
    NoAdsTicketIcon::Build(button.icon);
    return button;
}

Widget WaitButton(Box parent, std::string name) {
    Widget button = parent.Button(std::move(name), "kit/clock", {}, Hue::Grey);
    button.As<Button>().interactable = false;
    button.icon.Size(44, 44);
    // Without wrapping, the time left stays on one line as its text changes.
    button.label.FontSize(38).As<Label>().SetWrap(false);
    return button;
}

OfferCardBox OfferCard(Box parent, const std::string& titleKey, Sprite picture, Hue hue) {
    OfferCardBox card(parent.Row(16).OnCard(hue).Pad(kOfferCardPad));
    Box stage = card.Group().Size(kOfferPicture, kOfferPicture);
    // The rays are larger than the stage, 340 against 300, so they spill past it while the row
    // still reserves 300.
    stage.Rays(340, kWhite.WithAlpha(0.55f));
    card.picture = stage.Icon(picture, 290);

    // Takes the width that the picture leaves over.
    Box side = card.Column(14).Grow();
    card.title = side.Text(titleKey, kHeading);
    card.details = side.Column(10);
    card.footer = side.Row(24);
    card.buy = card.footer.Button("buy", "text_buy").Size(260, 108);
    return card;
}

ProductTileBox ProductTile(Box parent, Sprite picture, Hue hue) {
    ProductTileBox tile(parent.Column(4).OnCard(hue).Pad({18, 16, 18, 28}));
    tile.value = tile.Value({}, kHeading);
    Box stage = tile.Group().Height(214);
    stage.Glow(290, kWhite.WithAlpha(0.6f));
    tile.icon = stage.Icon(picture, 210);
    // The fixed height keeps tiles equally tall whether or not a button has been put into the
    // foot.
    tile.foot = tile.Group().Height(100);
    return tile;
}

ValueMark& TileValueMark(const ProductTileBox& tile) {
    auto& mark = ValueMark::Build(tile, ValueMark::kLeastSize);
    // Replaces the place that `Build` gave the mark, which at size 160 is {57.6, -48}, with one
    // further out over the corner.
    Box(mark).Over(kTopLeft, {36, -26});
    return mark;
}

ProductTileBox GiftStrip(Box parent, const std::string& titleKey, Sprite picture) {
    // Uses the tile's type for a different shape, so code that fills `value`, `icon` and `foot`
    // works on a strip as well.
    ProductTileBox strip(parent.Row(18).OnCard(Hue::Teal).Pad({24, 10, 28, 22}));
    Box stage = strip.Group().Size(170, 160);
    stage.Glow(230, kWhite.WithAlpha(0.6f));
    strip.icon = stage.Icon(picture, 170);
    Box lines = strip.Column(0).Grow();
    lines.Text(titleKey).Left();
    strip.value = lines.Value({}, kHeading).Left().Tint(kGold);
    strip.foot = strip.Group().Size(310, 112);
    return strip;
}

}  // namespace bf::kit
