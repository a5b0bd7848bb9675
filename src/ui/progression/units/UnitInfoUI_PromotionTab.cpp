/*
 * Builds and redraws the promotion tab of the unit screen. RefreshUI stores the card id, draws the
 * steps with the level requirement, then sets the button and its hint bubble, and each part builds
 * its own UnitCard from that id. Required levels are compared as stored but shown one higher.
 * Promote either starts the promotion and comes back through the whole screen's RefreshUI, or
 * closes the screen and opens the currency guide when the price cannot be paid.
 */
#include "ui/progression/units/UnitInfoUI_PromotionTab.h"

#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "ui/progression/units/PromotionSteps.h"
#include "ui/progression/units/UnitCard.h"
#include "ui/progression/units/UnitInfoUIController_New.h"
#include "ui/progression/widgets/CostButton.h"
#include "ui/progression/widgets/ProgressionKit.h"
#include "ui/shop/guide/CurrencyGuideUIController.h"

namespace bf {
namespace {

constexpr float kBubblePopSeconds = 0.3f;
// Counted from the start of the pop-in, not from its end: the bubble is full size at 0.3 s, begins
// to shrink at 1.5 s and is gone at 1.8 s.
constexpr float kBubbleSeconds = 1.5f;

/// The currency guide counts the promotion currencies from 0.
int GuideFactorOf(Enums::ItemIndex currency) {
    // Any currency other than epic and rare falls through to 0.
    return currency == Enums::ItemIndex::Epic_Currency ? 2 : currency == Enums::ItemIndex::Rare_Currency ? 1 : 0;
}

}  // namespace

UnitInfoUI_PromotionTab& UnitInfoUI_PromotionTab::Build(Node& parent) {
    using namespace kit;
    auto tab = Box(parent).Column().Name("promotion").Grow();
    auto& self = tab.Add<UnitInfoUI_PromotionTab>();

    auto well = tab.Column(8).Grow().OnInset().Clip();
    self.requirementText = well.Text().Name("requirement").Height(70);
    self.steps = PromotionSteps::Build(well);

    auto strip = progression::ActionStrip(tab);
    self.promotionButton = CostButton::BuildPrice(strip, "promote", "info_promote");
    self.maxPromotionButton = progression::Plaque(strip, "maxPromotion", "kit/star", "info_max_promotion");
    self.lockButton = progression::Plaque(strip, "locked", "kit/lock", "text_locked");
    self.buyButton = strip.Button("buy", "text_buy", Hue::Green).Hidden();
    auto hint = strip.Bubble().Name("hint").At(kTop).Pivot(kBottom).Hidden();
    self.notEnoughLevelNotificationBubbleRect = hint;
    self.notEnoughLevelText = hint.label;
    return self;
}

void UnitInfoUI_PromotionTab::OnCreate() {
    OnTap(promotionButton->button, this, &UnitInfoUI_PromotionTab::Promote);
    // Passes the tap to the screen's own buy button, so that closing the screen and leading to the
    // offer stay in one place.
    OnTap(buyButton, this, [] { UnitInfoUIController_New::Instance()->BuyButton()->OnClick(); });
}

void UnitInfoUI_PromotionTab::RefreshUI(int card_id) {
    // Stored first because both calls below read the card through this id.
    cardId = card_id;
    SetSkeleton();
    SetButton();
}

void UnitInfoUI_PromotionTab::SetSkeleton() {
    const UnitCard card(cardId);
    // A locked card is drawn at step 0, whatever promotion it reports.
    steps->Show(card.unit.unit_id, card.ownership.is_unlocked ? card.Promotion() : 0, card.MaxPromotion());
    ShowRequirement(card);
}

void UnitInfoUI_PromotionTab::ShowRequirement(const UnitCard& card) {
    const auto* step = card.NextPromotion();
    requirementText->SetActive(step != nullptr);
    if (!step) return;
    // With need_level 4 the text says 5. A card whose Level() is 4 meets it and is drawn in kGood,
    // while 3 gives kBad.
    requirementText->Localize("info_promotion_level", step->need_level + 1);
    requirementText->Text()->color = card.Level() < step->need_level ? kit::kBad : kit::kGood;
}

void UnitInfoUI_PromotionTab::SetButton() {
    const UnitCard card(cardId);
    const auto* step = card.NextPromotion();
    const bool isOwned = card.ownership.is_unlocked;
    // Exactly one of these three is visible: the lock for a card not owned, the plaque for one
    // with no step left, the price button otherwise.
    lockButton->SetActive(!isOwned);
    maxPromotionButton->SetActive(isOwned && !step);
    promotionButton->SetActive(isOwned && step);
    if (!isOwned || !step) return SetNotificationBubble(false, 0);

    const Sprite currency = ItemSpriteContainer::Instance()->GetReward2xIcon(PromotionCurrencyOf(card.unit.unit_tier));
    const bool isTooLow = card.Level() < step->need_level;
    promotionButton->ShowPrice(currency, step->need_currency.cnt, !isTooLow && CanPayFor(*step));
    // Only a level that is too low makes the button refuse. When just the currency is short, the
    // price is marked as not payable and a tap lets Promote open the guide.
    if (isTooLow) promotionButton->Refuse();
    SetNotificationBubble(isTooLow, step->need_level + 1);
}

void UnitInfoUI_PromotionTab::SetNotificationBubble(bool isOn, int require_lv) {
    const auto bubble = notEnoughLevelNotificationBubbleRect;
    // Stops the delayed shrink of an earlier call, which would otherwise close a bubble that has
    // just been shown again.
    tween::Kill(bubble);
    bubble->SetActive(isOn);
    if (!isOn) return;
    notEnoughLevelText->Localize("unit_detail_bt_pu_text", require_lv);
    bubble->SetScale(0);
    tween::Scale(bubble, 1, kBubblePopSeconds).SetEase(Ease::OutQuint).RealTime();
    tween::Scale(bubble, 0, kBubblePopSeconds).SetDelay(kBubbleSeconds).RealTime();
}

void UnitInfoUI_PromotionTab::Promote() {
    const UnitCard card(cardId);
    const auto* step = card.NextPromotion();
    if (!step) return;
    const auto screen = UnitInfoUIController_New::Instance();
    // The price is checked again at the tap, since the button may also be tapped when it cannot be
    // paid.
    if (!CanPayFor(*step)) {
        screen->CloseUI();
        CurrencyGuideUIController::Instance()->SetOnUI(CurrencyGuideUIController::GuideType::Unit_Promotion_Exp,
                                                       GuideFactorOf(step->need_currency.Kind()), {});
        return;
    }
    // Keeps a second tap from starting another promotion before the first one reports back.
    promotionButton->button->interactable = false;
    // Refreshes the whole screen, not just this tab, because the stats and the notification marks
    // above the tabs depend on the promotion too.
    card.Promote(this, [screen] { screen->RefreshUI(); });
}

}  // namespace bf
