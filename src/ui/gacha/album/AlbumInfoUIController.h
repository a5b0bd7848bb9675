#pragma once

#include <vector>
#include "core/rewards/RewardItem.h"
#include "ui/gacha/album/AlbumCardItem.h"

namespace bf {

/// One book of the album, with arrows to its neighbours. A card's reward is claimed by a tap on it, and the book's as
/// soon as the full book is shown.
class AlbumInfoUIController : public SinglePanel<AlbumInfoUIController> {
public:
    static AlbumInfoUIController& Build(Node& parent);

    int BookId = 0;

    using PanelController::SetOnUI;
    void SetOnUI(int book_id);
    /// Completes the album if nothing is left to claim.
    void CloseUI() override;
    void RefreshUI();

protected:
    void OnCreate() override;

private:
    void ShowCards();
    void ShowPaging();
    void ClaimCard(int cardId);
    void TurnPage(int step);
    /// The book so many pages on; 0 beyond the ends.
    int Neighbour(int step) const;

    Ref<Button> closeButton, leftButton, rightButton;
    Ref<Node> leftButtonNoti, rightButtonNoti, completeObj;
    Ref<Label> pageText;
    Ref<LocalizedTMP> albumNameText;
    Ref<Image> albumIcon;
    QuenPool<AlbumCardItem> cardPool;
    std::vector<Ref<AlbumCardItem>> cardList;
    QuenPool<RewardItem> rewardPool;
    std::vector<Ref<RewardItem>> rewardList;
};

}  // namespace bf
