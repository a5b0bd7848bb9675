/*
 * Deals the cards of a summon one after another and then offers the buttons for the next one.
 * SetOnUI clears what an earlier deal left, deals singly or grouped, and sets a timer that ends
 * the sequence; Skip reaches the same end at once. While cards flip, the skip panel is active and
 * the buttons are hidden, and EndSequence swaps them. The flips and the timer belong to this
 * panel, so one Kill stops them together.
 */
#include "ui/gacha/summon/SummonResultUIController.h"

#include "core/panel/Controls.h"
#include "core/widgets/CurrencyButtonItem.h"
#include "engine/ui/ScrollView.h"
#include "ui/gacha/summon/DrawInfoUIController.h"
#include "ui/progression/units/CardItem.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {
namespace {

constexpr size_t kGroupedFrom = 100;
constexpr float kFlipSeconds = 0.1f;
constexpr float kPauseAfterFlips = 0.3f;

bool CanAfford(int cost) { return purchase::CanPay({Enums::ItemIndex::Gold, cost}); }

}  // namespace

void SummonResultUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &SummonResultUIController::CloseUI);
    OnTap(infoButton, this, [] { DrawInfoUIController::Instance()->SetOnUI(); });
    skipTouchPanel->OnClick.Add(this, &SummonResultUIController::Skip);
    for (const auto& [cards, cost, view] : summonButtons) {
        view->Initialized("text_card_draw", "*", ToText(cards), ToText(cost));
        view->button->OnClick.Add(this, [this, price = cost] { Summon(price); });
    }
}

void SummonResultUIController::SetOnUI(const std::vector<int>& cardIds) {
    if (!IsOpen()) SetOnPanel(kStacked);
    // An opener must add its handler after this call, or it is wiped here.
    OnClose = {};
    // Running flips stop before their cards go back to the pool, or they would go on scaling cards
    // dealt anew.
    tween::Kill(this);
    cardItemPool.ReleaseAll(cardList);
    for (const SummonButton& button : summonButtons) button.view->SetButtonActive(CanAfford(button.cost));
    ShowButtons(false);

    cardIds.size() >= kGroupedFrom ? DealGrouped(cardIds) : DealSingly(cardIds);
    scrollRect->SetVerticalPosition(1);
    // The wait follows the cards dealt, not those drawn: ten cards take 10 * 0.1 + 0.3 = 1.3
    // seconds, and a hundred of twelve kinds take 1.5.
    tween::Delay(this, static_cast<float>(cardList.size()) * kFlipSeconds + kPauseAfterFlips,
                 [this] { EndSequence(); });
}

void SummonResultUIController::CloseUI() {
    ClosePanel();
    tween::Kill(this);
    cardItemPool.ReleaseAll(cardList);
    // `OnClose` is emptied before its handlers run, so one that opens the panel again can add a
    // new handler without losing it.
    Owner(this).Run(std::exchange(OnClose, {}));
}

void SummonResultUIController::DealSingly(const std::vector<int>& cardIds) {
    cardScale = cardIds.size() <= 1 ? summon_1_cardScale : summon_many_cardScale;
    for (const int cardId : cardIds) Deal().SetCard_SummonResult(cardId);
}

void SummonResultUIController::DealGrouped(const std::vector<int>& cardIds) {
    cardScale = summon_many_cardScale;
    OrderedMap<int, int> counts;
    for (const int cardId : cardIds) ++counts[cardId];
    for (const auto& [cardId, count] : counts) Deal().SetCard_SummonResult(cardId, count);
}

CardItem& SummonResultUIController::Deal() {
    // The delay is taken before the card joins the list, so the first starts at 0 and the fourth
    // at 0.3 seconds, just as the third is done.
    const float delay = static_cast<float>(cardList.size()) * kFlipSeconds;
    Node& card = cardList.emplace_back(cardItemPool.Get())->GetNode();
    card.SetScale(0);
    card.SetAsLastSibling();
    tween::Scale(card, cardScale, kFlipSeconds).SetEase(Ease::InQuad).SetDelay(delay).AlsoOwnedBy(this).OnComplete([] {
        SfxController::Instance()->Sfx_Card_Draw()->Play();
    });
    return *cardList.back();
}

void SummonResultUIController::Skip() {
    // Once the sequence has ended the skip panel is off, and a late tap must not run
    // `OnSequenceEnd` again.
    if (!skipTouchPanel->GetNode().IsActiveSelf()) return;
    tween::Kill(this);
    for (const auto& card : cardList) card->GetNode().SetScale(cardScale);
    EndSequence();
}

void SummonResultUIController::EndSequence() {
    ShowButtons(true);
    Owner(this).Run(OnSequenceEnd);
}

void SummonResultUIController::ShowButtons(bool areShown) {
    for (const SummonButton& button : summonButtons) button.view->SetActive(areShown);
    closeButton->SetActive(areShown);
    skipTouchPanel->SetActive(!areShown);
}

void SummonResultUIController::Summon(int cost) {
    if (!CanAfford(cost)) return;
    SfxController::PlayButtonSound();
    cardItemPool.ReleaseAll(cardList);
    // A copy is run, since a handler may call SetOnUI, which clears `OnClose` while the handlers
    // are still running.
    Owner(this).Run(Action(OnClose));
}

}  // namespace bf
