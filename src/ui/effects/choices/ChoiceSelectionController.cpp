/*
 * Builds a row of choices, reveals each with an effect that suits its rarity, and plays out the
 * one that is tapped. StartChoiceSequence replaces the old cards and shows the new ones; each
 * landing calls OnArrived, which shakes the card or schedules its upgrade. A tap passes through
 * OnChoiceSelected to HandleSelection, which drops the other cards, pulses the chosen one, lifts
 * it away and ends the round. Taps and landings carry an index into the shared card list, not the
 * card itself.
 */
#include "ui/effects/choices/ChoiceSelectionController.h"

#include "engine/ui/UiTweens.h"
#include "support/log/Log.h"

namespace bf {

namespace {

// Counted from zero. The card in this slot has the rarity Rare from the start (1 % 3); only its
// background begins as Normal.
constexpr int kUpgradedSlot = 1;

}  // namespace

void ChoiceSelectionController::StartChoiceSequence() {
    SetNextRoundChoices();
    ShowChoices([this](int index) { OnArrived(index); });
}

void ChoiceSelectionController::SetNextRoundChoices() {
    DestroyCards();
    if (!templateChoiceItem) return log::Error("Template choice object is not assigned!");
    for (int i = 0; i < numberOfChoices; ++i) {
        const auto choice = scene::Instantiate(GetNode(), templateChoiceItem);
        // With a spacing of 260, three cards stand at -260, 0 and +260 from the base. More cards
        // extend the row to the right only.
        const Vec2 position = choiceBasePosition + Vec2{choiceSpacing * (i - 1), 0};
        if (!Adopt(choice, i, position, "Choice", [this, i] { OnChoiceSelected(i); })) continue;
        choice->rarity = ChoiceRarity{i % 3};
        effects::Show(choice->rarityTransitionFlashFX, false);
        UpdateBackgroundImage(*choice, i == kUpgradedSlot ? ChoiceRarity::Normal : choice->rarity);
    }
}

void ChoiceSelectionController::UpdateBackgroundImage(const ChoiceItem& choice, ChoiceRarity look) {
    effects::Show(choice.normalBackground, look == ChoiceRarity::Normal);
    effects::Show(choice.rareBackground, look == ChoiceRarity::Rare);
    for (const auto& part : {choice.epicBackground, choice.epicImageFX, choice.epicParticleEffect})
        effects::Show(part, look == ChoiceRarity::Epic);
}

void ChoiceSelectionController::OnArrived(int index) {
    const auto choice = CardAt(index).As<ChoiceItem>();
    if (index == kUpgradedSlot) {
        // The delay belongs to the card and, through Own, to this component, so DestroyCards also
        // cancels an upgrade that is still pending.
        Own(tween::Delay(choice, rarityTransitionDelay, [this, choice] { PlayRarityImpactTransition(*choice); }));
    } else if (choice->rarity != ChoiceRarity::Normal) {
        PlaySpecialShakeOnAppear(*choice);
    }
}

void ChoiceSelectionController::PlaySpecialShakeOnAppear(const ChoiceItem& choice) {
    // The ratio is a percentage: with 30 and 50 a rare card shakes by 30 * 50 / 100 = 15, an epic
    // one by the full 30.
    const float strength =
        specialShakeStrength * (choice.rarity == ChoiceRarity::Rare ? rareShakeStrengthRatio / 100 : 1);
    Own(tween::ShakeAnchor(choice.GetNode(), specialShakeDuration,
                           {strength, specialShakeVibrato, specialShakeRandomness}));
}

void ChoiceSelectionController::PlayRarityImpactTransition(const ChoiceItem& choice) {
    if (const auto flash = choice.rarityTransitionFlashFX) {
        const Ref<CanvasGroup> group = effects::GroupOf(*flash);
        flash->SetActive(true);
        group->alpha = 1;
        // Alpha goes back to 1 only after the flash is hidden, so the reset is not seen.
        Own(tween::Fade(group, 0, rarityTransitionFlashDuration)).OnComplete([flash, group] {
            flash->SetActive(false);
            group->alpha = 1;
        });
    }
    // The background changes while the flash is at full alpha, before its fade has begun.
    UpdateBackgroundImage(choice, ChoiceRarity::Rare);
    Node& node = choice.GetNode();
    // Pops up from nothing to 1.03 times the rest scale in 0.3 s, then settles to the rest scale
    // in 0.09 s.
    node.SetScale(0);
    Sequence(this)
        .Append(tween::Scale(node, choice.rest.scale * rarityImpactScale, rarityImpactDuration).SetEase(Ease::OutBack))
        .Append(tween::Scale(node, choice.rest.scale, rarityImpactDuration * 0.3f));
}

void ChoiceSelectionController::OnChoiceSelected(int index) {
    const Card choice = CardAt(index);
    // The exchange sets the mark and tests its old value in one step, so a second tap on the same
    // card starts nothing.
    if (choice && !std::exchange(choice->isSelected, true)) StartRoutine(HandleSelection(choice));
}

Routine ChoiceSelectionController::HandleSelection(Card choice) {
    // Runs beside the pulse below instead of before it.
    const auto dismissal = StartRoutine(HideChoices(CardsBesides(choice)));
    co_await PlaySelectionAnimation(choice);
    // With the defaults and three cards the drop takes 0.05 + 0.3 = 0.35 s and is over before the
    // 1.1 s pulse. The wait counts when the settings make the drop longer.
    if (dismissal.IsRunning()) co_await dismissal;
    co_await HideSelectedChoice(choice);
    // Must come last: it destroys the chosen card and stops this component's routines, of which
    // this is one.
    EndRound();
}

}  // namespace bf
