#pragma once

#include "engine/ui/Button.h"
#include "ui/effects/EffectSteps.h"

namespace bf {

/// One card of a round. Its template gives it a `Button` and fills the parts that its kind has.
class PresentedCard : public Component {
public:
    effects::Pose rest;
    bool isSelected = false;
};

/// What the two choice presentations share: a round of cards that rise into place, and of which the chosen ones pulse
/// and float away while the others drop. It runs on game time and holds no game data.
class ChoicePresentation : public Component {
public:
    virtual void StartChoiceSequence() = 0;
    /// Stops everything and returns to idle.
    virtual void ResetChoices();

    Ref<Button> startButton;
    float hideDuration = 0.3f;
    Ease hideEase = Ease::InBack;
    float delayBetweenChoices = 0.1f;
    float delayBetweenHideChoices = 0.05f;
    float selectionScaleAmount = 1.2f;
    float selectionScaleDuration = 0.3f;
    float selectionHoldDuration = 0.5f;
    Ease selectionEase = Ease::OutBack;
    float selectionMoveUpDistance = 100;
    float selectionMoveUpDuration = 0.3f;

protected:
    using Card = Ref<PresentedCard>;

    void OnCreate() override;
    void OnDestroy() override { DestroyCards(); }

    /// Takes a freshly built card into the round, hidden. Without a button it is refused; `kind` opens that warning.
    bool Adopt(Card card, int index, Vec2 position, const char* kind, Action onTap);
    void DestroyCards();
    /// Null out of range.
    Card CardAt(int index) const;
    std::vector<Card> CardsBesides(Card chosen) const;

    void ShowChoices(const std::function<void(int index)>& onArrived = {});
    Routine PlaySelectionAnimation(Card card);
    Routine HideSelectedChoice(Card card);
    Routine HideChoices(std::vector<Card> dropped);
    void EndRound();

    /// Marks a tween as this presentation's, so that a reset kills it.
    Tween Own(const Tween& tween) { return tween.AlsoOwnedBy(this); }

    std::vector<Card> cards;

private:
    void OnStartButtonClicked();
    Tween MoveAndFade(Card card, Vec2 position, float alpha, float seconds, Ease ease, float delay);
    static void PutAway(Card card);
};

}  // namespace bf
