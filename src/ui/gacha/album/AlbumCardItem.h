#pragma once

#include <vector>
#include "config/rewards/ItemConfig.h"
#include "core/panel/PanelController.h"

namespace bf {

class SpriteChangeController;

/// The badge on a card that tells what collecting it pays.
class AlbumCardReward : public Component {
public:
    static AlbumCardReward& Build(Node& card);

    void SetReward(const ItemCount& reward);

private:
    Ref<Image> rewardIcon;
    Ref<Label> rewardCountText;
};

/// One card of the album, in a frame of its tier. A tap shows it large.
class AlbumCardItem : public Component {
public:
    BF_NESTED_ENUM(State, Lock = 0, GetReward = 1, NewCard = 2, Complete = 3, SecondRound_Lock = 4, CardInfo_Lock = 5,
                   SecondRound_CardInfo_Lock = 6);

    static constexpr Vec2 kSize{256, 336};

    static AlbumCardItem& Build(Node& parent) { return BuildScaled(parent, 1); }
    static AlbumCardItem& BuildScaled(Node& parent, float scale);

    int BookId = 0;
    int CollectionId = 0;
    State CurrentState = State::Lock;
    /// Runs after a tap; may be empty.
    Action OnClick;

    /// Shows the card as the player has it, and clears `OnClick`.
    void Initialized(int collection_id);
    void RefreshUI();
    void SetState(State state, bool isFx, bool isIgnoreNewTag);
    void SetOnOffNewTag(bool isOn);

    bool IsUnlock() const;
    bool IsReceived() const;
    bool IsNew() const;

private:
    void OnCreate() override;

    Ref<Button> cardButton;
    Ref<SpriteChangeController> frameSpriteCont;
    Ref<Image> artwork;
    Ref<LocalizedTMP> cardNameText;
    Ref<AlbumCardReward> reward;
    std::vector<Ref<Node>> stars;
    Ref<Node> lockObj, unknownObj, claimObj, newTag, newCardFx;
};

/// Shows one card large, with its name.
class CardInfoUIController : public SinglePanel<CardInfoUIController> {
public:
    static CardInfoUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(int book_id, int collection_id);

protected:
    void OnCreate() override;

private:
    Ref<Button> closeButton;
    Ref<AlbumCardItem> albumCardItem;
    Ref<LocalizedTMP> cardNameText, bookNameText;
};

}  // namespace bf
