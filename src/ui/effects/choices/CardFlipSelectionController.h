#pragma once

#include "ui/effects/choices/ChoicePresentation.h"

namespace bf {

/// A grid of face-down cards that flip when tapped. The first selection leaves the others standing, wobbling under
/// their extra-pick buttons; a second ends the round. The screen calls `OnChoiceSelected` and grants `hasWatchedAd`.
class CardFlipSelectionController : public ChoicePresentation {
public:
    struct CardItem : PresentedCard {
        Ref<Node> backSideImage;
        Ref<Button> adButton;
        bool isFlipped = false;
        Tween shakeTween;
    };

    void StartChoiceSequence() override;
    void ResetChoices() override;
    void OnChoiceSelected(int index);

    Ref<Node> cardParent;
    scene::Template<CardItem> templateCardItem;
    int numberOfChoices = 6;
    int cardsPerRow = 3;
    float choiceSpacingX = 260;
    float choiceSpacingY = 200;
    /// The middle of the first row.
    Vec2 choiceBasePosition;
    float cardFlipDuration = 0.6f;
    Ease cardFlipEase = Ease::InOutQuad;
    float cardFlipScale = 0.8f;
    float shakeRotationAngle = 5;
    float shakeDuration = 0.5f;
    /// Lets another card be flipped after a selection.
    bool hasWatchedAd = false;

private:
    void ClearCounts();
    void CreateCardInstances();
    void OnCardClicked(int index);
    Routine HandleCardFlip(Ref<CardItem> card);
    Tween FlipHalf(Ref<CardItem> card, float from, float to);
    Routine HandleSelection(Card card);
    void EnableAdButtonsForRemainingCards();
    void StartShakeAnimation(CardItem& card);
    static void StopShakeAnimation(CardItem& card);

    int selectedCardCount = 0;
    int flippedCardCount = 0;
};

}  // namespace bf
