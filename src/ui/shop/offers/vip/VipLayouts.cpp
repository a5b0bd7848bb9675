/*
 * Builds the node trees of the VIP and ad-skipping cards, their popups and the two daily reward
 * popups. Each Build fills in the references that the view's OnCreate and refresh methods use
 * without checking them, so a widget left out here breaks the view there. The amounts in the texts
 * and in the rewards come from the same constants, which keeps what is promised equal to what is
 * paid. DailyRewardPopup::LayOut is shared, and its two callers differ only in their terms.
 */
#include "core/Constants.h"
#include "ui/effects/reveals/UIElementDirector.h"
#include "ui/shop/offers/shared/OfferKit.h"
#include "ui/shop/offers/vip/DailyRewardPopup.h"
#include "ui/shop/offers/vip/MembershipPackageItem.h"

namespace bf {

namespace {

using namespace kit;
using namespace BFR::Constants;
using Place = PrivilegeCard::Place;

/// Returns the three lines.
std::vector<Ref<Node>> AddVipBenefits(Box list) {
    // Benefit gets an empty text first, because the amount has to go in through Localize. The
    // parent is returned so that a caller can animate the whole line, not just its text.
    const auto add = [&](Sprite picture, const char* key, int amount) {
        auto text = Benefit(list, picture, {});
        text.As<LocalizedTMP>().Localize(key, amount);
        return Ref<Node>(text->Parent());
    };
    return {add("items/energy", "offer_vip_energy", VIP_Free_Energy),
            add("items/gold", "offer_vip_rewards", VIP_Stage_Reward_Multiple),
            add("items/dungeonticket_gold", "text_item_type_quantity_ticket", VIP_Dungeon_Enter)};
}

}  // namespace

MembershipPackageItem& MembershipPackageItem::Build(Node& parent, Place place) {
    // The card comes first because the view is added to its root node. The view then keeps a copy
    // of the card's references, through which TimedPrivilegeItem reaches the button, countdown and
    // value mark.
    const auto card = PrivilegeCard::Build(
        parent, {"offer_vip_title", "offer_vip_script", "offers/vip", Hue::Purple, PrivilegeCard::Term::Timed}, place);
    auto& self = Box(card.root).Name("vip").Add<MembershipPackageItem>();
    self.card = card;
    // The returned lines are not needed here; only the info popup animates them.
    AddVipBenefits(card.details);
    // Required: MembershipPackageItem::OnCreate wires this button without a check.
    self.infoButton = Box(card.stage).InfoButton().At(kBottomRight, {-26, 26});
    return self;
}

RewardNoAds5DPackageItem& RewardNoAds5DPackageItem::Build(Node& parent, Place place) {
    const auto card = PrivilegeCard::Build(parent,
                                           {"ui_bracken_fell_noads_info_2", "offer_skip_ads_script", "shop/tickets_3",
                                            Hue::Teal, PrivilegeCard::Term::Timed},
                                           place);
    auto& self = Box(card.root).Name("skipAds").Add<RewardNoAds5DPackageItem>();
    self.card = card;
    Benefit(card.details, "items/gold_key", {})
        .As<LocalizedTMP>()
        .Localize("offer_daily_key", Reward_No_Ads_5D_Gold_Key);
    return self;
}

VIPBenefitsUIController& VIPBenefitsUIController::Build(Node& parent) {
    auto& self = Panel<VIPBenefitsUIController>(parent);
    auto popup = Popup(self, "offer_vip_title", {kPopupWidth, 0}, Hue::Purple);
    // Only built here; VIPBenefitsUIController::OnCreate binds it to the monthly product.
    self.vipBenefitsItem = MembershipPackageItem::Build(popup, Place::Popup);
    self.closeButton = popup.CloseButton();
    return self;
}

MembershipInfoUIController& MembershipInfoUIController::Build(Node& parent) {
    auto& self = Panel<MembershipInfoUIController>(parent);
    // Keeps the top bar as it is while the terms are shown.
    self.hidesTopBar = false;
    auto popup = Popup(self, "offer_vip_title", {kPopupWidth, 0}, Hue::Purple);
    MagicPicture(popup, "offers/vip", 240);

    auto list = popup.Group().Height(360).Column(12);
    auto& director = list.Add<UIElementDirector>();
    // Registers each line with the director for its fade-in, in the order in which AddVipBenefits
    // lists them.
    for (const auto& line : AddVipBenefits(list.Justify(Align::Start)))
        director.itemsToFadeIn.push_back({.itemObject = line, .fadeInDuration = 0.15f});
    popup.Text("offer_vip_terms", kNote);
    self.closeButton = popup.CloseButton();
    return self;
}

// Product, reward and source are kept because IsDue, SetOnUI and OnCreate read them later; the
// title and picture are used only while building.
void DailyRewardPopup::LayOut(const Terms& terms) {
    product = terms.product;
    reward = terms.reward;
    source = terms.source;

    auto popup = Popup(*this, terms.titleKey, {860, 0}, Hue::Purple);
    auto stage = OfferStage(popup, Hue::Purple, 400);
    MagicPicture(stage.scene, terms.picture, 260).Over(kCenter, {-170, -10});
    // Stays without a reward until OnCreate sets it.
    rewardItem = RewardItem::BuildSized(stage.scene.Group().Over(kCenter, {180, -10}), 210).WithSparkles();
    popup.Text("offer_daily_reward_script", kBody);
    okButton = popup.Button("ok", "text_claim", Hue::Green);
}

VIPDailyReawrdUIController& VIPDailyReawrdUIController::Build(Node& parent) {
    auto& self = Panel<VIPDailyReawrdUIController>(parent);
    // The energy amount is the constant that the card's first benefit line shows, so change it
    // there and both follow.
    self.LayOut({Enums::ProductType::Monthly_Vip,
                 {Enums::ItemIndex::Energy, VIP_Free_Energy},
                 "vip_daily_reward",
                 "offer_vip_daily_title",
                 "offers/vip"});
    return self;
}

DailyRewardUIController_RewardNoAds5D& DailyRewardUIController_RewardNoAds5D::Build(Node& parent) {
    auto& self = Panel<DailyRewardUIController_RewardNoAds5D>(parent);
    self.LayOut({Enums::ProductType::Reward_NoAds_5d,
                 {Enums::ItemIndex::Gold_Key, Reward_No_Ads_5D_Gold_Key},
                 "reward_no_ads_5d",
                 "offer_daily_gift_title",
                 "shop/tickets_3"});
    return self;
}

}  // namespace bf
