#pragma once

#include "core/panel/PanelController.h"
#include "engine/ui/PointerHandler.h"

namespace bf {

/// One star of the drag-to-rate popup, which reports the finger coming and going. It is a target only while enabled.
class HavingFunStarController : public PointerHandler {
public:
    Ref<Image> starImage;
    Action EnterAction;
    Action ExitAction;

    void SetOnOffStarImage(bool isOn);
    void SetOnOffRayTarget(bool active) { SetEnabled(active); }

    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
};

/// A rating popup on which the player slides over the stars and lets go. Letting go anywhere starts the store's review
/// flow; only a star closes the popup.
class ReviewPopupUIController : public SinglePanel<ReviewPopupUIController> {
public:
    static ReviewPopupUIController& Build(Node& parent);
    static void RequestReview();

protected:
    void OnCreate() override;

private:
    void OnPointerDown(const PointerEvent& event);
    void OnPointerUp();
    void PointAt(int index);

    Ref<PointerArea> ratingArea;
    std::vector<Ref<HavingFunStarController>> starList;
    Ref<Button> closeButton;

    /// The star under the finger; -1 for none.
    int starIdx = -1;
};

}  // namespace bf
