#pragma once

#include "core/panel/PanelController.h"
#include "support/collections/OrderedMap.h"

namespace bf {

class ScrollView;
class SevenDays_CoreRewardUI;
class SevenDays_DayTabUI;
class SevenDays_QuestUI;

/// The popup of the seven-day event: a tab for each day with its quests, whose medals fill a track of chests that ends
/// in a hero. The event is not running, so nothing opens it and its tables are empty.
class SevenDaysQuestPopupUIController : public SinglePanel<SevenDaysQuestPopupUIController> {
public:
    /// The core bar's width when empty and when full.
    static constexpr float minX = 30;
    static constexpr float maxX = 595;

    static SevenDaysQuestPopupUIController& Build(Node& parent);

    int CurrentDay() const { return currentDay; }

    void SetOnUI() override;
    /// The latest day so far that has something left to claim, or else today.
    static int SetHighestDay();
    void SetDay(int day) { currentDay = day; }
    /// With `isPopupOpen` the core bar is set at once, and otherwise it is animated.
    void RefreshUI(bool isPopupOpen);
    /// The claim button of the topmost claimable quest; empty for none.
    Ref<Node> GetReceivableItem() const;

protected:
    void OnCreate() override;

private:
    void BindDeveloperButtons();
    void BuildTabsAndTrack();
    void ShowDay(int day, bool isPopupOpen);
    void RefreshCoreBar(bool atOnce);
    void RefreshQuests();

    Ref<Button> closeButton;
    Ref<Node> gaugeRect;
    Ref<Label> coreProgressText;
    Ref<Node> chestParent;
    Ref<ScrollView> scrollRect;
    Ref<Node> tabParent;
    Ref<Node> cheatObject;
    Ref<Button> dayPlusButton, skillPlusButton, dungeonPlusButton, adsPlusButton, saveButton;

    std::vector<Ref<SevenDays_CoreRewardUI>> chestUIList;
    std::vector<Ref<SevenDays_QuestUI>> questUIList;
    OrderedMap<int, Ref<SevenDays_DayTabUI>> tabUIDict;
    int currentDay = 0;
    int progressMaxValue = 0;
};

}  // namespace bf
