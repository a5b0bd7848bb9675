#pragma once

#include "battle/flow/choices/ChoiceItem.h"

namespace bf {

/// A face-down card of the boss popup. Its option is drawn, and taken, at the moment it is turned.
class BossChoiceItem : public ChoiceItem {
public:
    BF_NESTED_ENUM(CardStat, Back_Normal = 0, Back_Ads = 1, Front = 2);

    static Ref<BossChoiceItem> Build(Node& parent);

    CardStat cardStat() const { return stat; }
    bool isAdsOn() const { return stat == CardStat::Back_Ads; }

    void SetCardBack(bool withAds);
    void SetChoice(int id) override;

private:
    void OnTapped() override;
    void WatchAd();
    void Reveal();
    void Flip(int id);

    Ref<Node> cardBack;
    Ref<Node> adsObj;
    CardStat stat = CardStat::Back_Normal;
};

/// The reward for the battle's first champion: a row of face-down cards, of which the player turns one for free and
/// perhaps a second for an ad. The game is paused while it is open.
class ChoiceUIController_AB_Boss : public SinglePanel<ChoiceUIController_AB_Boss> {
public:
    static ChoiceUIController_AB_Boss& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(int level, Action onClose);
    void CloseUI() override;

    /// For a card that is being turned; nothing when every option is used up.
    std::optional<int> DrawOption();
    void SetOnOffTouchBlock(bool isOn) { touchBlock->SetActive(isOn); }

private:
    void OnCreate() override;
    void DealCards();
    void AfterPick();
    void ChangeAdsCard(bool withAds);

    std::vector<Ref<BossChoiceItem>> choiceItems;
    Ref<Node> touchBlock;
    Ref<Button> okButton;

    Action OnClose;
    int choice_level = 0;
    int selected_count = 0;
    bool isInterstitialAds = false;
};

}  // namespace bf
