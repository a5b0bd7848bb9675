/*
 * Builds the sale card of a privilege and switches it between its unowned and owned looks. Build
 * lays out the stage, the gifts and the foot in one pass, keeps handles to the nodes that change
 * later, and hides those that depend on ownership or price. The card is a plain value holding
 * these handles, so the caller keeps it and calls ShowOwned whenever ownership changes.
 */
#include "ui/shop/offers/no_ads/PrivilegeCard.h"

#include "core/localization/LocalizationManager.h"
#include "ui/shop/offers/shared/OfferKit.h"

namespace bf {

using namespace kit;

PrivilegeCard PrivilegeCard::Build(Node& parent, const Look& look, Place place) {
    const bool isInShop = place == Place::Shop;
    auto column = Box(parent).Column(22).Name("privilege");
    if (isInShop) column.OnCard(Hue::Violet).Pad({24, 24, 24, 36});
    PrivilegeCard card;
    card.titleKey = look.titleKey;
    card.term = look.term;
    card.root = column;

    auto stage = OfferStage(column, look.hue, isInShop ? 400 : 470);
    card.stage = stage;
    AsUnit(StageFigure(stage.scene, 190, -290), 3);
    // Positions count from the stage's middle, so 290 mirrors the -290 above, and flipX turns this
    // figure the other way.
    AsUnit(StageFigure(stage.scene, 190, 290), 2).As<SkeletonGraphic>().flipX = true;
    MagicPicture(stage.scene, look.picture, isInShop ? 270 : 330).Over(kCenter, {0, isInShop ? 24.f : 0.f});
    if (isInShop) NamePlate(stage, look.titleKey, Hue::Yellow);
    card.valueMark = StageValueMark(stage);
    auto countdown = stage.Countdown().At(kTopRight, {-30, -30}).Name("timeLeft").Hidden();
    card.remainTimeObject = countdown;
    card.remainTimeTMP = countdown.label;

    if (isInShop) column.Space(14);
    auto details = column.Column(12);
    card.details = details;
    auto gifts = details.Row(24).OnInset().Pad({28, 14});
    gifts.Text("offer_instant_reward").Left().Grow();
    card.rewardRow = RewardRow::Build(gifts.Column().Width(300), 130);

    auto foot = column.Row(24).Height(160);
    card.scriptRect = foot.Text(look.scriptKey, kBody).FontSize(36).Left().Size(452, 160);
    foot.Space();
    auto buy = foot.Button("buy", "text_buy").Size(320, 128);
    card.buyButton = buy;
    auto origin =
        buy.Text("text_buy", kSmall).Tint(kMuted).Size(160, 44).Over(kTop, {0, 20}).Name("fullPrice").Hidden();
    // The bar is a child of the price text, so showing or hiding the text takes the strike with
    // it.
    origin.Image().Tint(kBad).Size(120, 6).Over(kCenter).Rotate(6);
    card.originPriceText = origin;
    auto active = foot.Icon("kit/check", 84).Name("activated").Hidden();
    active.Caption("offer_active");
    card.activatedButton = active;
    return card;
}

std::string PrivilegeCard::Name() const { return LocalizationManager::Instance()->GetText(titleKey); }

// Shows exactly one of three nodes: the buy button while unowned, the check mark when owned for
// good, the countdown when owned for a time. Each is set from the arguments alone, so repeated
// calls are harmless.
void PrivilegeCard::ShowOwned(bool isOwned) const {
    buyButton->SetActive(!isOwned);
    activatedButton->SetActive(isOwned && term == Term::ForGood);
    remainTimeObject->SetActive(isOwned && term == Term::Timed);
    // Without the 320-wide buy button the description can spread from 452 to 700; an unowned card
    // gets the narrow width back.
    Box(scriptRect).Width(isOwned ? 700 : 452);
}

}  // namespace bf
