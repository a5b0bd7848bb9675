#pragma once

#include <span>
#include "ui/shop/purchase/Purchase.h"

namespace bf {

class IconScrollView;

/// Small rules that the offers and their lobby icons share.
namespace offers {

bool IsOwned(Enums::ProductType product);
int CountOwned(std::initializer_list<Enums::ProductType> products);

/// The price variant of the interstitial no-ads offer that is on sale now.
Enums::ProductType CurrentInterstitial();
/// In any of its three variants.
bool OwnsInterstitial();
/// Neither it nor the permanent removal is owned.
bool IsInterstitialOnSale();

/// A unit that is sold from some stage on, until the player has it.
struct UnitOffer {
    Enums::UnitType unit;
    Enums::ProductType product;
    StageState gate;
    const char* titleKey;
    const char* subtitleKey;

    bool IsOnSale() const;
    int UnitId() const;
};
/// In the order in which they come on sale: Samurai, Destroyer, Dragon.
std::span<const UnitOffer> UnitOffers();
/// Null for a unit that is not sold.
const UnitOffer* FindUnitOffer(Enums::UnitType unit);
/// The unit's info screen on its preview tab, with nothing to buy there.
void PreviewUnit(Enums::UnitType unit);

/// The lobby's column of offer icons.
Ref<IconScrollView> Icons();
void RefreshNoAdsIcons();

template <class Panel>
void RefreshIfOpen() {
    if (const auto panel = Panel::Instance(); panel && panel->IsOpen()) panel->RefreshUI();
}

}  // namespace offers

}  // namespace bf
