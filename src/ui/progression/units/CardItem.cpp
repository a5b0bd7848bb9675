/*
 * Turns a card id into a drawn card. SetCard draws figure, frame and progress and then listens for
 * taps and for changes of the promotion currency, while the draw-result variants reuse the figure
 * and frame but switch the rest off. SetSkinRefresh and RefreshUI both begin with ReadCard, which
 * copies the card's facts into the public fields, so those are as fresh as the last of these
 * calls.
 */
#include "ui/progression/units/CardItem.h"

#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "support/collections/Lists.h"
#include "ui/progression/units/UnitCard.h"
#include "ui/progression/widgets/Progression.h"
#include "ui/progression/widgets/UpgradeGaugeController.h"

namespace bf {
namespace {

// Follows the sprites of the three tiers, which take 0 to 2.
constexpr int kEpicPlusLook = 3;

}  // namespace

void CardItem::SetCard(int cardId) {
    card_id = cardId;
    SetSkinRefresh();
    RefreshUI();
    cardButton->interactable = true;
    // The same item can be given another card later, so the tap handler is set, not added to
    // earlier ones.
    cardButton->OnClick.Set(this, &CardItem::Tap);
    // Relies on the calls above having read unit_tier for this card.
    WalletDataArchive::Of(PromotionCurrencyOf(unit_tier)).OnRefreshWealth.AddOnce(this, &CardItem::RefreshUI);
}

void CardItem::RefreshUI() {
    ReadCard();
    const UnitCard card(card_id);
    const bool isOwned = card.ownership.is_unlocked;
    SetActive(true);
    upgradeFx->SetActive(false);
    // Levels count from 0 in the data and from 1 on screen.
    levelLocalizedTMP->Localize("text_level", card_level + 1).SetActive(isOwned);
    lockedImageObject->SetActive(!isOwned);
    skeleton->grey = isOwned ? 0 : 1;
    gauge->SetActive(true);
    gauge->SetCardGauge(card_id);
    if (noti) noti->SetActive(card.WantsAttention());
    SetBackgroundAndFrame();
}

void CardItem::SetSkinRefresh() {
    ReadCard();
    progression::ShowUnit(*skeleton, unit_id, UnitCard(card_id).Promotion());
    if (nameText) nameText->LocalizeByKey(BFR::Constants::GetUnitNameKey(unit_type));
    SetBackgroundAndFrame();
}

// Needs an item made by Build, because it uses the dot and the count label without checking for
// them.
void CardItem::SetCard_SummonResult(int cardId) {
    card_id = cardId;
    SetSkinRefresh();
    skeleton->grey = 0;
    for (const auto& node : {noti, upgradeFx, lockedImageObject}) node->SetActive(false);
    gauge->SetActive(false);
    levelLocalizedTMP->SetActive(false);
    countLocalizedTMP->SetActive(false);
    cardButton->interactable = false;
}

void CardItem::SetCard_SummonResult(int cardId, int count) {
    SetCard_SummonResult(cardId);
    countLocalizedTMP->Localize("card_result_100_value", count).SetActive(true);
}

void CardItem::ReadCard() {
    const UnitCard card(card_id);
    unit_id = card.unit.unit_id;
    unit_type = card.unit.unit_type;
    unit_tier = card.unit.unit_tier;
    unit_place_order = card.unit.place_order;
    card_level = card.Level();
    card_gauge = card.Gauge();
}

void CardItem::SetBackgroundAndFrame() {
    const bool isEpicPlus = unit_tier == Enums::Tier::Epic && IsEpicPlus(unit_type);
    // Normal, rare and epic use sprites 0, 1 and 2; an epic-plus unit has the epic tier but gets
    // sprite 3.
    frameSpriteCont->SetSprite(isEpicPlus ? kEpicPlusLook : ToInt(unit_tier) - 1);
    const int promotion = UnitCard(card_id).Promotion();
    // Trims do not add up: promotion 2 shows the second one alone, and promotion 0 shows none.
    for (int i = 0; i < Count(promotionFrames); ++i) promotionFrames[i]->SetActive(i + 1 == promotion);
    progression::ShowStars(promotionStars, promotion);
}

void CardItem::Tap() {
    SfxController::PlayButtonSound();
    if (OnClick) OnClick();
    auto& ownership = UnitCard(card_id).ownership;
    // Most of the work is needed just for the tap that clears the dot; after that, the card and
    // the dots on the tabs are redrawn.
    if (!ownership.is_noti) return;
    ownership.SetOnOffNoti(false);
    RefreshUI();
    progression::RefreshTabDots();
}

}  // namespace bf
