/*
 * Plays the steps of a round of cards and keeps the list of cards they work on. A derived class
 * builds the cards and hands each to Adopt, which records its rest pose; the later steps start
 * from that pose or return to it. ShowChoices brings the cards in, the routines pulse one, lift it
 * away or drop the others, and EndRound destroys them all and frees the start button. The tweens
 * are registered to this component, so that DestroyCards can stop the whole round at once.
 */
#include "ui/effects/choices/ChoicePresentation.h"

#include "engine/ui/UiTweens.h"
#include "support/collections/Lists.h"
#include "support/log/Log.h"

namespace bf {

namespace {

// Added to a card's rest position, both as the start of its entry and as the end of its drop: a
// card that rests at (260, 0) comes from and leaves to (260, -600).
constexpr Vec2 kOffStage{0, -600};

}  // namespace

void ChoicePresentation::OnCreate() {
    if (startButton) startButton->OnClick.Add(this, &ChoicePresentation::OnStartButtonClicked);
}

void ChoicePresentation::OnStartButtonClicked() {
    // Stays off until EndRound, so that a press cannot rebuild the cards in the middle of a round.
    startButton->interactable = false;
    StartChoiceSequence();
}

void ChoicePresentation::ResetChoices() { EndRound(); }

void ChoicePresentation::EndRound() {
    DestroyCards();
    if (startButton) startButton->interactable = true;
}

void ChoicePresentation::DestroyCards() {
    // Tweens and routines stop first, because they still work on the nodes destroyed below.
    tween::Kill(this);
    StopAllRoutines();
    // The exchange empties the list before the first node goes, so CardAt gives null for any index
    // from here on.
    for (const Card& card : std::exchange(cards, {})) {
        if (card) card->GetNode().Destroy();
    }
}

bool ChoicePresentation::Adopt(Card card, int index, Vec2 position, const char* kind, Action onTap) {
    Node& node = card->GetNode();
    node.name = fmt::format("{0}_Instance_{1}", node.name, index);
    const auto button = node.Get<Button>();
    if (!button) {
        log::Warn("{} object {} does not have Button component!", kind, node.name);
        node.Destroy();
        return false;
    }
    button->OnClick.Set(this, std::move(onTap));
    node.SetAnchoredPosition(position);
    node.SetActive(false);
    // Taken after the position is set, since ShowChoices ends at this pose and PutAway restores
    // it.
    card->rest = effects::Pose::Of(node);
    cards.push_back(card);
    return true;
}

ChoicePresentation::Card ChoicePresentation::CardAt(int index) const {
    return index >= 0 && index < Count(cards) ? cards[index] : Card{};
}

std::vector<ChoicePresentation::Card> ChoicePresentation::CardsBesides(Card chosen) const {
    std::vector<Card> others = cards;
    std::erase(others, chosen);
    return others;
}

// Starts a fade and a move with the same length, ease and delay, and returns the move. A caller's
// completion handler or wait therefore hangs on the move.
Tween ChoicePresentation::MoveAndFade(Card card, Vec2 position, float alpha, float seconds, Ease ease, float delay) {
    Own(tween::Fade(Ref(&effects::GroupOf(card->GetNode())), alpha, seconds)).SetEase(ease).SetDelay(delay);
    return Own(tween::AnchorMove(card->GetNode(), position, seconds)).SetEase(ease).SetDelay(delay);
}

// Restores the pose and full alpha along with hiding, so that the card is not left displaced or
// transparent.
void ChoicePresentation::PutAway(Card card) {
    card->rest.ApplyTo(card->GetNode());
    effects::GroupOf(card->GetNode()).alpha = 1;
    card->SetActive(false);
}

void ChoicePresentation::ShowChoices(const std::function<void(int)>& onArrived) {
    for (int i = 0; i < Count(cards); ++i) {
        Node& node = cards[i]->GetNode();
        node.SetAnchoredPosition(cards[i]->rest.position + kOffStage);
        effects::GroupOf(node).alpha = 0;
        node.SetActive(true);
        // The delay grows with the index: at 0.1 s apart and 0.3 s long, the third card sets off
        // at 0.2 s and lands at 0.5 s.
        const Tween rise =
            MoveAndFade(cards[i], cards[i]->rest.position, 1, hideDuration, hideEase, delayBetweenChoices * i);
        if (onArrived) rise.OnComplete([onArrived, i] { onArrived(i); });
    }
}

Routine ChoicePresentation::PlaySelectionAnimation(Card card) {
    // The rest scale is the base of both steps, so the pulse ends exactly there. With the defaults
    // it takes 0.3 + 0.5 + 0.3 = 1.1 s.
    const Vec2 scale = card->rest.scale;
    const Sequence pulse(this);
    pulse
        .Append(
            tween::Scale(card->GetNode(), scale * selectionScaleAmount, selectionScaleDuration).SetEase(selectionEase))
        .AppendInterval(selectionHoldDuration)
        .Append(tween::Scale(card->GetNode(), scale, selectionScaleDuration).SetEase(selectionEase));
    co_await pulse;
}

Routine ChoicePresentation::HideSelectedChoice(Card card) {
    const Vec2 above = card->GetNode().AnchoredPosition() + Vec2{0, selectionMoveUpDistance};
    const Tween rise =
        MoveAndFade(card, above, 0, selectionMoveUpDuration, selectionEase, 0).OnComplete([card] { PutAway(card); });
    co_await rise;
}

Routine ChoicePresentation::HideChoices(std::vector<Card> dropped) {
    Tween last;
    for (int i = 0; i < Count(dropped); ++i) {
        const Card card = dropped[i];
        last =
            MoveAndFade(card, card->rest.position + kOffStage, 0, hideDuration, hideEase, delayBetweenHideChoices * i)
                .OnComplete([card] { PutAway(card); });
    }
    // The lengths are equal and the delays grow with the index, so the last card lands last and
    // waiting for it covers the others.
    co_await last;
}

}  // namespace bf
