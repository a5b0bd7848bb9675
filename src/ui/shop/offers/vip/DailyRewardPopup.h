#pragma once

#include "config/rewards/ItemConfig.h"
#include "core/panel/PanelController.h"

namespace bf {

class RewardItem;

/// Hands out the daily reward of a running product. The reward is granted on opening; the button only shows it.
class DailyRewardPopup : public PanelController {
public:
    using PanelController::SetOnUI;
    /// Without `save`, the caller saves.
    void SetOnUI(bool save);
    void CloseUI() override;

    /// The product is owned and has not paid out today.
    bool IsDue() const;
    /// After so many real seconds, opens if the reward is due and the player is in the lobby with no tutorial playing.
    void OpenIfDue(float delay);

protected:
    struct Terms {
        Enums::ProductType product;
        ItemCount reward;
        const char* source;
        const char* titleKey;
        const char* picture;
    };

    void OnCreate() override;
    void LayOut(const Terms& terms);

private:
    Enums::ProductType product = Enums::ProductType::None;
    ItemCount reward;
    std::string source;
    Ref<RewardItem> rewardItem;
    Ref<Button> okButton;
};

/// A VIP's daily energy.
class VIPDailyReawrdUIController : public WithInstance<VIPDailyReawrdUIController, DailyRewardPopup> {
public:
    static VIPDailyReawrdUIController& Build(Node& parent);
};

/// The daily gold key of the five days without ads.
class DailyRewardUIController_RewardNoAds5D
    : public WithInstance<DailyRewardUIController_RewardNoAds5D, DailyRewardPopup> {
public:
    static DailyRewardUIController_RewardNoAds5D& Build(Node& parent);
};

}  // namespace bf
