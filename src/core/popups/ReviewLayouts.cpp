/*
 * Builds two rating popups on a shared frame with portraits and a question. In the first the stars
 * are buttons and OK confirms; in the second they are targets for a sliding finger, and letting go
 * confirms.
 */
#include "core/assets/ItemSpriteContainer.h"
#include "core/popups/NewReviewPopupUIController.h"
#include "core/popups/ReviewPopupUIController.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

constexpr int kStars = 5;
constexpr float kStarSize = 150;

/// Three of the army, and the question.
kit::Frame RatingPopup(kit::Box panel) {
    auto popup = kit::Popup(panel, "review_pu_title");
    auto army = popup.Row(-40);
    army.Glow(520, kit::kGold.WithAlpha(0.45f));
    for (const int unitId : {2, 3, 5}) army.Icon(ItemSpriteContainer::Instance()->GetUnitAImage(unitId), 270);
    popup.Text("review_pu_body", kit::kBody);
    return popup;
}

}  // namespace

NewReviewPopupUIController& NewReviewPopupUIController::Build(Node& parent) {
    auto& self = kit::Panel<NewReviewPopupUIController>(parent);
    auto popup = RatingPopup(self);
    // The stars are stored in child order, so a star's place in both lists is its rating less one:
    // the fifth is at index 4.
    for (const auto& star : popup.Row().OnCard().Stars(kStars, kStarSize)->Children()) {
        self.starButtons.push_back(kit::Box(star).Tappable("star"));
        // The star's first child is its filled picture, which ShowRating switches on and off while
        // the star itself stays visible and tappable.
        self.starFull.push_back(star->Child(0));
    }
    self.okButton = popup.Button("ok", "review_pu_rate_bt");
    self.closeButton = popup.CloseButton();
    return self;
}

ReviewPopupUIController& ReviewPopupUIController::Build(Node& parent) {
    auto& self = kit::Panel<ReviewPopupUIController>(parent);
    auto popup = RatingPopup(self);
    // Covers the whole window, so a press may begin beside the stars and then slide onto them.
    self.ratingArea = popup.window.Add<PointerArea>();
    for (const auto& star : popup.Row().OnCard().Stars(kStars, kStarSize)->Children()) {
        auto& controller = star->Add<HavingFunStarController>();
        controller.starImage = kit::Box(star->Child(0));
        self.starList.push_back(controller);
    }
    popup.Text("review_pu_drag_hint", kit::kNote);
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
