/*
 * Drives the five tabs from one table, which gives each tab its screen, the way to open it, the
 * conditions that unlock it and the message for a tap too early. A tap goes from the view to
 * TapTab, which turns away a tab whose stage is not reached and otherwise calls SetTab; that sets
 * every view's look, closes the other screens and opens the chosen one. Separately, changes in the
 * wallet, the dungeon tickets and the drop box times make the notices on the tabs work themselves
 * out again.
 */
#include "ui/lobby/bars/BottomTabUIController.h"

#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "core/popups/InstantMsgUIController.h"
#include "core/widgets/NotiObject.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/trait/NewTraitDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "services/analytics/PollenEventController.h"
#include "ui/events/dungeons/DungeonTabUIController.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/lobby/router/MainUIController.h"
#include "ui/progression/roster/UnitHeroUIController.h"
#include "ui/progression/traits/UpgradeUIController.h"
#include "ui/shop/window/ShopNormalTabUIController.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {
namespace {

using namespace BFR::Constants;
using Enums::ItemIndex;
using Tab = BottomTabUIController::Tab;

// The defaults describe a tab that is open from the start and shown with a plain SetOnUI, which is
// all that Battle needs.
struct TabRow {
    // A function rather than a stored screen, so that the instance is looked up at each use.
    Ref<PanelController> (*screen)() = nullptr;
    // A pointer to a virtual method, so the call still reaches the screen's own SetOnUI.
    void (PanelController::*open)() = &PanelController::SetOnUI;
    /// Without one the tab is never locked.
    std::optional<StageState> unlockStage = {};
    /// A new player also waits until the feature has been announced.
    bool PlayerData_1_13::*announced = nullptr;
    // Shown with the chapter and stage of `unlockStage`, so it matters only where that is set.
    const char* lockedToast = "";
};

// The getters return different controller types and so cannot share one pointer type. This wraps
// each in a function that returns the base panel.
template <auto screen>
Ref<PanelController> ScreenOf() {
    return screen();
}

/// In the order of `Tab`.
const TabRow kTabs[] = {
    {.screen = ScreenOf<&BottomTabUIController::ShopUI>,
     .open = &PanelController::SetOnUI_CustomSortingOrder,
     .unlockStage = UnlockShopStage,
     .announced = &PlayerData_1_13::is_shop_content_open,
     .lockedToast = "pu_text_content_open_stage"},
    {.screen = ScreenOf<&BottomTabUIController::untiHeroUI>,
     .open = &PanelController::SetOnUI_CustomSortingOrder,
     .unlockStage = UnlockUnitStage,
     .lockedToast = "card_pu_text_ability_open"},
    {.screen = ScreenOf<&MainMenuUIController::Instance>},
    {.screen = ScreenOf<&BottomTabUIController::UpgradeUI>,
     .unlockStage = UnlockTraitStage,
     .announced = &PlayerData_1_13::is_enhance_content_open,
     .lockedToast = "card_pu_text_ability_open"},
    {.screen = ScreenOf<&BottomTabUIController::DungeonTabUI>,
     .open = &PanelController::SetOnUI_CustomSortingOrder,
     .unlockStage = UnlockDungeonStage,
     .announced = &PlayerData_1_13::is_dungeon_content_open,
     .lockedToast = "pu_text_content_open_stage"},
};

// Indexes by the tab's number, so a new tab needs its row at the same position as in the enum.
const TabRow& RowOf(Tab tab) { return kTabs[ToInt(tab)]; }

Ref<PanelController> PanelOf(Tab tab) { return RowOf(tab).screen ? RowOf(tab).screen() : nullptr; }

bool HasReached(const StageState& stage) { return StageDataArchive::Instance()->IsSameStageState(stage); }

// Two gates, both of which must be open. The stage applies to everyone, the announcement only to
// new onboarding players: Units has no announcement and opens on its stage alone, while Battle has
// neither gate.
bool IsUnlocked(Tab tab) {
    const TabRow& row = RowOf(tab);
    const auto player = PlayerDataArchive::Instance();
    if (row.unlockStage && !HasReached(*row.unlockStage)) return false;
    return !row.announced || !player->Is_1_13_NewOnBoardingUser() || player->Data_1_13.*row.announced;
}

// Counts only until the deploy tutorial is done. TapTab calls it, so a switch made by code through
// SetTab is not reported.
void ReportReturnToBattleTab() {
    const auto player = PlayerDataArchive::Instance();
    if (player->Is_1_13_NewOnBoardingUser() && !player->Data_1_13.is_deploy_tutorial) {
        PollenEventController::TutorialStep("020_shop_used_key_and_deck_menu", "100_menu_stage_select");
    }
}

}  // namespace

