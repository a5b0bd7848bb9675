#pragma once

#include <vector>
#include "support/time/DateTime.h"
#include "ui/gacha/album/CollectionPopups.h"

namespace bf {

/// One book on the album's shelf, with how many of its cards the player has.
class AlbumItem : public Component {
public:
    static AlbumItem& Build(Node& parent);

    int BookId = 0;

    void Initialized(int book_id);
    void RefreshUI();
    /// Whether a card of the book has a reward waiting.
    static bool IsNoti(int book_id);

private:
    static constexpr float kGaugeWidth = 150;

    void OnCreate() override;

    Ref<Button> itemButton;
    Ref<Node> completeObj, gaugeRectTrans, noti;
    Ref<LocalizedTMP> titleText;
    Ref<Image> albumSprite;
    Ref<SpriteChangeController> gaugeSpriteCont;
    Ref<Label> gaugeText;
};

/// The card album of the month: its books, what completing it pays and the time that is left. When the month ends
/// under the player's eyes, it closes its popups and opens afresh.
class AlbumUIController : public SinglePanel<AlbumUIController> {
public:
    static AlbumUIController& Build(Node& parent);

    int SeasonId = 0;

    void SetOnUI() override;
    void CloseUI() override;
    void RefreshUI();
    /// Grants and announces the season's reward once every card and book has been claimed.
    void CompleteIfDue();

protected:
    void OnCreate() override;

private:
    static constexpr float kGaugeWidth = 300;

    void AlbumSetting();
    void AnnounceNewSeason();
    void SetCollectionNoti();
    void RefreshSeasonResetTime(TimeSpan remaining);
    void TurnSeason();
    void ClosePopups();

    Ref<Button> closeButton, collectionButton, infoButton;
    Ref<LocalizedTMP> titleText, seasonRemainTimeText;
    Ref<Node> collectionNotiObj, completeObj, totalGaugeImage;
    Ref<Label> totalGaugeText;
    Ref<CollectionInfoUIController> CollectionInfoUI;
    Ref<CollectionNewSeasonUIController> NewSeasonUI;
    QuenPool<AlbumItem> albumPool;
    std::vector<Ref<AlbumItem>> albumList;
    QuenPool<CollectionRewardItem> rewardPool;
    std::vector<Ref<CollectionRewardItem>> collectionRewards;
    /// The shelf holds this season's books.
    bool isSetting = false;
};

}  // namespace bf
