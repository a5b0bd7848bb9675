#pragma once

#include <fmt/format.h>

#include <map>
#include <string>

#include "core/popups/LoadingPopup.h"
#include "data/drop/GuaranteedDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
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
    /// The rates that the rows of a list of odds show, from the top, in percent; of one panel, or of all that are open.
    static std::vector<double> ShownPercentages(std::string_view panel = {}) {
        std::vector<double> shown;
        for (const UiItem& item : Items()) {
            if (item.path.find(panel) != std::string::npos && item.path.find("/percent") != std::string::npos)
                shown.push_back(std::stod(item.text));
        }
        return shown;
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

    /// What a draw that is refused leaves as it was, by name: every balance, every product's purchases, the counts
    /// towards the guarantees, and the boxes opened and their ads of the day.
    static std::map<std::string, int> Holdings() {
        std::map<std::string, int> held;
        for (const auto& [kind, currency] : WalletDataArchive::Instance()->WalletDict)
            held[std::string(EnumName(kind))] = currency->Value();
        for (const auto& [product, record] : PurchaseDataArchive::Instance()->PurchaseDict)
            held[std::string(EnumName(product))] = record.curr_buy_cnt;
        for (const auto& [rule, opened] : GuaranteedDataArchive::Instance()->GuaranteedDict)
            held[fmt::format("guarantee {}", rule)] = opened;
        const auto player = PlayerDataArchive::Instance();
        held["normal box ads"] = player->normalDropBoxAdsCount;
        held["epic box ads"] = player->epicDropBoxAdsCount;
        held["normal boxes"] = player->OpenCountNormalDropBox;
        held["epic boxes"] = player->OpenCountEpicDropBox;
        held["premium boxes"] = player->OpenCountPremiumDropBox;
        return held;
    }

    /// Those of the holdings that differ from `before`, each with what it was and what it is now.
    static std::map<std::string, std::pair<int, int>> ChangedSince(const std::map<std::string, int>& before) {
        std::map<std::string, std::pair<int, int>> changed;
        for (const auto& [name, now] : Holdings()) {
            const auto was = before.find(name);
            if (was == before.end() || was->second != now) changed[name] = {was == before.end() ? 0 : was->second, now};
        }
        return changed;
    }

    /// Taps a draw whose gain the player could not hold: the toast says so, no ad plays, the panel that would show the
    /// gain stays closed, and after a restart the holdings are as they were.
    void ExpectDrawRefused(std::string_view tap, std::string_view gainPanel) {
        const auto before = Holdings();
        Tap(tap);
        Wait(0.6);
        EXPECT_TRUE(Shows("You already hold as much of this as you can."));
        EXPECT_FALSE(IsOpen("HouseAdSheet"));
        Settle();
        EXPECT_FALSE(IsOpen(gainPanel));
        Relaunch();
        EXPECT_THAT(ChangedSince(before), testing::IsEmpty());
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
