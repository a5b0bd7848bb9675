#pragma once

#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "support/record/Enum.h"

namespace bf {

class Button;
class CanvasGroup;

/// A self-contained show of a box being opened: it is squeezed, fades into the opened box, and a random number of
/// sample items pops out into a centred grid. It draws and grants nothing.
class BoxOpeningController : public Component {
public:
    BF_NESTED_ENUM(BoxType, Normal = 0, Epic = 1);

    static BoxOpeningController& Build(Node& parent);

    /// Builds one sample item with its effect.
    scene::Template<Node> testItem;
    int normalItemMinCount = 2, normalItemMaxCount = 5;
    int epicItemMinCount = 5, epicItemMaxCount = 30;
    float itemSpacingX = 150, itemSpacingY = 150;
    int itemsPerRow = 5;
    float boxTransitionDuration = 0.5f;
    Ease boxTransitionEase = Ease::OutQuad;
    float boxSqueezeDuration = 0.3f, boxSqueezeScale = 0.85f;
    Ease boxSqueezeEase = Ease::InOutQuad;
    float itemSpawnDelay = 0.2f, itemAppearDuration = 0.3f;
    Ease itemAppearEase = Ease::OutBack;
    float itemStartScale = 0, itemEndScale = 1;

    bool IsOpening() const { return openingSequenceCoroutine.IsRunning(); }
    void OnBoxButtonClicked(BoxType boxType) { StartOpeningSequence(boxType); }
    /// Ends an opening that is under way first.
    void StartOpeningSequence(BoxType boxType);
    /// Back to the closed box without items.
    void StopOpeningSequence();
    void ResetBox() { StopOpeningSequence(); }

    int GetRandomItemCount(BoxType boxType) const;
    Vec2 CalculateCenteredStartPosition(int itemCount) const;
    Vec2 CalculateItemPosition(int index, Vec2 start) const;

protected:
    void OnCreate() override;

private:
    Routine Open(BoxType boxType);
    Tween CrossFade();
    Tween PlayEffect();
    Routine SpawnItems(int count);
    void SetButtonsUsable(bool areUsable);

    Ref<CanvasGroup> closedBoxImage, openedBoxImage;
    Ref<Node> boxOpeningEffect;
    Ref<Button> normalBoxButton, epicBoxButton;
    Ref<Node> itemParent;

    RoutineHandle openingSequenceCoroutine;
};

}  // namespace bf
