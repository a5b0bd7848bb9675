/*
 * Brings a tap to a control by looking at the screen, taking one step and waiting a moment before
 * looking again. `Tap` repeats this until the control can be reached, and meanwhile obeys a
 * tutorial's hand, dismisses the popup in front or scrolls a list. `Settle` clears hands and
 * popups in the same rhythm until the lobby is calm or a battle runs, and throws through `GiveUp`
 * when that takes too long. Both rely on `Dismiss`, which remembers the last popup and tries other
 * means the longer it stays.
 */
#include "drive/bot/Navigator.h"

#include <fmt/format.h>

#include "battle/flow/GameManager.h"
#include "core/panel/PanelController.h"
#include "core/panel/SortingOrder.h"
#include "data/cloud/BFNetworkManager.h"
#include "drive/Driver.h"
#include "drive/Hand.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "support/collections/Lists.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/lobby/tutorial/TutorialManager.h"

namespace bf {
namespace {

// At this pace a tap is abandoned after about 30 seconds of waiting (100 glances) and settling
// after about 180 (600 glances).
constexpr double kGlanceSeconds = 0.3;

// In glances
constexpr int kGlancesForATap = 100;
constexpr int kGlancesToSettle = 600;
// Several in a row, about 1.2 seconds, so that a popup which opens a little late is still noticed.
constexpr int kCalmGlances = 4;
constexpr int kGlancesBeforeBackKey = 12;
constexpr int kGlancesBeforeAnyButton = 40;

/// The buttons that close a popup, best first.
constexpr const char* kWaysOut[] = {"finish", "close", "cancel", "next",    "receive",
                                    "ok",     "exit",  "retry",  "outside", "free"};

bool IsTaught() { return TutorialManager::Instance()->IsTutorialPlay(); }

bool IsInLobby() { return GameManager::Instance()->CurrentGameState() == Enums::GameState::Main; }

// A node counts as within itself, which lets `Tap` pass the control as the root and find that same
// control.
std::vector<UiItem> TappableIn(Node& root) {
    auto items = ScreenReader::Items();
    std::erase_if(items,
                  [&](const UiItem& item) { return !item.isControl || !item.tappable || !item.node->IsWithin(root); });
    return items;
}

/// What keeps the player from the tab bar.
Ref<PanelController> FrontPopup() {
    // The panel in the middle of the screen wins if it is open and drawn above the tab screens.
    // Otherwise the last one on the panel stack is taken, and null means that nothing is in the
    // way.
    const auto hit = UiSystem::HitTest(Screen::Size() * Vec2{0.5f, 0.5f});
    const auto panel = hit ? hit->GetInParents<PanelController>() : nullptr;
    if (panel && panel->IsOpen() && panel->localCanvas && panel->localCanvas->sortingOrder > SortingOrder::kTabScreen)
        return panel;
    const auto& stack = PanelController::layerControllPanelList;
    return stack.empty() ? nullptr : stack.back();
}

}  // namespace

std::vector<Ref<Node>> Navigator::FindAll(Node& root, std::string_view name) {
    std::vector<Ref<Node>> found;
    for (const auto& button : root.GetAllInChildren<Button>()) {
        if (button->GetNode().name == name && button->IsActiveInHierarchy()) found.push_back(button->GetNode());
    }
    return found;
}

bool Navigator::Tap(Node& root, std::string_view name) {
    const auto found = FindAll(root, name);
    return !found.empty() && Tap(found.front());
}

bool Navigator::TapInFront(std::string_view name) {
    const auto popup = FrontPopup();
    return popup && Tap(popup->GetNode(), name);
}

bool Navigator::Tap(Ref<Node> control) {
    for (int glance = 0; glance < kGlancesForATap && IsInLobby(); ++glance) {
        // Checked at every glance, since the control may vanish or be switched off while the way
        // is cleared. It must carry a Button.
        if (!control || !control->IsActiveInHierarchy() || !control->Get<Button>()->interactable) return false;
        // The hand comes first. While a tutorial runs without showing one, nothing is touched and
        // the loop only waits.
        if (!ObeyHand() && !IsTaught()) {
            const auto reachable = TappableIn(*control);
            if (const auto* item = FindIf(reachable, [&](const UiItem& each) { return each.node == control; })) {
                driver.Tap(Screen::ToPixel(item->tapPoint));
                driver.Wait(kGlanceSeconds);
                attempts = 0;
                return true;
            }
            const auto popup = FrontPopup();
            // A popup that contains the control must stay open; there the control is probably just
            // scrolled out of view.
            if (popup && !control->IsWithin(popup->GetNode())) {
                Dismiss(*popup);
            } else {
                ScrollTowards(*control);
            }
        }
        driver.Wait(kGlanceSeconds);
    }
    return false;
}

void Navigator::ScrollTowards(Node& control) {
    const auto list = control.GetInParents<ScrollView>();
    // Outside a list there is nothing to scroll, and `Tap` simply looks again after its wait.
    if (!list) return;
    const Rect window = list->GetNode().WorldRect();
    const float longest = window.Size().y * 0.4f;
    // One drag covers at most 0.4 of the window's height; a control further away takes several
    // glances. With a window 1000 high and a control 700 below its centre, the pull is 400: the
    // finger goes down 200 below the centre and is lifted 200 above it.
    const float pull = std::clamp(window.Center().y - control.WorldRect().Center().y, -longest, longest);
    const auto pixel = [&](float up) { return Screen::ToPixel(Canvas::WorldToScreen(window.Center() + Vec2{0, up})); };

    driver.Press(pixel(-pull / 2));
    for (const float along : {-0.25f, 0.f, 0.25f, 0.5f}) driver.MoveTo(pixel(pull * along));
    driver.Wait(kGlanceSeconds);  // so that the list does not glide on
    driver.Release();
}

void Navigator::Dismiss(PanelController& popup) {
    // Counts from 0 again whenever a different popup is in front.
    attempts = lastPopup == &popup ? attempts + 1 : 0;
    lastPopup = popup;
    const auto controls = TappableIn(popup.GetNode());
    const auto tap = [&](const UiItem& item) { driver.Tap(Screen::ToPixel(item.tapPoint)); };

    // Goes round all the controls, a different one each time: with three of them, attempt 40 taps
    // the second and attempt 41 the third.
    if (attempts >= kGlancesBeforeAnyButton && !controls.empty()) return tap(controls[attempts % controls.size()]);
    // Attempts 12, 24 and 36 press the back key instead of a button.
    if (attempts > 0 && attempts % kGlancesBeforeBackKey == 0) return driver.Back();
    for (const char* name : kWaysOut) {
        if (const auto* way = FindIf(controls, [&](const UiItem& item) { return item.node->name == name; }))
            return tap(*way);
    }
}

bool Navigator::ObeyHand() {
    const auto hand = FindHand();
    // Only a tutorial's hand is obeyed during a tap; `ClearTheWay` follows any hand.
    return hand && hand->isTutorial && FollowHand(driver);
}

bool Navigator::ClearTheWay() {
    if (FollowHand(driver)) return true;
    const auto popup = FrontPopup();
    // Popups are left alone during a tutorial, as they may be part of the lesson.
    if (!popup || IsTaught()) return false;
    Dismiss(*popup);
    return true;
}

bool Navigator::IsAtRest() {
    return IsInLobby() && !IsTaught() && BFNetworkManager::Instance()->IsIdle() &&
           !TappableIn(BottomTabUIController::Instance()->GetNode()).empty();
}

void Navigator::Settle() {
    for (int glance = 0, calm = 0; calm < kCalmGlances && !GameManager::IsPlaying(); ++glance) {
        if (glance == kGlancesToSettle) GiveUp("the lobby does not come to rest");
        // `ClearTheWay` acts as well as answers, so rest is judged only in a glance that had
        // nothing to clear. A single busy glance starts the count over.
        calm = !ClearTheWay() && IsAtRest() ? calm + 1 : 0;
        driver.Wait(kGlanceSeconds);
    }
    // Forgotten so that the same popup, met again later, is first tried with its ordinary buttons.
    lastPopup = {};
}

void Navigator::GiveUp(std::string_view problem) {
    const auto game = GameManager::Instance();
    throw std::runtime_error(fmt::format(
        "the bot is stuck: {} (stage {}-{}, state {}{}; open: {})", problem, game->CurrentStage().chapter_id,
        game->CurrentStage().stage_id, EnumName(game->CurrentGameState()),
        IsTaught() ? fmt::format(", tutorial {}", EnumName(TutorialManager::Instance()->CurrentTutorial())) : "",
        fmt::join(ScreenReader::Panels(), ", ")));
}

}  // namespace bf
