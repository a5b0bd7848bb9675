/*
 * Runs the tap-to-rate popup: a tap on a star sets the rating, OK sends it and opens the store
 * page, and the close button sends 0 instead. Each opening starts again without a rating.
 */
#include "core/popups/NewReviewPopupUIController.h"

#include "core/panel/Controls.h"
#include "data/player/PlayerDataArchive.h"
#include "platform/device/Device.h"
#include "services/publisher/Tessaline.h"
#include "support/collections/Lists.h"

namespace bf {

void NewReviewPopupUIController::OnCreate() {
    PanelController::OnCreate();
    for (int i = 0; i < Count(starButtons); ++i) OnTap(starButtons[i], this, [this, i] { GetStar(i); });
    OnTap(okButton, this, &NewReviewPopupUIController::Rate);
    OnTap(closeButton, this, &NewReviewPopupUIController::Decline);
}

void NewReviewPopupUIController::SetOnUI() {
    backButtonType = BackButtonType::Ignore;
    PanelController::SetOnUI();
    PlayerDataArchive::Instance()->SetIsNewReviewPopup();
    SetStarsInteractable(true);
    // With -1 no star is lit and OK stays disabled until one is tapped.
    ShowRating(-1);
}

void NewReviewPopupUIController::CloseUI() {
    backButtonType = BackButtonType::None;
    PanelController::CloseUI();
    SetStarsInteractable(false);
}

// Indices start at 0, so the third star has index 2 and gives a rating of 3, which lights stars 0,
// 1 and 2.
void NewReviewPopupUIController::GetStar(int index) { ShowRating(index + 1); }

void NewReviewPopupUIController::RequestReview() { platform::Device::OpenStorePage(); }

void NewReviewPopupUIController::ShowRating(int stars) {
    starCount = stars;
    for (int i = 0; i < Count(starFull); ++i) starFull[i]->SetActive(i < stars);
    okButton->interactable = stars > 0;
}

void NewReviewPopupUIController::SetStarsInteractable(bool interactable) {
    for (const auto& star : starButtons) star->interactable = interactable;
}

void NewReviewPopupUIController::Rate() {
    // Stops a second tap from sending the rating twice; ShowRating enables the button again once a
    // star is chosen.
    okButton->interactable = false;
    Tessaline::showCustomRateAppPopup(starCount);
    RequestReview();
    CloseUI();
}

void NewReviewPopupUIController::Decline() {
    Tessaline::showCustomRateAppPopup(0);
    CloseUI();
}

}  // namespace bf
