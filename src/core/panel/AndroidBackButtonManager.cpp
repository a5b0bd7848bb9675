/*
 * Hands a press of the back key to the newest callback whose owner is alive. `OnFrame` tests the
 * conditions and calls `InvokeTop`, while `OnLateFrame` notes the top owner for the next frame's
 * comparison with taps.
 */
#include "core/panel/AndroidBackButtonManager.h"

#include <algorithm>

#include "core/Constants.h"
#include "data/stage/StageDataArchive.h"
#include "engine/input/Input.h"
#include "ui/lobby/tutorial/TutorialManager.h"

namespace bf {

void AndroidBackButtonManager::SetBackButtonEvent(Owner owner, VoidCallback callback) {
    _backButtonEventList.push_back({owner, std::move(callback)});
}

void AndroidBackButtonManager::RemoveBackButtonEvent(Owner owner) {
    std::erase_if(_backButtonEventList, [&](const Entry& entry) { return entry.owner == owner; });
}

void AndroidBackButtonManager::OnFrame() {
    if (isEnabled && Input::WasKeyPressed(Key::Back) && IsBackKeyAllowed() && !WasShownTopClosedByATap()) {
        InvokeTop();
    }
}

void AndroidBackButtonManager::OnLateFrame() { shownTop = Top(); }

std::optional<Owner> AndroidBackButtonManager::Top() const {
    // Searches from the newest entry and skips dead owners without removing them; `InvokeTop` does
    // the removal.
    const auto live = std::find_if(_backButtonEventList.rbegin(), _backButtonEventList.rend(),
                                   [](const Entry& entry) { return entry.owner.IsAlive(); });
    if (live == _backButtonEventList.rend()) return {};
    return live->owner;
}

bool AndroidBackButtonManager::WasShownTopClosedByATap() const {
    // Dereferencing `shownTop` is sound only because the return statement tests it before the
    // lambda runs.
    const auto isShownTop = [&](const Entry& entry) { return entry.owner == *shownTop && entry.owner.IsAlive(); };
    return shownTop && Input::WasPointerReleased() && std::ranges::none_of(_backButtonEventList, isShownTop);
}

bool AndroidBackButtonManager::IsBackKeyAllowed() {
    if (const auto tutorials = TutorialManager::Instance(); tutorials && tutorials->IsTutorialPlay()) return false;
    const auto stages = StageDataArchive::Existing();
    // Without an existing stage archive the key is ignored.
    return stages && stages->IsSameStageState(BFR::Constants::UnlockBattleTop_PauseStage);
}

void AndroidBackButtonManager::InvokeTop() {
    std::erase_if(_backButtonEventList, [](const Entry& entry) { return !entry.owner.IsAlive(); });
    if (_backButtonEventList.empty()) return;

    // Copied and popped before it runs, because the callback may itself push or remove entries.
    // With A below B, B runs and leaves; A then runs at every further press and stays.
    const Entry top = _backButtonEventList.back();
    if (_backButtonEventList.size() > 1) _backButtonEventList.pop_back();
    top.owner.Run(top.callback);
}

}  // namespace bf
