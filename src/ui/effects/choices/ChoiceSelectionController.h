#pragma once

#include "ui/effects/choices/ChoicePresentation.h"

namespace bf {

/// A row of choices whose rarity follows their place: Normal, Rare, Epic and round again. The second arrives looking
/// normal and is then upgraded with a flash; the other special ones shake. One tap ends the round.
class ChoiceSelectionController : public ChoicePresentation {
public:
    enum class ChoiceRarity { Normal, Rare, Epic };

    struct ChoiceItem : PresentedCard {
        Ref<Node> normalBackground, rareBackground, epicBackground, epicImageFX, epicParticleEffect,
            rarityTransitionFlashFX;
        ChoiceRarity rarity = ChoiceRarity::Normal;
    };

    void StartChoiceSequence() override;
    /// Replaces the choices with a fresh, hidden set.
    void SetNextRoundChoices();
    void OnChoiceSelected(int index);

    /// Builds one choice below this component's node.
    scene::Template<ChoiceItem> templateChoiceItem;
    int numberOfChoices = 3;
    float choiceSpacing = 260;
    /// Of the second choice.
    Vec2 choiceBasePosition;
    float specialShakeDuration = 0.5f;
    float specialShakeStrength = 30;
    int specialShakeVibrato = 20;
    float specialShakeRandomness = 90;
    /// Per cent of an epic choice's shake.
    float rareShakeStrengthRatio = 50;
    float rarityTransitionDelay = 0.5f;
    float rarityImpactScale = 1.03f;
    float rarityImpactDuration = 0.3f;
    float rarityTransitionFlashDuration = 0.5f;

private:
    static void UpdateBackgroundImage(const ChoiceItem& choice, ChoiceRarity look);
    void OnArrived(int index);
    void PlaySpecialShakeOnAppear(const ChoiceItem& choice);
    void PlayRarityImpactTransition(const ChoiceItem& choice);
    Routine HandleSelection(Card choice);
};

/// Mark the cells of a history of choices; they have no behaviour.
struct ChoiceHistory_ChoiceItem : Component {};
struct ChoiceHistory_SkillButton : Component {};
struct ChoiceHistory_UnitButton : Component {};

}  // namespace bf
