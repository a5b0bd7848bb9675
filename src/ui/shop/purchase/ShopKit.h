#pragma once

#include "ui/kit/Kit.h"

namespace bf {
class ValueMark;
}

/// The pieces that the layouts of the shop and of the offers share.
namespace bf::kit {

/// A column of a shop tab under a banner with its title. Hiding it hides the banner too.
Box ShopSection(Box list, const std::string& titleKey, Hue hue);

/// A rewarded-ad button whose mark turns into a ticket while the player has one.
Widget TicketAdButton(Box parent, std::string name, const std::string& key = "text_free");
/// The same as a price button: the key's caption over the mark and a `value`.
Widget CaptionedTicketAdButton(Box parent, std::string name, const std::string& key);

/// A grey button that cannot be pressed, with a clock and a `label` for the time left.
Widget WaitButton(Box parent, std::string name);

/// A wide card: a `picture` on rays at the left, and beside it a `title`, then whatever goes into `details`, and a
/// `footer` row that ends with the `buy` button.
struct OfferCardBox : Compound<OfferCardBox> {
    using Compound::Compound;
    Box picture, title, details, footer;
    Widget buy{Box(*this)};
};
OfferCardBox OfferCard(Box parent, const std::string& titleKey, Sprite picture, Hue hue);

/// Darkens the box under a "sold out" stamp, hidden.
Box SoldOutStamp(Box over);
/// The same for an offer card, with the stamp on its picture, so that what was bought stays readable.
Box SoldOutStamp(const OfferCardBox& card);

/// An upright tile for a grid of three: its `value` at the top, an `icon` in the middle, and room for a button in
/// `foot`.
struct ProductTileBox : Compound<ProductTileBox> {
    using Compound::Compound;
    Box value, icon, foot;
};
ProductTileBox ProductTile(Box parent, Sprite picture, Hue hue);
/// A tile's value mark, over its top left corner, clear of its value and of the tile beside it, hidden.
ValueMark& TileValueMark(const ProductTileBox& tile);

/// A low strip for something that is given daily: an `icon`, a title over its `value`, and room for a button in `foot`.
ProductTileBox GiftStrip(Box parent, const std::string& titleKey, Sprite picture);

}  // namespace bf::kit
