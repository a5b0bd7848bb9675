#pragma once

#include <vector>
#include "ui/gacha/album/AlbumCardItem.h"
#include "ui/gacha/album/CollectionRewardItem.h"

namespace bf {

/// Shows some of the drawn cards that the player already had and, once closed, what they were turned into.
class CollectionDuplicatedUIController : public SinglePanel<CollectionDuplicatedUIController> {
public:
    static CollectionDuplicatedUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    /// Takes the granted list and what replaced some of it. Opens nothing when there were no duplicates.
    void SetOnUI(const RewardList& granted, const DuplicateRewards& duplicatedItems);
    void CloseUI() override;

protected:
    void OnCreate() override;

private:
    Ref<Button> closeButton;
    QuenPool<AlbumCardItem> cardPool;
    std::vector<Ref<AlbumCardItem>> cardList;
    RewardList replacements;
};

/// Announces a finished album with the rewards that are about to be granted.
class CollectionCompleteUIController : public SinglePanel<CollectionCompleteUIController> {
public:
    static CollectionCompleteUIController& Build(Node& parent);

    void SetOnUI() override;

protected:
    void OnCreate() override;

private:
    Ref<Button> closeButton;
    Ref<LocalizedTMP> scriptText;
    QuenPool<CollectionRewardItem> rewardPool;
    std::vector<Ref<CollectionRewardItem>> collectionRewards;
};

/// Announces a season with what its first round pays.
class CollectionNewSeasonUIController : public PanelController {
public:
    static CollectionNewSeasonUIController& Build(Node& parent);

    void SetOnUI() override;

protected:
    void OnCreate() override;

private:
    Ref<Button> closeButton;
    QuenPool<CollectionRewardItem> rewardPool;
    std::vector<Ref<CollectionRewardItem>> collectionRewards;
};

/// Explains how the album works.
class CollectionInfoUIController : public PanelController {
public:
    static CollectionInfoUIController& Build(Node& parent);

protected:
    void OnCreate() override;

private:
    Ref<Button> closeButton;
};

}  // namespace bf