Ref<ShopUIController> BottomTabUIController::ShopUI() { return ShopUIController::Instance(); }

Ref<UnitHeroUIController> BottomTabUIController::untiHeroUI() { return UnitHeroUIController::Instance(); }

Ref<UpgradeUIController> BottomTabUIController::UpgradeUI() { return UpgradeUIController::Instance(); }

Ref<DungeonTabUIController> BottomTabUIController::DungeonTabUI() { return DungeonTabUIController::Instance(); }

void BottomTabUIController::OnCreate() {
    for (const Tab tab : EnumValues<Tab>()) ViewOf(tab)->Initialized(tab);
    WatchNotices();
}

// OnCreate only subscribes; the first reckoning waits until here, since it calls into other
// controllers without a check for null.
void BottomTabUIController::OnStart() {
    ShopTabNotiShowable();
    DungeonTabNotiShowable();
    UnitHeroTabNotiShowable();
    EnhanceTabNotiShowable();
}

void BottomTabUIController::WatchNotices() {
    using Bar = BottomTabUIController;
    DungeonDataArchive::Instance()->OnTicketChange.Add(this, &Bar::DungeonTabNotiShowable);
    // Every currency in the dictionary counts for units and heroes. Only those present at this
    // moment are watched.
    for (const auto& [kind, wealth] : WalletDataArchive::Instance()->WalletDict) {
        wealth->OnRefreshWealth.Add(this, &Bar::UnitHeroTabNotiShowable);
    }
    for (const auto kind :
         {ItemIndex::Gold_Key, ItemIndex::Silver_key, ItemIndex::Diamond_Key, ItemIndex::Diamond, ItemIndex::Gold}) {
        WalletDataArchive::Of(kind).OnRefreshWealth.Add(this, &Bar::ShopTabNotiShowable);
    }
    WalletDataArchive::Of(ItemIndex::TraitPoint).OnRefreshWealth.Add(this, &Bar::EnhanceTabNotiShowable);
    // A box can become free, or stop being so, without any change in the wallet.
    PlayerDataArchive::Instance()->OnNextNormalDropBoxEnabledTimeChange.Add(this, &Bar::ShopTabNotiShowable);
    PlayerDataArchive::Instance()->OnNextEpicDropBoxEnabledTimeChange.Add(this, &Bar::ShopTabNotiShowable);
}

Ref<TabInfoUI> BottomTabUIController::ViewOf(Tab tab) const {
    // Must list the views in the order of `Tab`. `at` throws for a number outside the five.
    return std::array{shopTab, unitHeroTab, battleTab, traitTab, dungeonTab}.at(ToInt(tab));
}

