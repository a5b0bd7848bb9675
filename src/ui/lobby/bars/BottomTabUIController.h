#pragma once

#include "core/Singleton.h"
#include "support/record/Enum.h"

namespace bf {

class Button;
class DungeonTabUIController;
class NotiObject;
class ShopUIController;
class SkeletonGraphic;
class SpriteChangeController;
class TabInfoUI;
class UnitHeroUIController;
class UpgradeUIController;

/// The lobby's five tabs. Selecting one opens its screen and closes the others'. Tabs unlock as the player advances,
/// and show a dot while something waits behind them.
class BottomTabUIController : public WithInstance<BottomTabUIController> {
public:
    BF_NESTED_ENUM(Tab, Shop = 0, UnitHero = 1, Battle = 2, Enhance = 3, Dungeon = 4);

    static BottomTabUIController& Build(Node& parent);

    Ref<TabInfoUI> shopTab, unitHeroTab, battleTab, traitTab, dungeonTab;

    // The screens that the tabs open; the Battle tab opens the lobby's main menu.
    static Ref<ShopUIController> ShopUI();
    static Ref<UnitHeroUIController> untiHeroUI();
    static Ref<UpgradeUIController> UpgradeUI();
    static Ref<DungeonTabUIController> DungeonTabUI();

    Tab CurrentTab() const { return currentTab; }
    /// Selects a tab whether or not it is locked. `isGameEnd` leaves the guide step to the automatic popups.
    void SetTab(Tab tab, bool isGameEnd = false);
    /// What a tap on a tab does: a locked one only says when it opens.
    void TapTab(Tab tab);

    // Each works out one tab's dot afresh.
    void ShopTabNotiShowable();
    void UnitHeroTabNotiShowable();
    void EnhanceTabNotiShowable();
    void DungeonTabNotiShowable();

private:
    void OnCreate() override;
    void OnStart() override;

    Ref<TabInfoUI> ViewOf(Tab tab) const;
    void WatchNotices();

    Tab currentTab = Tab::Battle;
    Ref<NotiObject> shopTabNoti;
    Ref<Node> unitHeroTabNoti, enhanceTabNoti, dungeonTabNoti;
};

/// The view of one tab: raised and named while it is selected, grey behind a lock until it opens.
class TabInfoUI : public Component {
public:
    BF_NESTED_ENUM(TabState, Active = 0, Deactive = 1, Lock = 2);

    Ref<Button> tabButton;

    void Initialized(BottomTabUIController::Tab tab);
    void SetTabState(TabState state);
    TabState State() const { return state; }

private:
    friend class BottomTabUIController;

    TabState state = TabState::Deactive;
    Ref<BottomTabUIController> BottomTabUI;
    Ref<SpriteChangeController> tabSpriteCont;
    Ref<Node> activeObj, deactiveObj, lockObj;
    Ref<SkeletonGraphic> skeleton;
};

}  // namespace bf
