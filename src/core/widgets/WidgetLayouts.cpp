/*
 * Builds the node trees of several widgets with the kit and fills in the references that their
 * controllers use. Each Build adds the component to a kit element and returns it ready for its
 * owner to set. The controllers' behaviour lies elsewhere; here it matters that every reference
 * points at the right child.
 */
#include "core/assets/ItemSpriteContainer.h"
#include "core/widgets/CurrencyButtonItem.h"
#include "core/widgets/ItemEnemyInfo.h"
#include "core/widgets/NoAdsTicketIcon.h"
#include "core/widgets/NotiObject.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

// Wires what both currency buttons share; Item must have these members.
template <class Item>
Item& MakeCurrencyButton(const kit::Widget& button) {
    auto& self = button.Add<Item>();
    self.button = button;
    self.button->greyWhenDisabled = false;
    self.buttonSpriteCont = button.OffOn();
    self.buttonText = button.label;
    self.costText = button.value;
    self.costTextColorCont = button.value.OffOn();
    return self;
}

}  // namespace

CurrencyButtonItem& CurrencyButtonItem::Build(Node& parent, std::string name, Sprite currency) {
    return MakeCurrencyButton<CurrencyButtonItem>(kit::Box(parent).PriceButton(std::move(name), currency, "text_buy"));
}

MultiCurrencyButtonItem& MultiCurrencyButtonItem::Build(Node& parent, std::string name,
                                                        const std::vector<Sprite>& currencies) {
    // The first currency belongs to the button itself, so an empty list throws here.
    auto button = kit::Box(parent).PriceButton(std::move(name), currencies.at(0), "text_buy").Width(kit::kBigButton.x);
    auto& self = MakeCurrencyButton<MultiCurrencyButtonItem>(button);
    // Both arrays follow the order of the currencies: entry 0 is the button's own price, and the
    // loop appends the rest from 1.
    self.costTextArray = {self.costText};
    self.costTextColorContArray = {self.costTextColorCont};

    // Further prices join the row that holds the first one and copy its icon width and font size.
    const kit::Box prices(*button.value->Parent());
    for (size_t i = 1; i < currencies.size(); ++i) {
        prices.Space(12);
        prices.Icon(currencies[i], button.icon->Size().x);
        auto cost = prices.Value().FontSize(self.costText->Format().size).OffOn();
        self.costTextArray.push_back(cost);
        self.costTextColorContArray.push_back(cost);
    }
    return self;
}

NoAdsTicketIcon& NoAdsTicketIcon::Build(Node& adMark) {
    const kit::Box mark(adMark);
    // The sprite moves out of the mark into a child icon, so that the ad and the ticket are
    // separate nodes that can be switched in turn.
    const Sprite ad = std::exchange(Ref<Image>(mark)->sprite, {});
    const Sprite ticket = ItemSpriteContainer::Instance()->GetReward2xIcon(Enums::ItemIndex::Noads_Ticket);
    auto& self = mark.Add<NoAdsTicketIcon>();
    self.adsIcon = mark.Icon(ad, 0).Fill();
    self.ticketIcon = mark.Icon(ticket, 0).Fill(-6).Hidden();
    return self;
}

NotiObject& NotiObject::Build(Node& parent) {
    // The badge is hidden as a whole, while inside it the red dot is on and the alert off, the
    // same state as SetNoti(false).
    auto badge = kit::Box(parent).Group("noti").Size(44, 44).Over(kit::kTopRight, {-10, -10}).Hidden();
    auto& self = badge.Add<NotiObject>();
    self.redDotObject = badge.Icon("kit/red_dot", 44);
    self.exclamationMarkObject = badge.Icon("kit/alert", 56).Hidden();
    return self;
}

ItemEnemyInfo& ItemEnemyInfo::Build(Node& parent) {
    auto cell = kit::Box(parent).Cell(kit::Hue::Red).Tappable("enemy");
    auto& self = cell.Add<ItemEnemyInfo>();
    self.frameButton = cell;
    self.enemyImage = cell.icon.Size(140, 140);
    return self;
}

}  // namespace bf
