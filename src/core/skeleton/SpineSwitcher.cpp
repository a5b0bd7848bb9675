/*
 * Looks up a skeleton by key and hands it to the component that View() returns, which each
 * subclass finds on first use and then keeps.
 */
#include "core/skeleton/SpineSwitcher.h"

#include "core/QuenUtility.h"
#include "engine/ui/UiTweens.h"
#include "support/collections/Lists.h"

namespace bf {

void SpineSwitcher::SetSpine(int newKey) {
    key = newKey;
    const auto* entry = FindIf(skeletonDataAssetDict, [&](const SpineDictionary& row) { return row.key == key; });
    if (!entry) return QuenUtility::LogWarning("Can't found spine for this key", Enums::EndPoint::QA);

    SetOnOffSpine(entry->dataAsset != nullptr);
    if (!entry->dataAsset) return;
    // Set ahead of SetData, so that the clip is in place when the new skeleton arrives. SpineForUI
    // brings "idle"; SpineForInGame brings none, and the player keeps its own.
    if (!startingClip.empty()) Player().startingClip = startingClip;
    Player().SetData(entry->dataAsset);
}

SkeletonRenderer& SpineForInGame::View() {
    if (!skeletonAnim) skeletonAnim = GetNode().GetInParents<SkeletonRenderer>();
    return *skeletonAnim;
}

SkeletonGraphic& SpineForUI::View() {
    if (!skeletonGraphic) skeletonGraphic = GetNode().Get<SkeletonGraphic>();
    return *skeletonGraphic;
}

void SpineForUI::SetColor(Color targetColor, float duration) {
    if (duration > 0) {
        tween::Tint(View(), targetColor, duration).SetEase(Ease::Linear);
    } else {
        View().color = targetColor;
    }
}

}  // namespace bf
