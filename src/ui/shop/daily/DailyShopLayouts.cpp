/*
 * Builds the daily shop's tiles, the section that holds them and the confirmation popup. Where a
 * view can be in one of two states, price or ad, free reroll or ad reroll, both buttons are built
 * and the controller shows one of them. Item pictures, prices and counters are written later by
 * the controllers.
 */
#include "core/Constants.h"
#include "core/rewards/RewardItem.h"
#include "core/widgets/ColorChangeController.h"
#include "ui/shop/daily/ConfirmPurchaseUIController.h"
#include "ui/shop/daily/DailyItem.h"
#include "ui/shop/daily/DailyShopSection.h"
#include "ui/shop/purchase/ShopKit.h"
#include "ui/shop/purchase/ValueMark.h"

namespace bf {

using namespace kit;

namespace {

/// Passes a button's taps on to the tile that it stands on.
Widget AsPriceTag(Ref<Button> tile, const Widget& button) {
    // DailyItem listens for purchases on the tile and not on this button, so without the relay a
    // tap on the price would not ask to buy.
    button.As<Button>().OnClick.Add(tile, [tile] { tile->OnClick(); });
    return button.Fill();
}

}  // namespace

DailyItem& DailyItem::Build(Node& parent) {
    auto tile = ProductTile(parent, {}, Hue::Violet).Tappable("slot");
    auto& self = tile.Add<DailyItem>();
    // The tile itself is the buy button, so the interactable flag that SetUI sets applies to the
    // tile as a whole.
    self.buyButton = tile;
    self.itemAmountText = tile.value;
    self.itemImage = tile.icon.Size(170, 170);
    self.expTextObject = tile.icon.Badge("shop_exp_tag", Hue::Green).Over(kBottomRight, {-10, 20});

    // The price and the ad counter share the tile's foot; SetUI activates one of them, depending
    // on whether this is the ad slot.
    auto cost = AsPriceTag(tile, tile.foot.PriceButton("cost", "items/gold"));
    self.costObject = cost;
    self.costImage = cost.icon;
    self.costText = cost.value;
    // A slot's price turns red when the wallet falls short of it.
    self.costColorController = cost.value.Colors({cost.value.As<Label>().color, kBad});
    auto ad = AsPriceTag(tile, TicketAdButton(tile.foot, "ad", {}));
    self.adObject = ad;
    self.adText = ad.label;

    self.valueTagObject = TileValueMark(tile);
    self.soldOutObject = SoldOutStamp(tile);
    self.infoButton = tile.InfoButton().Size(56, 56).At(kTopRight, {-14, -14});
    return self;
}

DailyShopSection& DailyShopSection::Build(Node& parent) {
    auto section = Box(parent).Column(22);
    auto& self = section.Add<DailyShopSection>();

    auto slots = section.Grid(3);
    // RefreshUI hands out the slots in the order of this list, which must be at least as long as
    // the archive's set of slots.
    for (int slot = 0; slot < BFR::Constants::DailyShopSlotCount; ++slot)
        self.dailyItemList.push_back(DailyItem::Build(slots));

    auto footer = section.Row().OnInset().Pad({30, 16, 20, 16});
    footer.Text("shop_daily_next_change", kSmall).Left().Wrap().Grow();
    self.dailySlotRefreshRemainTimeTMP = footer.Countdown().Width(250).label;
    self.dailySlotRefreshButton_free =
        footer.Button("reroll_free", "kit/refresh", "shop_daily_reroll_free", Hue::Green).Size(400, 104).FontSize(40);
    // It has the size of the free button, so the row keeps its shape when RefreshButtons swaps the
    // two.
    auto forAd = TicketAdButton(footer, "reroll_ad", {}).Size(400, 104);
    self.dailySlotRefreshButton_ads = forAd;
    self.dailySlotRefreshButton_ads_count_TMP = forAd.label.FontSize(40);
    return self;
}

ConfirmPurchaseUIController& ConfirmPurchaseUIController::Build(Node& parent) {
    auto& self = Panel<ConfirmPurchaseUIController>(parent);
    auto popup = Popup(self, "text_buy", {820, 0});
    self.titleTMP = popup.title;

    auto showcase = popup.Group().Height(400).OnInset().Clip();
    // At 720 the rays are larger than the showcase, which is 400 high, and Clip cuts off what
    // sticks out.
    showcase.Rays(720);
    self.rewardItem = RewardItem::BuildSized(showcase, 250);
    popup.Text("shop_confirm_body", kBody);

    auto buy = popup.PriceButton("buy", "items/gold");
    self.costBuyButton = buy;
    // Gold is only the first picture: ShowCost puts in the icon of the offer's currency, which is
    // diamonds for a heap of gold.
    self.costImage = buy.icon;
    self.priceText = buy.value;
    self.priceTextColorController = buy.value.OffOn();
    auto ad = TicketAdButton(popup, "ad", {});
    self.adButton = ad;
    self.adText = ad.label;
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
