#pragma once

#include "core/panel/PanelController.h"

namespace bf {

/// Asks the player, once, for a rating in stars and then leads to the game's store page. Opening it is what marks it as
/// shown, whatever the answer.
class NewReviewPopupUIController : public SinglePanel<NewReviewPopupUIController> {
public:
    static NewReviewPopupUIController& Build(Node& parent);

    void SetOnUI() override;
    void CloseUI() override;
    /// Chooses the star of this index and all before it.
    void GetStar(int index);
    void RequestReview();

protected:
    void OnCreate() override;

private:
    void ShowRating(int stars);
    void SetStarsInteractable(bool interactable);
    void Rate();
    void Decline();

    std::vector<Ref<Button>> starButtons;
    std::vector<Ref<Node>> starFull;
    Ref<Button> okButton;
    Ref<Button> closeButton;

    int starCount = -1;
};

}  // namespace bf