void BottomTabUIController::SetTab(Tab tab, bool isGameEnd) {
    using enum TabInfoUI::TabState;
    // Set before any screen opens or closes, so that code run by them already sees the new tab.
    currentTab = tab;
    for (const Tab each : EnumValues<Tab>()) {
        // The lock comes first: a locked tab selected by code opens its screen but keeps its
        // locked look.
        ViewOf(each)->SetTabState(!IsUnlocked(each) ? Lock : each == tab ? Active : Deactive);
        // The others close before the chosen one opens.
        if (const auto panel = PanelOf(each); panel && each != tab) panel->CloseUI();
    }
    if (const auto panel = PanelOf(tab)) (*panel.*RowOf(tab).open)();

    // Opening the screen counts as having seen the notice. It can return when the trait points
    // next change.
    if (tab == Tab::Enhance) enhanceTabNoti->SetActive(false);
    const auto router = MainUIController::Instance();
    if (tab == Tab::Battle && !isGameEnd && router->PopupAndTutorialIsDone) router->PlayGuideOnMain();
}

void BottomTabUIController::TapTab(Tab tab) {
    // A tap on the tab already open does nothing, not even a sound, and does not open its screen
    // afresh.
    if (tab == currentTab) return;
    SfxController::PlayButtonSound();
    if (const auto& stage = RowOf(tab).unlockStage; stage && !HasReached(*stage)) {
        return InstantMsgUIController::Instance()->PlayLocalKeyMsg(RowOf(tab).lockedToast, stage->chapter,
                                                                   stage->stage);
    }
    if (tab == Tab::Battle) ReportReturnToBattleTab();
    SetTab(tab);
}

void BottomTabUIController::ShopTabNotiShowable() {
    const bool isFree = ShopNormalTabUIController::HasSomethingFree();
    shopTabNoti->SetActive(IsUnlocked(Tab::Shop) && (isFree || ShopNormalTabUIController::HasSomethingForAnAd()));
    // Something free takes precedence over something for an ad: with both, SetNoti gets false, and
    // it gets true only when nothing is free.
    shopTabNoti->SetNoti(!isFree);
}

void BottomTabUIController::UnitHeroTabNotiShowable() {
    const auto army = UnitHeroUIController::Instance();
    // Each result is stored before they are combined. Calling them inside the `||` would stop at
    // the first true one and leave the notices of the remaining sub-tabs unrefreshed.
    const bool hasUnitNews = army->RefreshUnitTabNoti();
    const bool hasHeroNews = army->RefreshHeroTabNoti();
    const bool hasSkillNews = army->RefreshSkillTabNoti();
    unitHeroTabNoti->SetActive(hasUnitNews || hasHeroNews || hasSkillNews);
}

void BottomTabUIController::EnhanceTabNotiShowable() {
    enhanceTabNoti->SetActive(IsUnlocked(Tab::Enhance) && NewTraitDataArchive::Instance()->IsUpgradable());
}

void BottomTabUIController::DungeonTabNotiShowable() {
    using enum Enums::Dungeon;
    const auto dungeons = DungeonDataArchive::Instance();
    // One available dungeon of the three is enough.
    dungeonTabNoti->SetActive(dungeons->AvailableDungeon(GoldRush) || dungeons->AvailableDungeon(Conqueror) ||
                              dungeons->AvailableDungeon(Boss));
}

// Needs `BottomTabUI`, which Build sets when it creates the view. Capturing the tab lets one class
// serve all five.
void TabInfoUI::Initialized(Tab tab) {
    tabButton->OnClick.Set(this, [this, tab] { BottomTabUI->TapTab(tab); });
}

void TabInfoUI::SetTabState(TabState newState) {
    state = newState;
    const bool isActive = state == TabState::Active;
    // The three looks exclude each other, so exactly one is shown for any state.
    activeObj->SetActive(isActive);
    deactiveObj->SetActive(state == TabState::Deactive);
    lockObj->SetActive(state == TabState::Lock);
    tabSpriteCont->SetSprite(isActive ? 0 : 1);
    if (!isActive) return;
    // Sets the icon's animation up anew each time the tab is selected; its starting clip does not
    // loop.
    skeleton->Initialize();
    // The tab's picture reaches 4 beyond its box on both sides, so the active one must be drawn
    // after its neighbours.
    GetNode().SetAsLastSibling();
}

}  // namespace bf
