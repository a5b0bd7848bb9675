/*
 * Finds the list entry of a skeleton by its pointer, sets the node's position from it and leaves
 * the scale to a virtual step that heroes replace.
 */
#include "core/skeleton/SpineUITransform.h"

#include "core/QuenUtility.h"
#include "support/collections/Lists.h"

namespace bf {

void SpineUITransform::SetPos(const SkeletonData* asset) {
    using Enums::EndPoint;
    if (!asset) return QuenUtility::LogWarning("dataAsset is null", EndPoint::QA);
    const auto* entry = FindIf(spineDict, [&](const auto& row) { return row.dataAsset == asset; });
    if (!entry) return QuenUtility::LogWarning("Can't found dataAsset in SpineUITransformDictionary", EndPoint::QA);

    GetNode().SetAnchoredPosition(entry->pos);
    ApplyScale(entry->scale);
}

void SpineUITransform::ApplyScale(float scale) {
    // Zero or less counts as 1: 0.8 stays 0.8, 0 becomes 1.
    if (isCustomScale) GetNode().SetScale(scale > 0 ? scale : 1);
}

}  // namespace bf
