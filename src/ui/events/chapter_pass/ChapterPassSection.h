#pragma once

#include "ui/events/passes/OneTimeSale.h"
#include "ui/events/passes/PassRewardCell.h"

namespace bf {

/// One stage of the chapter pass: its number between its free and its premium reward.
class ChapterPassItem : public Component {
public:
    static ChapterPassItem& Build(Node& parent);

    void RefreshUI(int chapter, int stage);
    /// The free reward's button while it can be claimed, else empty.
    Ref<Node> IsNormalRewardReceivable() const;

private:
    void OnCreate() override;
    PassRewardCell::State StateOf(bool isPremium) const;
    void Claim(bool isPremium);

    Ref<PassRewardCell> reward_normal, reward_premium;
    Ref<PassStepBadge> stageBadge;
    int chapter = 0;
    int stage = 0;
};

/// One chapter of the pass: its picture with the button that sells its premium track, and above that its stages.
class ChapterPassSection : public OneTimeSale<> {
public:
    static constexpr float kHeight = 5900;
    static constexpr float onePartGaugeHeight = 250;

    static ChapterPassSection& Build(Node& parent);

    /// The length of the gauge from the first stage's badge.
    static float GaugeHeight(int bestStage);

    int Chapter() const { return chapter; }
    /// The section is hidden for a chapter that the pass lacks.
    void RefreshUI(int chapter);
    void RefreshUI() override;
    Ref<Node> GetRewardRectTransform(int stage) const;
    /// The stage of this chapter that the player would fight next: the first one, or the last once all are cleared.
    int NextStage() const;

private:
    void OnCreate() override;
    bool CanBuy() const override;
    void ShowPurchase(const RewardList& items) override;

    Ref<LocalizedTMP> titleText;
    Ref<Image> chapterArtworkImage;
    Ref<Button> infoButton;
    std::vector<Ref<ChapterPassItem>> chapterPassItemList;
    Ref<Node> gaugeRect, activeButton, premiumTagObject;
    int chapter = 0;
};

}  // namespace bf
