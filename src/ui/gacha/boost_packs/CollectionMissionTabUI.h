#pragma once

#include <vector>
#include "core/panel/PanelController.h"
#include "core/rewards/RewardItem.h"

namespace bf {

/// One repeatable mission of the album: its progress, its coins, and a button to claim them or to go and earn them.
class CollectionMissionItem : public Component {
public:
    static CollectionMissionItem& Build(Node& parent);

    int MissionId = 0;

    /// `refreshTab` runs after each claim has been saved.
    void Initialized(int mission_id, Action refreshTab);
    void RefreshUI();

private:
    static constexpr float kGaugeWidth = 400;

    Enums::CollectionMission Kind() const { return Enums::CollectionMission(MissionId); }
    void Claim();
    void Go() const;

    Ref<RewardItem> rewardItem;
    Ref<LocalizedTMP> missionText;
    Ref<Node> gaugeRect;
    Ref<Label> gaugeText;
    Ref<Button> receiveButton, goButton;
    Action onRefresh;
};

/// The tab that lists the album's missions.
class CollectionMissionTabUI : public Component {
public:
    static CollectionMissionTabUI& Build(Node& parent, Node& tabButton);

    /// Raised whenever the tab's dot has been worked out afresh.
    Event<> OnNotiRefresh;

    void Initialized();
    void RefreshUI();
    /// Whether some mission can be claimed.
    static bool IsNoti();

private:
    QuenPool<CollectionMissionItem> missionItemPool;
    std::vector<Ref<CollectionMissionItem>> missionItemList;
    Ref<Node> notiObj;
};

}  // namespace bf
