#pragma once

#include "core/QuenPool.h"
#include "core/panel/PanelController.h"
#include "core/rewards/RewardItem.h"

namespace bf {

class GachaInfo_DropRateItem;
class ScrollView;

/// One row of a list of chances: a reward, its name and a percentage.
class GrandRoulleteProbabilityItem : public Component {
public:
    static GrandRoulleteProbabilityItem& Build(Node& parent);

    void SetReward(const ItemCount& reward, float percent);

private:
    void ShowPercent();

    Ref<RewardItem> rewardItem;
    Ref<LocalizedTMP> titleTMP;
    Ref<Label> probabilityText;
    float shownPercent = 0;
};

/// Lists the drops of one group with their chances. The rows are made at the first opening.
class ProbabilityPopup : public PanelController {
public:
    void SetOnUI() override;

protected:
    void OnCreate() override;
    /// The title, the list of odds and, under it, the note of `noteKey` if any.
    void BuildWindow(const std::string& noteKey = {});

private:
    virtual int ListedGroup() const = 0;
    void Initialize();

    Ref<ScrollView> list;
    QuenPool<GrandRoulleteProbabilityItem> rowPool;
    Ref<Button> closeButton;
    bool isInitialized = false;
};

/// The chances of the grand roulette, as configured: pieces that the player no longer needs are listed too.
class GrandRoulleteProbabilityUIController
    : public WithInstance<GrandRoulleteProbabilityUIController, ProbabilityPopup> {
public:
    static GrandRoulleteProbabilityUIController& Build(Node& parent);

private:
    int ListedGroup() const override;
};

/// The chances of the resource boost pack.
class CollectionProbabilityUIController : public WithInstance<CollectionProbabilityUIController, ProbabilityPopup> {
public:
    static CollectionProbabilityUIController& Build(Node& parent);

private:
    int ListedGroup() const override;
};

/// The chances of a unit roulette, with its jackpot at the top.
class RouletteInformationUIController : public PanelController {
public:
    static RouletteInformationUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(Enums::DropType roulette);

protected:
    void OnCreate() override;

private:
    QuenPool<GachaInfo_DropRateItem> dropRateItemPool;
    std::vector<Ref<GachaInfo_DropRateItem>> rows;
    Ref<Button> closeButton;
};

}  // namespace bf
