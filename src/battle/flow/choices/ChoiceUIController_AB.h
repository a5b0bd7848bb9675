#pragma once

#include "core/panel/PanelController.h"
#include "services/analytics/PollenEventController.h"

namespace bf {

class ChoiceItem;
class HideButtonController;

/// The level-up popup: three options, of which the player takes one, or rerolls, or takes all for an ad. The game is
/// paused while it is open, so everything here runs on real time.
class ChoiceUIController_AB : public SinglePanel<ChoiceUIController_AB> {
public:
    static constexpr int kOptionCount = 3;

    static ChoiceUIController_AB& Build(Node& parent);
    /// Where a card lies in a centred row of so many.
    static Vec2 CardPosition(int slot, int cardCount);

    using PanelController::SetOnUI;
    /// `bonusChoice` counts the raid's opening choices, and is 0 for all others.
    void SetOnUI(int level, Action onClose, bool isTraitChoice, int bonusChoice);
    void CloseUI() override;

    /// The ids on offer, in slot order.
    const std::vector<int>& Choices() const { return choices; }
    /// Empty when that choice is not on offer.
    Ref<ChoiceItem> GetChoiceItem(int choiceId) const;
    void SetOnOffTouchBlock(bool isOn) { touchBlock->SetActive(isOn); }

private:
    void OnCreate() override;

    void RefreshChoice(bool isReroll);
    void RefreshOffers(bool isReroll);
    void Reroll();
    Routine Reveal();
    Routine TurnRare(Ref<ChoiceItem> card, int rareId);
    void Pick(int slot);
    Routine PlayPick(int slot);
    void GetAll();
    void Peek(bool isPeeking);
    void WatchAd(Ref<Button> button, PollenEventController::AdPlacement placement, Action grant);
    void GuideNewPlayer();
    void GuideFirstStage();

    std::vector<Ref<ChoiceItem>> choiceItems;
    Ref<Node> conquerorChoiceCountObject;
    Ref<LocalizedTMP> conquerorChoiceCountTMP;
    Ref<Node> touchBlock;
    Ref<Button> getAllButton;
    Ref<Label> getAllText;
    Ref<Button> freeRerollButton;
    Ref<Label> freeRerollText;
    Ref<Button> getRerollButton;
    Ref<Label> rerollText;
    Ref<HideButtonController> popupHideButton;
    Ref<Node> popupObject;
    Ref<Image> panelImage;
    Ref<Button> overviewButton;
    Ref<Node> cheatObject;
    Ref<Label> cheat_choiceLevelText;
    Ref<Label> cheat_rareLevelText;
    Ref<Button> cheat_rerollButton;

    float defaultAlpha = 1;
    int choice_level = 0;
    std::vector<int> choices;
    bool showInterstitialAds = false;
    Action OnClose;
    Action onChoiceTouchEvent;
    RoutineHandle currentCoroutine;
};

}  // namespace bf
