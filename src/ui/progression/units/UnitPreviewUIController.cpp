/*
 * Runs a popup that shows a demonstration as a picture: opening makes the picture opaque, and
 * closing stops any fade and tells the opener before the panel goes.
 */
#include "ui/progression/units/UnitPreviewUIController.h"

#include "core/panel/Controls.h"
#include "ui/progression/widgets/PreviewTab.h"

namespace bf {

void UnitPreviewUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &UnitPreviewUIController::CloseUI);
}

void UnitPreviewUIController::SetOnUI() {
    PanelController::SetOnUI();
    PreviewStart();
}

void UnitPreviewUIController::CloseUI() {
    OffTween();
    // Runs a copy, so the callback may replace or clear OnPreviewClose while it is running.
    if (const Action stop = OnPreviewClose) stop();
    PanelController::CloseUI();
}

void UnitPreviewUIController::PreviewStart() {
    OffTween();
    rawImage->color = Color::White();
}

void UnitPreviewUIController::PreviewEnd(Action OnEnd) {
    tween::Fade(rawImage, 0, PreviewTab::kFadeSeconds).AlsoOwnedBy(this).OnComplete(std::move(OnEnd));
}

void UnitPreviewUIController::OffTween() { tween::Kill(this); }

}  // namespace bf
