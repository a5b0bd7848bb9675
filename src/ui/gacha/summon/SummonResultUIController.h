#pragma once

#include "core/QuenPool.h"
#include "core/panel/PanelController.h"

namespace bf {

class CardItem;
class CurrencyButtonItem;
class ScrollView;

/// Flips in the unit cards of a summon, each by itself or, from a hundred on, each kind once with its count. A tap
/// skips the flips. It spends and draws nothing: a summon button only runs `OnClose`, to which the opener adds.
class SummonResultUIController : public SinglePanel<SummonResultUIController> {
public:
    static SummonResultUIController& Build(Node& parent);

    /// Cleared by every `SetOnUI`. Runs at a summon button and at closing.
    Action OnClose;
    /// Runs when the flips end or are skipped.
    Action OnSequenceEnd;

    using PanelController::SetOnUI;
    void SetOnUI(const std::vector<int>& cardIds);
    void CloseUI() override;
    Ref<Button> GetCloseButton() const { return closeButton; }

protected:
    void OnCreate() override;

private:
    static constexpr float summon_1_cardScale = 1;
    /// Several cards are drawn smaller, to stand apart in the list's columns, but no smaller than this, at which their
    /// names are still read on a small phone.
    static constexpr float summon_many_cardScale = 0.9f;

    struct SummonButton {
        int cards;
        int cost;
        Ref<CurrencyButtonItem> view;
    };

    void DealSingly(const std::vector<int>& cardIds);
    void DealGrouped(const std::vector<int>& cardIds);
    CardItem& Deal();
    void Skip();
    void EndSequence();
    void ShowButtons(bool areShown);
    void Summon(int cost);

    Ref<Button> closeButton;
    Ref<Button> infoButton;
    std::vector<SummonButton> summonButtons;
    Ref<Button> skipTouchPanel;
    Ref<ScrollView> scrollRect;
    QuenPool<CardItem> cardItemPool;

    std::vector<Ref<CardItem>> cardList;
    float cardScale = 1;
};

}  // namespace bf
