#pragma once

#include "ui/gacha/boost_packs/BoostPackTabUI.h"
#include "ui/gacha/boost_packs/CollectionMissionTabUI.h"

namespace bf {

/// The album's popup of two tabs: the boost packs, and the missions that earn the coins for them.
class BoostPackEpicMissionUIController : public SinglePanel<BoostPackEpicMissionUIController> {
public:
    BF_NESTED_ENUM(Tab, BoostPack = 0, Mission = 1);

    static BoostPackEpicMissionUIController& Build(Node& parent);

    Tab CurrentTab = Tab::BoostPack;

    /// Opens on the boost packs.
    void SetOnUI() override;
    void SetTab(Tab tab);
    /// The handler runs whenever either tab has worked out its dot.
    void SetNoti(Owner owner, const Action& handler);

protected:
    void OnCreate() override;

private:
    void TapTab(Tab tab);

    Ref<Button> closeButton, boostPackTabButton, missionTabButton;
    Ref<Node> boostPackTab_active, missionTab_active;
    Ref<BoostPackTabUI> boostPackTab;
    Ref<CollectionMissionTabUI> missionTab;
    Ref<LocalizedTMP> titleText;
};

}  // namespace bf
