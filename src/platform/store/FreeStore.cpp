/*
 * Answers purchases from the catalogue and the platform's reachability, with a confirmation sheet
 * between the request and the outcome. The `purchasing` flag is held from the opening of the sheet
 * until its answer.
 */
#include "platform/store/FreeStore.h"

#include "platform/Platform.h"
#include "platform/Prompts.h"

namespace bf::platform {

std::string FreeStore::PriceText(const std::string& productId) const {
    return catalogue.contains(productId) ? "$0.00" : "";
}

void FreeStore::Refuse(const std::function<void(PurchaseOutcome)>& done) {
    // Being unreachable takes precedence, so an unknown product asked for offline shows
    // `Unreachable`, not `NotOnSale`.
    platform.prompts->ShowStoreError(platform.reachable ? StoreError::NotOnSale : StoreError::Unreachable);
    done(PurchaseOutcome::Failed);
}

void FreeStore::Purchase(const std::string& productId, std::function<void(PurchaseOutcome)> done) {
    // A purchase asked for while another's sheet is open is refused quietly: the player answers that sheet first.
    if (purchasing) return done(PurchaseOutcome::Failed);
    if (!platform.reachable || !catalogue.contains(productId)) return Refuse(done);
    purchasing = true;
    platform.prompts->ConfirmPurchase(productId, PriceText(productId), [this, done = std::move(done)](bool confirmed) {
        // Cleared before `done` runs, so that `done` may start another purchase itself.
        purchasing = false;
        if (!confirmed) return done(PurchaseOutcome::Cancelled);
        // The connection may have gone while the sheet was open.
        if (!platform.reachable) return Refuse(done);
        done(PurchaseOutcome::Purchased);
    });
}

}  // namespace bf::platform
