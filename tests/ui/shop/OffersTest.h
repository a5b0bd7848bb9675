#pragma once

#include "core/rewards/InstantRewardUIController.h"
#include "core/rewards/RewardItem.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/progression/unlock/UnitUnlockUIController.h"
#include "ui/shop/ShopTest.h"
#include "ui/shop/purchase/RewardRow.h"

namespace bf {

/// A shopper who checks, item by item, that an offer hands over what it shows.
class OffersTest : public ShopTest {
protected:
    using Holdings = std::map<std::pair<Item, int>, int>;
    using TopState = TopUIController::TopState;

    void Start(const Progress& progress) {
        StartAt(AskedToLink(progress));
        Wait(1.5);
    }

    void Press(const std::string& path) {
        TapWhenReady(path, 5);
        Wait(0.6);
    }

    /// Also acknowledges the announcement of a new unit or hero.
    void Finish() {
        Settle();
        if (!IsOpen("UnitUnlockUIController")) return;
        UnitUnlockUIController::Instance()->CloseUI();
        Wait(0.6);
    }

    static TopState TopBar() { return TopUIController::Instance()->CurrentState(); }

    /// The name of the product that the view around the button sells.
    static std::string SoldBy(std::string_view button) {
        const auto* product = ProductAround(button);
        return product ? std::string(EnumName(product->purchase_item)) : "nothing";
    }

    static constexpr char kFiveDaysGift[] = "DailyRewardUIController_RewardNoAds5D";
    /// Buys the five days without ads and takes its first day's gift.
    void BuyFiveDaysWithoutAds() {
        Open("AdRemovalCardUIController:5days");
        Press("AdRemovalCardUIController/buy");
        ConfirmPurchase();
        Wait(3);
        Press(std::string(kFiveDaysGift) + "/ok");
        Settle();
    }

    /// All that an offer can hold, by kind and by whose it is.
    static Holdings Owned() {
        Holdings owned;
        for (const Item kind : {Item::Gold, Item::Diamond, Item::Silver_key, Item::Gold_Key, Item::Diamond_Key,
                                Item::TraitPoint, Item::Normal_Currency, Item::Rare_Currency, Item::Epic_Currency})
            owned[{kind, 0}] = Balance(kind);
        for (const auto& [id, card] : CardDataArchive::Instance()->CardDict)
            owned[{Item::Card, id}] = card.gauge.Value();
        for (const auto& [type, unit] : UnitDataArchive::Instance()->UnitDict)
            owned[{Item::Unit, unit.unit_id}] = unit.is_unlocked;
        for (const auto& [type, hero] : HeroDataArchive::Instance()->HeroDict) {
            owned[{Item::Hero, ToInt(type)}] = hero.is_unlocked;
            owned[{Item::Hero_Piece, ToInt(type)}] = hero.piece;
        }
        return owned;
    }

    static Holdings With(Holdings owned, const RewardList& items) {
        for (const ItemCount& item : items) {
            if (item.Kind() == Item::Unit || item.Kind() == Item::Hero) {
                owned[{item.Kind(), item.cnt}] = 1;
            } else if (item.Kind() == Item::Unit_Piece) {
                owned[{Item::Unit, item.factor}] = 1;
            } else {
                owned[{item.Kind(), item.Kind() == Item::Card || item.Kind() == Item::Hero_Piece ? item.factor : 0}] +=
                    item.cnt;
            }
        }
        return owned;
    }

    /// The first row of reward cells around the button.
    static RewardList ShownWith(const std::string& button) {
        for (Ref<Node> around = ScreenReader::Item(button).node; around; around = around->Parent()) {
            const auto row = around->GetInChildren<RewardRow>();
            if (!row) continue;
            RewardList items;
            for (const auto& cell : row->Cells()) items.push_back(cell->itemData);
            return items;
        }
        return {};
    }

    /// The cells of the reward popup that is open.
    static RewardList ShownInRewardPopup() {
        RewardList items;
        for (const auto& cell : InstantRewardUIController::Instance()->GetNode().GetAllInChildren<RewardItem>())
            items.push_back(cell->itemData);
        return items;
    }

    static RewardList Joined(RewardList items, const RewardList& more) {
        items.insert(items.end(), more.begin(), more.end());
        return items;
    }
    static RewardList Sorted(RewardList items) {
        std::ranges::sort(items, {}, [](const ItemCount& item) { return std::tuple(item.idx, item.factor, item.cnt); });
        return items;
    }

    /// `pictured` is what the offer shows as a figure rather than in a cell; the store's sheet names both.
    void ExpectToGrantWhatItShows(const std::string& button, const RewardList& pictured = {}) {
        const RewardList shown = ShownWith(button);
        ASSERT_FALSE(shown.empty());
        const Holdings expected = With(With(Owned(), shown), pictured);
        if (const auto* product = ProductAround(button); IsPaid(button)) {
            DoubleTap(button);
            ExpectTheStoreToAskFirst<Holdings>(product->product_id, &Owned);
            DoubleTap(button);
            Wait(0.6);
            EXPECT_EQ(Sorted(ShownWith("StoreSheet/buy")), Sorted(Joined(shown, pictured)));
            ConfirmPurchase();
        } else {
            DoubleTap(button);
        }
        Finish();
        EXPECT_EQ(Owned(), expected);
    }
};

}  // namespace bf
