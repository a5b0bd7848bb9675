#pragma once

#include "config/rewards/ItemConfig.h"
#include "engine/scene/Node.h"

namespace bf {

class NotiObject;

/// One tab of the quests window. Its rows are built once and read the archives at every redraw.
class ChallengeTab : public Component {
public:
    /// The dot on the tab's button.
    Ref<NotiObject> notiObject;

    virtual void Initialize() = 0;
    virtual void RefreshUI() = 0;
    virtual void SetOnOff(bool isOn) = 0;
    virtual bool HasReward() const = 0;

    /// Saves a claim and shows its rewards at once, without waiting. Only a player who closes the reward popup before
    /// the save is through sees the loading popup. `onRewardFx` runs as each reward arrives.
    void SaveAndShow(const RewardList& rewards, Action onRewardFx = {});
    /// Saves a claim behind the loading popup and shows its rewards afterwards.
    void SaveThenShow(const RewardList& rewards);

protected:
    void RefreshDot();
    /// Once a claim is saved.
    virtual void RefreshAfterClaim();
};

}  // namespace bf
