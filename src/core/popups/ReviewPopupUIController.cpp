/*
 * Turns a press, a slide and a release into a rating. A press enables the stars as pointer
 * targets, their enter and exit events move starIdx, and the release reports the result and
 * disables them again.
 */
#include "core/popups/ReviewPopupUIController.h"

#include "core/device/AndroidReview.h"
#include "core/panel/Controls.h"
#include "services/publisher/Tessaline.h"
#include "support/collections/Lists.h"

namespace bf {

void HavingFunStarController::SetOnOffStarImage(bool isOn) {
    starImage->color = isOn ? Color::White() : Color::Clear();
}

void HavingFunStarController::OnPointerEnter(const PointerEvent&) {
    if (EnterAction) EnterAction();
}

void HavingFunStarController::OnPointerExit(const PointerEvent&) {
    if (ExitAction) ExitAction();
}

void ReviewPopupUIController::OnCreate() {
    PanelController::OnCreate();
    for (int i = 0; i < Count(starList); ++i) {
        starList[i]->EnterAction = [this, i] { PointAt(i); };
        starList[i]->ExitAction = [this] { PointAt(-1); };
        // Stars react only between press and release, so a pointer that merely passes over them
        // lights nothing.
        starList[i]->SetOnOffRayTarget(false);
    }
    PointAt(-1);
    ratingArea->OnPressed.Add(this, &ReviewPopupUIController::OnPointerDown);
    ratingArea->OnReleased.Add(this, &ReviewPopupUIController::OnPointerUp);
    OnTap(closeButton, this, &ReviewPopupUIController::CloseUI);
}

void ReviewPopupUIController::RequestReview() { AndroidReview::Instance()->ShowReview(); }

void ReviewPopupUIController::OnPointerDown(const PointerEvent& event) {
    PointAt(-1);
    for (const auto& star : starList) {
        star->SetOnOffRayTarget(true);
        // A press may land right on a star that was disabled until now, so its enter handler is
        // called by hand and the star lights at once.
        if (star->GetNode().WorldRect().Contains(Canvas::ScreenToWorld(event.position))) star->OnPointerEnter(event);
    }
}

void ReviewPopupUIController::OnPointerUp() {
    // Index 2, the third star, is reported as 3; a release off the stars has -1 and is reported as
    // 0.
    Tessaline::showCustomRateAppPopup(starIdx + 1);
    RequestReview();
    for (const auto& star : starList) star->SetOnOffRayTarget(false);
    if (starIdx >= 0) CloseUI();
}

void ReviewPopupUIController::PointAt(int index) {
    starIdx = index;
    // Lights the star and all before it; -1 clears them all.
    for (int i = 0; i < Count(starList); ++i) starList[i]->SetOnOffStarImage(i <= index);
}

}  // namespace bf
