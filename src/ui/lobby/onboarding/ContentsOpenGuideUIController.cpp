/*
 * Shows one lobby feature at a time in a shared popup and carries the caller's action over to the
 * end of the closing effect. SetOnUI stores the feature and the action, and CloseUI takes both out
 * again, closes the panel and lets the icon's flight finish the job. The lobby is redrawn for the
 * feature after the caller's action has run.
 */
#include "ui/lobby/onboarding/ContentsOpenGuideUIController.h"

#include "core/panel/Controls.h"
#include "ui/lobby/icons/ContentIcons.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"

namespace bf {
namespace {

using enum RewardFxManager::Contents;

// SetOnUI looks titles up with at(), which throws for a missing key, so a feature needs a row here
// before it can be announced.
const std::map<RewardFxManager::Contents, std::string> kTitleKeys{
    {Unit, "main_content_open_1"},    {Shop, "main_content_open_2"}, {Upgrade, "main_content_open_3"},
    {Dungeon, "main_content_open_4"}, {Deck, "main_content_open_5"}, {ChapterPass, "main_content_open_8"},
    {Patrol, "main_content_open_10"},
};

/// The lobby shows the feature that has just been announced.
void RedrawLobbyFor(RewardFxManager::Contents contents) {
    const auto lobby = MainMenuUIController::Instance();
    if (contents == Patrol) lobby->patrolIcon->RefreshUI();
    if (contents == Deck) lobby->RefreshDeployUI();
}

}  // namespace

void ContentsOpenGuideUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &ContentsOpenGuideUIController::CloseUI);
}

void ContentsOpenGuideUIController::SetOnUI(Contents contentsType, Action whenClosed) {
    PanelController::SetOnUI_CustomSortingOrder();
    onClose = std::move(whenClosed);
    ContentsType = contentsType;
    titleTMP->LocalizeByKey(kTitleKeys.at(contentsType));
    PlaySfx(&SfxController::Sfx_Menu_Open);
    for (const auto contents : EnumValues<Contents>()) IconOf(contents).SetActive(contents == contentsType);
}

void ContentsOpenGuideUIController::CloseUI() {
    if (!IsOpen()) return;
    const Action whenClosed = std::exchange(onClose, {});
    const Contents shown = ContentsType;
    // Holds its own copies, because it may run after the flight, when the popup's fields could
    // already belong to another announcement.
    const Action finish = [whenClosed, shown] {
        if (whenClosed) whenClosed();
        RedrawLobbyFor(shown);
    };
    PanelController::CloseUI();
    // The chapter pass has no flight, so its ending runs at once.
    if (shown == ChapterPass) {
        finish();
    } else {
        RewardFxManager::Instance()->PlayContentOpenFx(IconOf(shown).Position(), shown, finish);
    }
}

}  // namespace bf
