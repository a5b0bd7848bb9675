#pragma once

#include "config/passes/SeasonPassConfig.h"
#include "core/Enums.h"
#include "ui/events/passes/OneTimeSale.h"
#include "ui/events/passes/PassRewardCell.h"

namespace bf {

/// The three tracks, in the order in which they stand.
inline constexpr std::array kSeasonPassTracks{Enums::SeasonPassRewardType::Normal, Enums::SeasonPassRewardType::Epic,
                                              Enums::SeasonPassRewardType::Legendary};

/// How far a pass has come towards its next step.
struct SeasonPassProgress {
    explicit SeasonPassProgress(Enums::SeasonPassType pass);

    /// From 0 to 1.
    float Share() const;

    int nextStep = 0;
    int points = 0;
    int target = 0;
};

/// The product that opens a bought track; None for an empty slot.
Enums::ProductType SeasonPassProduct(Enums::SeasonPassType pass, Enums::SeasonPassRewardType track);
/// That product's name wherever it is sold: the pass's tab and the track, as the screen's tab and head name them.
std::string SeasonPassProductName(Enums::SeasonPassType pass, Enums::SeasonPassRewardType track);

/// One step of a season or gold pass: its number and the reward of each track.
class SeasonPassLine : public Component {
public:
    static constexpr float kHeight = 280;

    static SeasonPassLine& Build(Node& parent);

    /// `onRefresh` runs when a claim has been saved.
    void Initialize(Enums::SeasonPassType passType, int step, Action onRefresh);
    void RefreshUI();

private:
    void OnCreate() override;
    ItemCount RewardOf(Enums::SeasonPassRewardType track) const;
    PassRewardCell::State StateOf(Enums::SeasonPassRewardType track) const;
    void Claim(Enums::SeasonPassRewardType track);

    /// By track.
    std::array<Ref<PassRewardCell>, kSeasonPassTracks.size()> rewards;
    Ref<PassStepBadge> stepBadge;
    Enums::SeasonPassType passType = Enums::SeasonPassType::None;
    int step = 0;
    Action OnSeasonPassUIRefresh;
};

/// The head of a bought track: its price, or the word that it is owned.
class SeasonPassTrackOffer : public OneTimeSale<> {
public:
    static SeasonPassTrackOffer& Build(Node& parent, Enums::SeasonPassRewardType track);

    void Show(Enums::SeasonPassType pass);
    void RefreshUI() override;

private:
    void OnCreate() override;
    std::string NameBought() const override { return SeasonPassProductName(passType, track); }
    void ShowPurchase(const RewardList& items) override;
    void ReportClick() const;

    Enums::SeasonPassRewardType track{};
    Enums::SeasonPassType passType{};
    Ref<Node> ownedObject;
};

}  // namespace bf
