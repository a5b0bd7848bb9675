/*
 * Runs a round of card picking. StartChoiceSequence replaces the cards and clears the counts; a
 * tap then flips a card through HandleCardFlip, and the screen reports a selection through
 * OnChoiceSelected, which HandleSelection plays out. Flips and selections are counted apart: the
 * first flip brings out the extra-pick buttons, while the number of selections decides whether
 * another card may be flipped and when the round ends.
 */
#include "ui/effects/choices/CardFlipSelectionController.h"

#include "support/log/Log.h"

namespace bf {

void CardFlipSelectionController::StartChoiceSequence() {
    DestroyCards();
    ClearCounts();
    CreateCardInstances();
    ShowChoices();
}

void CardFlipSelectionController::ResetChoices() {
    ClearCounts();
    ChoicePresentation::ResetChoices();
}

void CardFlipSelectionController::ClearCounts() {
    hasWatchedAd = false;
    selectedCardCount = flippedCardCount = 0;
}

void CardFlipSelectionController::CreateCardInstances() {
    if (!templateCardItem) return log::Error("Template card object is not assigned!");
    if (!cardParent)
        return log::Error("Card Parent is not assigned! Please assign a parent object where cards will be created.");
    // At least one column, as the count is a divisor below.
    const int columns = std::max(cardsPerRow, 1);
    for (int i = 0; i < numberOfChoices; ++i) {
        const auto card = scene::Instantiate(*cardParent, templateCardItem);
        // Columns are centred and rows go down. With three columns, 260 and 200 apart, card 3 sits
        // at (-260, -200). A short last row fills from the left.
        const Vec2 slot{effects::FromMiddle(i % columns, columns) * choiceSpacingX, -choiceSpacingY * (i / columns)};
        if (!Adopt(card, i, choiceBasePosition + slot, "Card", [this, i] { OnCardClicked(i); })) continue;
        effects::Show(card->adButton, false);
        effects::Show(card->backSideImage, true);
    }
}

void CardFlipSelectionController::OnCardClicked(int index) {
    const auto card = CardAt(index).As<CardItem>();
    if (!card || card->isFlipped || card->isSelected) return;
    // Before the first selection no grant is needed; after it `hasWatchedAd` is, and it stays
    // granted until ClearCounts.
    if (selectedCardCount < 1 || hasWatchedAd) StartRoutine(HandleCardFlip(card));
}

Routine CardFlipSelectionController::HandleCardFlip(Ref<CardItem> card) {
    effects::Show(card->adButton, false);
    StopShakeAnimation(*card);
    // Set before the animation starts, so another tap during the flip is ignored.
    card->isFlipped = true;

    const Sequence flip(this);
    // The back is hidden at 90 degrees, where the card is edge-on. The second half starts from -90
    // and not from 90, so the card ends at 0 and its face is not mirrored.
    flip.Append(FlipHalf(card, 0, 90))
        .AppendCallback([card] { effects::Show(card->backSideImage, false); })
        .Append(FlipHalf(card, -90, 0));
    co_await flip;

    // FlipHalf ends at `cardFlipScale`, so the resting size has to be put back.
    card->GetNode().SetScale(card->rest.scale);
    if (flippedCardCount++ == 0) EnableAdButtonsForRemainingCards();
}

Tween CardFlipSelectionController::FlipHalf(Ref<CardItem> card, float from, float to) {
    auto turn = [this, card](float degrees) {
        // Full size half-way through each half, and `cardFlipScale` at its ends.
        const float fromHalfWay = std::min(2 * std::abs(std::abs(degrees) / 90 - 0.5f), 1.f);
        card->GetNode().SetRotationY(degrees);
        card->GetNode().SetScale(card->rest.scale * Lerp(1.f, cardFlipScale, fromHalfWay));
    };
    return tween::Value(card, from, to, cardFlipDuration / 2, turn).SetEase(cardFlipEase);
}

void CardFlipSelectionController::EnableAdButtonsForRemainingCards() {
    for (const Card& any : cards) {
        const auto card = any.As<CardItem>();
        if (card->isFlipped || !card->adButton) continue;
        card->adButton->SetActive(true);
        StartShakeAnimation(*card);
    }
}

void CardFlipSelectionController::StartShakeAnimation(CardItem& card) {
    // Ends a shake that is still running, so that the new one starts from an upright card and the
    // two do not compete.
    StopShakeAnimation(card);
    // One way takes half of `shakeDuration`, so a swing out and back takes all of it.
    card.shakeTween = Own(tween::Rotate(card.GetNode(), shakeRotationAngle, shakeDuration / 2))
                          .SetEase(Ease::InOutSine)
                          .SetLoops(Tween::kForever, LoopType::Yoyo);
}

void CardFlipSelectionController::StopShakeAnimation(CardItem& card) {
    card.shakeTween.Kill();
    // Killing the tween can leave the card tilted in mid-swing.
    card.GetNode().SetRotation(0);
}

void CardFlipSelectionController::OnChoiceSelected(int index) {
    const Card card = CardAt(index);
    // Marks and tests in one step, so a repeated call for the same card starts no second routine.
    if (card && !std::exchange(card->isSelected, true)) StartRoutine(HandleSelection(card));
}

// With six cards, the first selection hides its card and leaves five standing with their buttons.
// At the second, `others` holds the four not yet selected; they are hidden too and the round ends.
Routine CardFlipSelectionController::HandleSelection(Card card) {
    auto others = CardsBesides(card);
    // Cards selected earlier have their own hiding in HideSelectedChoice and must not be hidden
    // again.
    std::erase_if(others, [](const Card& other) { return other->isSelected; });
    ++selectedCardCount;
    co_await PlaySelectionAnimation(card);
    co_await HideSelectedChoice(card);
    if (selectedCardCount == 1) {
        EnableAdButtonsForRemainingCards();
        co_return;
    }
    co_await HideChoices(others);
    EndRound();
}

}  // namespace bf
