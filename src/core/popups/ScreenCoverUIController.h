#pragma once

#include "core/panel/PanelController.h"

namespace bf {

/// A black cover over the whole screen, for changing what lies behind it unseen.
class ScreenCoverUIController : public WithFirstInstance<ScreenCoverUIController, PanelController> {
public:
    static ScreenCoverUIController& Build(Node& parent);

    void SetOnUI() override;
    /// Fades to black over so many game seconds, runs the action and closes.
    void CoverFadeOut(float duration, Action onComplete);

private:
    Ref<Image> coverImage;
};

/// A plain cover that stops taps while it is switched on.
class RetryCoverUIController : public WithInstance<RetryCoverUIController> {
public:
    static RetryCoverUIController& Build(Node& parent);

    void SetOnOffCover(bool isOn) { coverObject->SetActive(isOn); }

private:
    Ref<Node> coverObject;
};

}  // namespace bf
