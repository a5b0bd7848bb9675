#pragma once

#include "ui/shop/ShopTest.h"

namespace bf {

/// A shopper at the pass screens.
class PassScreenTest : public ShopTest {
protected:
    void Start(const Progress& progress) {
        StartAt(AskedToLink(progress));
        Wait(1);
    }

    /// Taps the control and lets what it opens come to rest.
    void Go(std::string_view path) {
        TapWhenReady(path, 5);
        Wait(1.2);
    }

    void Purchase(std::string_view buyButton) {
        TapWhenReady(buyButton, 5);
        ConfirmPurchase();
        Settle();
    }

    static int Bought(Enums::ProductType product) { return purchase::Record(product).curr_buy_cnt; }
};

}  // namespace bf
