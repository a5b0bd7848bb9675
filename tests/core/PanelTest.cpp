/*
 * Drives stacked panels and small widgets with simulated time, key presses and taps, then checks
 * what is open, visible or counted. The panel tests build throwaway panels on the shared canvas,
 * and the widget tests inherit that helper so that a panel can be opened over a widget. Open
 * panels are tracked in static lists and counters of PanelController, so what one step leaves open
 * changes the sorting orders and back presses of the steps after it. A back press that no panel
 * takes shows up in unclaimedBackPresses, which is how the tests tell a swallowed press from a
 * free one.
 */
#include "core/SharedScreensTest.h"
#include "core/tutorial/ScreenTransitionUIController.h"
#include "core/tutorial/TutorialCoverController.h"
#include "core/widgets/ButtonActionController.h"
#include "core/widgets/CurrencyButtonItem.h"
#include "core/widgets/CustomUIAlignController.h"
#include "core/widgets/NoAdsTicketIcon.h"
#include "core/widgets/NotiController.h"
#include "core/widgets/NotiObject.h"
#include "core/widgets/SafeAreaHelper.h"
#include "core/widgets/SpriteChangeController.h"
#include "core/widgets/UIGrayscaleManager.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace bf {
namespace {

using testing::ElementsAre;

class Panels : public SharedScreensTest {
protected:
    Ref<PanelController> NewPanel() {
        // The builder's return type is a reference, so the panel in the tree comes back; a plain
        // lambda would deduce a value and return a copy.
        return scene::Instantiate(
            *canvas, [](Node & parent) -> auto& {
                auto& panel = kit::Panel<PanelController>(parent);
                kit::Popup(panel, "text_ok");
                return panel;
            });
    }
};

TEST_F(Panels, StackInOpeningOrderAndCloseFromTheTopByTheBackKey) {
    // Creating a panel does not stack it. Sorting orders are handed out by SetOnUI, from 200
    // upwards in steps of 10.
    const auto bottom = NewPanel(), middle = NewPanel(), top = NewPanel();
    const auto orders = [&] {
        // Read panel by panel, not from lowest to highest, so a change of places shows as swapped
        // numbers.
        return std::vector{bottom->localCanvas->sortingOrder, middle->localCanvas->sortingOrder,
                           top->localCanvas->sortingOrder};
    };
    for (const auto& panel : {bottom, middle, top}) panel->SetOnUI();
    EXPECT_THAT(orders(), ElementsAre(200, 210, 220));
    // Opening a panel that is already open moves it to the top: middle goes from 210 to 220, top
    // sinks to 210, and bottom keeps 200.
    middle->SetOnUI();
    EXPECT_THAT(orders(), ElementsAre(200, 220, 210));

    // The back key follows the new order, so middle closes before top although top was opened
    // after it.
    Back();
    EXPECT_FALSE(middle->IsOpen());
    Back();
    EXPECT_FALSE(top->IsOpen());
    // This closes bottom, the last one left. The next two presses find an empty stack, hence
    // exactly two unclaimed ones.
    PanelController::ClosePanelList();
    Back();
    Back();
    // IsOpen turns false right after the press, but the count is read only once the closing has
    // had 0.3 seconds to finish.
    Wait(0.3);
    EXPECT_EQ(unclaimedBackPresses, 2);
    EXPECT_EQ(PanelController::OpenedPanelCount, 0);
}

TEST_F(Panels, BackKeyIsSwallowedGatedAndSkipsTheDestroyed) {
    const auto stubborn = NewPanel(), doomed = NewPanel();
    // Ignore means that the panel takes the press and stays open; the press does not travel on to
    // whatever lies beneath.
    stubborn->backButtonType = PanelController::BackButtonType::Ignore;
    stubborn->SetOnUI();
    // The second opening must not leave a second entry. If it did, one would remain after the
    // CloseUI below and swallow the last press, which has to arrive unclaimed.
    stubborn->SetOnUI();
    doomed->SetOnUI();
    // Destroyed without being closed, and on top of the stack. Both presses have to pass over it
    // and reach the panel below, which swallows them.
    doomed->GetNode().Destroy();
    Frames(1);
    Back();
    Back();
    EXPECT_TRUE(stubborn->IsOpen());

    stubborn->CloseUI();
    // Until the first stage is cleared a back press is dropped altogether: the stack is empty
    // here, yet the press is not counted as unclaimed. The same press counts as soon as the stage
    // is cleared.
    SetFirstStageCleared(false);
    Back();
    EXPECT_EQ(unclaimedBackPresses, 0);
    SetFirstStageCleared(true);
    Back();
    EXPECT_EQ(unclaimedBackPresses, 1);
}

// A slow phone gathers a quick double press of the back key into one frame: each press still goes back once, where the
// second was lost and the panel beneath stayed open.
TEST_F(Panels, TwoBackPressesWithinOneSlowFrameCloseTheTopTwo) {
    const auto bottom = NewPanel(), middle = NewPanel(), top = NewPanel();
    for (const auto& panel : {bottom, middle, top}) panel->SetOnUI();
    // Both keys are queued with no frame between them, so they are handled together.
    Input::PostKey(Key::Back);
    Input::PostKey(Key::Back);
    Frames(3);
    EXPECT_FALSE(top->IsOpen());
    EXPECT_FALSE(middle->IsOpen());
    // The third panel is there to show that two presses close two panels and no more.
    EXPECT_TRUE(bottom->IsOpen());
    EXPECT_EQ(unclaimedBackPresses, 0);
}

TEST_F(Panels, ReopenedWhileClosingStayShownAndCountedOnce) {
    const auto panel = NewPanel();
    // With game time stopped, opening and closing still have to run to their end, so they must go
    // by real time.
    Time::SetScale(0);
    // Both ways of reopening go through the same steps, on the same panel, so the second round
    // also starts from what the first one left.
    for (const auto reopen : {&PanelController::SetOnPanel, &PanelController::SetOnPanelImmediate}) {
        panel->SetOnUI();
        Wait(0.3);
        panel->CloseUI();
        // Only 0.1 seconds into a closing that is given 0.3 elsewhere, so the panel is reopened
        // halfway through.
        Wait(0.1);
        // Called through a pointer to member, which carries no default arguments, so the stacking
        // mode is spelled out.
        std::invoke(reopen, *panel, PanelController::kStacked);
        // Long enough for the interrupted closing to have ended. Were it still running, it would
        // by now have hidden the anchor, left alpha or scale below 1, or lowered the count to 0.
        Wait(0.5);
        EXPECT_EQ(PanelController::OpenedPanelCount, 1);
        EXPECT_TRUE(panel->uiAnchor->IsActiveSelf());
        EXPECT_EQ(panel->canvasGroup->alpha, 1);
        EXPECT_EQ(panel->popupAnchor->Scale().x, 1);

        // One closing has to bring the count to 0; had the reopening counted the panel twice, 1
        // would remain.
        panel->CloseUI();
        Wait(0.3);
        EXPECT_EQ(PanelController::OpenedPanelCount, 0);
    }
}

TEST_F(Panels, CloseActionRunsOnceAndMayReopen) {
    const auto panel = NewPanel();
    panel->SetOnUI();
    // The action has to be forgotten by the time it has run. If it stayed set, the second back
    // press would open the panel again and the last check would fail.
    panel->SetCloseCallback([panel] { panel->SetOnUI(); });
    Back();
    Wait(0.5);
    // Exactly one entry: the reopening inside the close action neither lost the panel nor listed
    // it twice.
    EXPECT_THAT(PanelController::layerControllPanelList, ElementsAre(panel));
    Back();
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(Panels, LayersCloseUpFromTheMiddleAndOnlyStackedPanelsAnswerTheBackKey) {
    std::vector<Ref<PanelController>> panels;
    for (int i = 0; i < 5; ++i) panels.push_back(NewPanel());
    // Lists the open panels only, in the order of their creation, so a closed one drops out and
    // does not show a stale order.
    const auto orders = [&] {
        std::vector<int> open;
        for (const auto& panel : panels)
            if (panel->IsOpen()) open.push_back(panel->localCanvas->sortingOrder);
        return open;
    };
    for (int i = 0; i < 3; ++i) panels[i]->SetOnUI();
    // Closing the middle panel leaves a gap: the third keeps 220. The gap is closed at the next
    // opening, when the third sinks to 210 and the reopened one takes 220.
    panels[1]->CloseUI();
    EXPECT_THAT(orders(), ElementsAre(200, 220));
    panels[1]->SetOnUI();
    EXPECT_THAT(orders(), ElementsAre(200, 220, 210));

    for (int i = 3; i < 5; ++i) panels[i]->SetOnUI();
    PanelController::ClosePanelList();
    EXPECT_THAT(orders(), testing::IsEmpty());

    const auto unstacked = panels[0], forgotten = panels[1];
    // None differs from Ignore: the panel stays out of the back key's reach and lets the press go
    // by, so it is still open and the press counts as unclaimed.
    unstacked->backButtonType = PanelController::BackButtonType::None;
    unstacked->SetOnUI();
    forgotten->SetOnUI();
    // Closed at once, then closed again. The second call must do nothing, and no entry may stay
    // behind, or it would take the press below.
    forgotten->ClosePanelImmediate();
    forgotten->CloseUI();
    Back();
    EXPECT_TRUE(unstacked->IsOpen());
    EXPECT_EQ(unclaimedBackPresses, 1);
}

class Widgets : public Panels {
protected:
    /// Presses a button that counts the repeats of its long press, and keeps it held.
    ButtonActionController& HoldButton(int& repeats) {
        auto& hold = kit::Box(canvas).Button("hold", "text_ok").Add<ButtonActionController>();
        // The button keeps a reference to the caller's counter, so the counter has to live as long
        // as the button can still repeat.
        hold.OnLongPress = [&repeats] { ++repeats; };
        Frames(1);
        // The middle of a screen of 540 by 1170: 540 / 2 = 270 and 1170 / 2 = 585.
        Press({270, 585});
        return hold;
    }
};

TEST_F(Widgets, HeldButtonRepeatsUntilAPanelOpens) {
    int repeats = 0;
    auto& hold = HoldButton(repeats);
    Wait(0.58);
    EXPECT_EQ(repeats, 3);

    // No release is sent. The opening panel alone has to end the hold, so the count stands at 3
    // and the button returns to full size.
    NewPanel()->SetOnUI();
    Wait(0.5);
    EXPECT_EQ(repeats, 3);
    EXPECT_EQ(hold.GetNode().Scale().x, 1);
}

TEST_F(Widgets, HeldButtonRepeatsOnTheClockWhileTheGameRunsSlow) {
    // The battle runs at half speed; the player still holds the button for half a second before it repeats.
    Time::SetScale(0.5f);
    int repeats = 0;
    HoldButton(repeats);
    Wait(0.45);
    EXPECT_EQ(repeats, 0);
    // Now 0.65 real seconds have passed but only 0.325 of game time. Counted on game time, the
    // half second would not be over and there would be no repeat yet.
    Wait(0.2);
    EXPECT_GE(repeats, 3);
}

TEST_F(Widgets, HeldButtonThatStopsBeingUsableStaysDownUntilLetGo) {
    int repeats = 0;
    auto& hold = HoldButton(repeats);
    // Two repeats: the pulse has the button down again.
    Wait(0.52);
    // An assertion that stops the test, because the checks below compare with exactly these two
    // repeats.
    ASSERT_EQ(repeats, 2);

    // The player holds the upgrade button until the gold runs out.
    hold.GetNode().Get<Button>()->interactable = false;
    Wait(0.3);
    EXPECT_EQ(repeats, 2);
    EXPECT_LT(hold.GetNode().Scale().x, 1);

    // Only letting go brings the button back to full size; losing its use merely stopped the
    // repeats.
    Release();
    Wait(0.2);
    EXPECT_EQ(hold.GetNode().Scale().x, 1);
}

TEST_F(Widgets, CurrencyButtonGreysItsCostOnlyWhenAskedAndRunsEachHandlerOnce) {
    const auto buy = scene::Instantiate(*canvas, CurrencyButtonItem::Build, "buy", "items/gold");
    // Both calls switch the button off and differ in the last argument alone: false turns the cost
    // to colour 1, true leaves it at colour 0.
    EXPECT_EQ(buy->SetButtonActive(false, true, false).costTextColorCont->CurrentIndex(), 1);
    EXPECT_EQ(buy->SetButtonActive(false, true, true).costTextColorCont->CurrentIndex(), 0);

    std::string taps;
    // Handlers add up and run in the order they were added, so one tap gives "ab". After the
    // removal a second tap adds nothing.
    buy->SetButtonActive(true).AddOnClickEvent([&](auto) { taps += "a"; }).AddOnClickEvent([&](auto) { taps += "b"; });
    Frames(1);
    Tap("buy");
    buy->RemoveAllOnClickEvent();
    Tap("buy");
    EXPECT_EQ(taps, "ab");
}

TEST_F(Widgets, ABadgeKeepsTheMarkItsOwnerChoseAndAnAdMarkTurnsToATicketOnceOneIsShown) {
    NotiObject *plain = nullptr, *ofAnAd = nullptr;
    NoAdsTicketIcon* mark = nullptr;
    scene::Build([&] {
        plain = &NotiObject::Build(*canvas);
        ofAnAd = &NotiObject::Build(*canvas);
        // Chosen before the first frame, so the badge's own start must not overwrite it. The other
        // badge is told nothing and falls back to the red dot.
        ofAnAd->SetNoti(true);
        mark = &NoAdsTicketIcon::Build(kit::Box(*canvas).Icon("kit/alert", 40));
    });
    Frames(1);
    EXPECT_TRUE(plain->redDotObject->IsActiveSelf());
    EXPECT_FALSE(plain->exclamationMarkObject->IsActiveSelf());
    EXPECT_TRUE(ofAnAd->exclamationMarkObject->IsActiveSelf());
    EXPECT_FALSE(ofAnAd->redDotObject->IsActiveSelf());

    auto& tickets = WalletDataArchive::Of(Enums::ItemIndex::Noads_Ticket);
    // The ad icon shows only while there are no tickets, so the wallet has to start out empty.
    ASSERT_EQ(tickets.Value(), 0);
    EXPECT_TRUE(mark->adsIcon->IsActiveSelf());
    tickets.Add(1, "test");
    tickets.Refresh();
    Wait(1);
    EXPECT_FALSE(mark->adsIcon->IsActiveSelf());
    EXPECT_TRUE(mark->ticketIcon->IsActiveSelf());
}

TEST_F(Widgets, GreyingSkipsWhatIsHiddenAndIsUndoneWhenDisabled) {
    auto feature = kit::Box(canvas).Group();
    const Ref<Image> shown = feature.Image(), hidden = feature.Image().Hidden();
    // Greying switches this group off instead of tinting it, and ending the greying has to bring
    // it back.
    const Ref<Node> effect = feature.Group("Fx_Glow");
    auto& grey = feature.Add<UIGrayscaleManager>();
    grey.EnableGrayscale();
    EXPECT_EQ(shown->grey, 1);
    EXPECT_EQ(hidden->grey, 0);
    EXPECT_FALSE(effect->IsActiveSelf());
    hidden->SetActive(true);
    EXPECT_EQ(hidden->grey, 0) << "shown later, until the greying is applied again";
    // Greying reaches what is active at the moment of the call, so an image shown later needs a
    // second one.
    grey.ApplyGrayscale();
    EXPECT_EQ(hidden->grey, 1);

    // The undoing has to cover both images, the one greyed at first and the one greyed by the
    // second call.
    grey.SetEnabled(false);
    EXPECT_EQ(shown->grey, 0);
    EXPECT_EQ(hidden->grey, 0);
    EXPECT_TRUE(effect->IsActiveSelf());
}

TEST_F(Widgets, ASpriteSwitchShowsItsFirstSpriteForAnIndexPastItsList) {
    const std::vector<Sprite> sprites{"kit/star", "kit/lock", "kit/alert"};
    auto image = kit::Box(canvas).Image();
    auto& look = image.Add<SpriteChangeController>(sprites);
    // Pairs of the index asked for and the sprite expected. With three sprites, 3 is the first
    // index past the end. Index 5 follows 2, so a switch that merely ignored it would still show
    // "kit/alert" and fail.
    for (const auto& [index, shown] : {std::pair{1, 1}, {2, 2}, {5, 0}, {3, 0}}) {
        look.SetSprite(index);
        EXPECT_EQ(image.As<Image>().sprite, sprites[shown]) << index;
    }
}

TEST_F(Widgets, BadgeShowsTheStrongestStateOfItsChildren) {
    using enum NotiController::NotiState;
    const auto newBadge = [&]() -> Ref<NotiController> {
        auto& badge = canvas->AddChild().Add<NotiController>();
        // Gives each of the three parts a node of its own, since the badge shows and hides them
        // separately.
        for (auto* part : {&badge.anchor, &badge.notiUI, &badge.adsNotiUI}) *part = badge.GetNode().AddChild();
        return badge;
    };
    const auto parent = newBadge(), first = newBadge(), second = newBadge();
    parent->AddSubNoti(first);
    parent->AddSubNoti(second);
    first->SetNoti(AdsNoti);
    second->SetNoti(RedCircle);
    // The red circle outranks the ad mark. When the second child is cleared, the parent falls back
    // to what the first still shows.
    EXPECT_EQ(parent->State(), RedCircle);
    second->SetNoti(None);
    EXPECT_EQ(parent->State(), AdsNoti);
    first->SetNoti(None);
    EXPECT_FALSE(parent->anchor->IsActiveSelf());

    // Put away, a badge hides only its root: the mark below keeps its look for the next time it shows, and a badge
    // set back to "not set" keeps the look it has.
    EXPECT_TRUE(parent->adsNotiUI->IsActiveSelf());
    first->SetNoti(RedCircle);
    first->SetNoti(NotSet);
    EXPECT_TRUE(first->anchor->IsActiveSelf());
    EXPECT_TRUE(first->notiUI->IsActiveSelf());
    // The child is still drawn, but "not set" counts as nothing for its parent.
    EXPECT_EQ(parent->State(), None);
}

TEST_F(Widgets, RowClosesUpAroundAHiddenElement) {
    auto& row = canvas->AddChild().Add<CustomUIAlignController>();
    row.spaceX = 20;
    for (const float width : {100.f, 50.f, 100.f})
        row.uiRectTransform.emplace_back(row.GetNode().AddChild())->SetWidth(width);
    Frames(1);
    // The row is centred: 100 + 50 + 100 plus two gaps of 20 is 290, so it starts at -145 and the
    // first element's middle lies at -145 + 50 = -95.
    EXPECT_EQ(row.uiRectTransform[0]->AnchoredPosition().x, -95);
    row.uiRectTransform[1]->SetActive(false);
    // Without the middle element the row is 100 + 20 + 100 = 220 wide and ends at 110, which puts
    // the last middle at 60. No frame runs in between, so the new place has to be there at once.
    EXPECT_EQ(row.uiRectTransform[2]->AnchoredPosition().x, 60);
}

// A screen whose safe area ends 88 pixels below the top, on a canvas 2400 pixels and 1920 units high.
TEST_F(Widgets, AnchorsComeDownOnceByHalfOfWhatANotchCovers) {
    const auto anchored = [&] {
        Ref<Node> bar = canvas->AddChild();
        bar->SetAnchoredPosition({10, -50});
        canvas->AddChild().Add<SafeAreaHelper>(std::vector{bar});
        return bar;
    };
    Screen::FitToWindow(1350, 2400, Rect{{0, 88}, {1350, 2400}});
    const auto underTheNotch = anchored();
    Frames(1);
    Screen::FitToWindow(1350, 2400);
    const auto inAWindow = anchored();
    Frames(1);
    // One pixel is 1920 / 2400 = 0.8 units, so 88 pixels are 70.4 units, and half of that is 35.2.
    EXPECT_FLOAT_EQ(underTheNotch->AnchoredPosition().y, -50 - 35.2f);
    EXPECT_EQ(underTheNotch->AnchoredPosition().x, 10);
    EXPECT_EQ(inAWindow->AnchoredPosition(), (Vec2{10, -50}));

    // Turned or resized later, nothing moves again.
    Screen::FitToWindow(1350, 2400, Rect{{0, 200}, {1350, 2400}});
    // A cut of 200 pixels would ask for 80 units, yet both bars stay: the shift is worked out once
    // for each helper.
    Frames(1);
    EXPECT_FLOAT_EQ(underTheNotch->AnchoredPosition().y, -50 - 35.2f);
    EXPECT_EQ(inAWindow->AnchoredPosition(), (Vec2{10, -50}));
    // The screen's size is static and outlasts this test, so it is set back for tests that tap at
    // fixed points.
    Screen::FitToWindow(540, 1170);
}

TEST_F(Widgets, TutorialOverlaysLetOnlyTheTargetBeTapped) {
    const Ref<Node> target =
        kit::Box(canvas).Button("target_button", "text_ok").Size(100, 40).At(kit::kCenter, {200, 500});
    kit::Box(canvas).Button("other", "text_ok").At(kit::kBottom);
    const auto cover = scene::Instantiate(*canvas, TutorialCoverController::Build);
    cover->SetOnOffCover(true);
    Frames(1);
    cover->SetTarget(target);
    Frames(1);
    // The opening is larger than the target by 100 each way: 100 by 40 becomes 200 by 140.
    EXPECT_EQ(cover->focusImage->GetNode().Size(), (Vec2{200, 140}));
    EXPECT_TRUE(IsTappable("target_button"));
    EXPECT_FALSE(IsTappable("other"));
    // Put away first, so that whatever blocks "other" further down is the spotlight.
    cover->SetOnOffCover(false);

    const auto spotlight = ScreenTransitionUIController::Instance();
    Time::SetScale(0);
    // Opened twice, yet one tap on the target has to close it for good; a second layer left behind
    // would take the last back press.
    for (int i = 0; i < 2; ++i)
        spotlight->SetOnUI(true, target, {}, {200, 200}, 0.3f, 0.5f, [=] { spotlight->CloseUI(); });
    // Swallowed by the spotlight. Of the two presses only the later one, after the closing, is
    // counted.
    Back();
    Wait(1);
    EXPECT_FALSE(IsTappable("other"));
    Tap("spotlight/target");
    Back();
    EXPECT_EQ(unclaimedBackPresses, 1);
}

}  // namespace
}  // namespace bf
