#include "platform/store/FreeStore.h"

#include "platform/Platform.h"
#include "platform/Prompts.h"

namespace bf::platform {

std::string FreeStore::PriceText(const std::string& productId) const {
    return catalogue.contains(productId) ? "$0.00" : "";
}

void FreeStore::Purchase(const std::string& productId, std::function<void(PurchaseOutcome)> done) {
    if (purchasing || !platform.reachable || !catalogue.contains(productId)) {
        done(PurchaseOutcome::Failed);
        return;
    }
    purchasing = true;
    platform.prompts->ConfirmPurchase(productId, PriceText(productId), [this, done = std::move(done)](bool confirmed) {
        purchasing = false;
        if (!confirmed)
            done(PurchaseOutcome::Cancelled);
        else
            done(platform.reachable ? PurchaseOutcome::Purchased : PurchaseOutcome::Failed);
    });
}

}  // namespace bf::platform
