#pragma once

#include "config/shop/PurchaseConfig.h"
#include "core/Stage.h"
#include "data/shop/PurchaseDataArchive.h"
#include "services/analytics/PollenEventController.h"

namespace bf {
class Button;
class Component;
}  // namespace bf

/// The steps that every purchase and every paid draw is made of. Each of them takes and releases its own hold on the
/// loading popup, so a screen that uses them never opens or closes that popup itself.
namespace bf::purchase {

using AdPlacement = PollenEventController::AdPlacement;

// Products

const PurchaseConfig::Purchase& Row(Enums::ProductType product);
PurchaseDataArchive::ProductDict& Record(Enums::ProductType product);
/// False for a product without a row, such as None.
bool HasId(Enums::ProductType product, const std::string& product_id);
/// The purchases left in this period.
int Remaining(Enums::ProductType product);
bool IsBoughtOut(Enums::ProductType product);
/// What buying it now would grant.
RewardList Contents(Enums::ProductType product);
/// The list without units and heroes, which have announcements of their own.
RewardList WithoutCharacters(RewardList items);

/// Whether the player has come far enough for one of the `Unlock...Stage` constants.
bool IsReached(const StageState& gate);
/// Whether the items would land whole; if not, a toast says that the player holds all that can be held, and the
/// caller takes no price, neither a currency nor an ad nor the store's.
bool HasRoomFor(const RewardList& items);

// Paying with a currency of the wallet

int Balance(Enums::ItemIndex currency);
bool CanPay(const ItemCount& price);
/// Spends the price if the wallet holds it.
[[nodiscard]] bool Pay(const ItemCount& price, const std::string& source);
/// Until the currency guide is unlocked, a button whose price is too high is switched off.
bool IsGuideUnlocked();
/// Opens the currency guide for gold or diamonds, if it is unlocked, and answers whether it did.
bool GuideToMore(Enums::ItemIndex currency, Action onLeave = {});

// Paying with an ad

/// Switches the button, if any, off until the ad is over. `onWatched` also runs for a skipped ad; a failed one shows
/// a toast.
void WatchAd(Owner owner, AdPlacement placement, Ref<Button> button, Action onWatched);
/// Reports an ad offer unless the flag is set, and sets it.
void ReportOfferOnce(bool& isReported, AdPlacement placement);
/// The same for an offer that a view may show: a view that is hidden reports nothing and keeps its flag as it is.
void ReportShownOfferOnce(const Component& view, bool& isReported, AdPlacement placement);

// Finishing

/// True from a press until its save has succeeded. A handler that spends or grants returns at once while it is.
bool IsUnderWay();
/// Saves behind the loading popup, which blocks from this moment on.
void Commit(Owner owner, Action onSaved);
/// The reward popup with the title of a purchase.
void ShowPurchased(const RewardList& items, Action onClose = {});

}  // namespace bf::purchase
