#pragma once

#include "core/panel/PanelController.h"
#include "support/time/TimeSpan.h"

namespace bf {

class SpriteChangeController;

/// Offers a few random hero pieces for watching an ad, a limited number of times a day.
class FreeShardUIController : public SinglePanel<FreeShardUIController> {
public:
    static FreeShardUIController& Build(Node& parent);

    /// Runs after each reward.
    Action OnHeroUIRefresh;

    void SetOnUI() override;
    /// Redraws the offer, if the popup is open.
    void SetAdsHeroGemButton();
    void UpdateRemainTime(TimeSpan remainTime);

protected:
    void OnCreate() override;

private:
    void WatchAd();
    void GrantPieces();

    Ref<Node> adsObject;
    Ref<Button> adsButton;
    Ref<SpriteChangeController> adsButtonSpriteController;
    Ref<LocalizedTMP> adsRemainCountText;
    Ref<Component> adsButtonAnim;
    Ref<Node> coolTimeObject;
    Ref<Label> coolTimeButtonText;
    Ref<Label> rewardCountText;
    Ref<Button> closeButton;

    /// The offer has been reported since the popup opened or last rewarded.
    bool isHeroGemAdsOffer = true;
};

/// A poster for a free epic unit. It only opens and closes.
class FreeEpicUnitUIController : public SinglePanel<FreeEpicUnitUIController> {
public:
    static FreeEpicUnitUIController& Build(Node& parent);
};

}  // namespace bf
