/*
 * Hides every item first, then grows and fades them in one at a time, with each item's delay
 * before the next. The routine works on its own copy of the list.
 */
#include "ui/effects/reveals/UIElementDirector.h"

namespace bf {

Routine UIElementDirector::RevealAll(std::vector<FadeInItemData> items) {
    for (const auto& item : items) effects::Show(item.itemObject, false);
    for (const auto& item : items) {
        if (!item.itemObject) continue;
        item.itemObject->SetActive(true);
        auto grow = [&](float time) {
            // The last step uses 1 itself, whatever the curve ends on.
            const float share = item.useScaleCurve && time < 1 ? scaleCurve.Evaluate(time) : time;
            item.itemObject->SetScale(share);
            effects::GroupOf(*item.itemObject).alpha = share;
        };
        co_await effects::Animate(item.fadeInDuration, grow);
        co_await WaitSeconds(item.delay);
    }
}

}  // namespace bf
