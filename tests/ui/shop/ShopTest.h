#pragma once

#include "core/popups/LoadingPopup.h"
#include "data/player/PlayerDataArchive.h"
#include "drive/openers/Openers.h"
#include "engine/ui/Button.h"
#include "harness/GameTest.h"
#include "services/store/Storefront.h"
#include "support/record/Json.h"
#include "ui/shop/purchase/ProductView.h"

namespace bf {

/// A player in the lobby who goes shopping.
class ShopTest : public GameTest {
protected:
    using Item = Enums::ItemIndex;

    static int Balance(Item currency) { return purchase::Balance(currency); }

    /// A player who has been asked to link the account already, so that no suggestion follows a purchase.
    static Progress AskedToLink(Progress progress) {
        progress.prepare = [more = progress.prepare] {
            PlayerDataArchive::Instance()->SetIsSuggestAccountLinkedPurchased();
            if (more) more();
        };
        return progress;
    }

    void Open(const std::string& screen) {
        OpenScreen(screen);
        Wait(0.5);
    }

    /// Two presses in one frame, which no blocker can come between.
    void DoubleTap(std::string_view path) {
        const auto button = ScreenReader::Item(path).node->Get<Button>();
        button->OnClick();
        button->OnClick();
    }

    /// The product of the view that the control belongs to.
    static const PurchaseConfig::Purchase* ProductAround(std::string_view path) {
        for (Ref<Node> around = ScreenReader::Item(path).node; around; around = around->Parent()) {
            for (const auto& component : around->Components()) {
                if (const auto* sale = dynamic_cast<const ProductSale*>(component.get()))
                    return &purchase::Row(sale->ProductType);
            }
        }
        return nullptr;
    }
    static bool IsPaid(std::string_view path) {
        const auto* product = ProductAround(path);
        return product && product->pay_type == Enums::PayType::Paid;
    }

    /// After a press on a paid product: the store's sheet shows its price and asks, and a cancel there leaves the
    /// player with nothing more than `owned` tells, and with no announcement of a purchase.
    template <class Holdings>
    void ExpectTheStoreToAskFirst(const std::string& productId, const std::function<Holdings()>& owned) {
        const Holdings before = owned();
        Wait(0.6);
        ASSERT_TRUE(IsOpen("StoreSheet")) << productId;
        EXPECT_EQ(Text("StoreSheet/price"), Storefront::PriceText(productId));
        EXPECT_FALSE(Storefront::PriceText(productId).empty());
        EXPECT_EQ(owned(), before);
        Tap("StoreSheet/cancel");
        Settle();
        EXPECT_FALSE(IsOpen("StoreSheet"));
        EXPECT_FALSE(IsOpen("InstantRewardUIController"));
        EXPECT_EQ(owned(), before);
    }

    /// Until the save is done and the reward popup has come and gone.
    void Settle() {
        WaitForSaves();
        Wait(3);
        EXPECT_EQ(LoadingPopup::Instance()->OpenCount(), 0);
        EXPECT_FALSE(IsOpen("LoadingPopup"));
    }

    void Relaunch() { Relaunch(Now()); }
    /// With the device's clock set to this time while the game was closed.
    void Relaunch(DateTime now) {
        Restart(now);
        Launch();
        Wait(1);
    }
};

}  // namespace bf
