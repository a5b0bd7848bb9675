/*
 * Controls the profile screen: the player's card, name, id and level, and the tabs of cosmetics.
 * Opening it and choosing a tab both end in RefreshUI, which redraws the shared parts and the
 * current tab only. A change of cosmetic takes effect in the profile data at once but is merely
 * noted for saving. CloseUI then commits all such changes together before the panel closes.
 */
#include "ui/events/profile/ProfileUIController.h"

#include "config/account/AccountConfig.h"
#include "core/panel/Controls.h"
#include "data/account/AccountDataArchive.h"
#include "data/collection/CollectionDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/profile/ProfileDataArchive.h"
#include "services/account/FirebaseAuthMgr.h"
#include "ui/events/profile/ProfileTab.h"
#include "ui/events/profile/UserProfile.h"
#include "ui/lobby/account/ConnectAccountUIController.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/lobby/settings/ChangeNickNameUIController.h"
#include "ui/lobby/widgets/AttachedBubbleText.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {

namespace {

/// The share of the way from the account's level to the next.
float LevelProgress() {
    const auto& account = AccountDataArchive::Instance()->Account;
    // The last level has no next one to look up, so the gauge is simply full.
    if (account.player_level >= AccountConfig::MaxLevel) return 1;
    const int from = AccountConfig::LevelDict.at(account.player_level).need_xp;
    const int span = std::max(1, AccountConfig::LevelDict.at(account.player_level + 1).need_xp - from);
    // With 100 xp needed for this level, 300 for the next and 150 held, the share is 50 / 200 =
    // 0.25. The span is at least 1, so equal thresholds do not divide by zero.
    return std::clamp(static_cast<float>(account.player_xp - from) / static_cast<float>(span), 0.f, 1.f);
}

}  // namespace

void ProfileUIController::OnCreate() {
    PanelController::OnCreate();
    // The type is copied into the handler because the loop's reference does not outlive the loop.
    for (const Tab& tab : tabs) OnTap(tab.button, this, [this, type = tab.type] { SetTab(type); });
    OnTap(changeNicknameButton, this, [] { ChangeNickNameUIController::Instance()->SetOnUI(); });
    OnTap(copyButton, this, [] { ConnectAccountUIController::CopyUserId(); });
    OnTap(closeButton, this, &ProfileUIController::CloseUI);
    // The season decides which unowned cosmetics are listed, so its end calls for a redraw.
    CollectionDataArchive::Instance()->OnSeaseonEnd.Add(this, &ProfileUIController::RefreshUI);
}

void ProfileUIController::SetOnUI() {
    PanelController::SetOnUI();
    userIdText->SetText(FirebaseAuthMgr::UserId());
    needToSave = false;
    SetTab(TabType::ProfileImage);
}

void ProfileUIController::CloseUI() {
    // With unsaved changes the first call only starts the commit, which calls back here. The flag
    // is cleared by then, so the second pass closes the panel.
    if (std::exchange(needToSave, false)) return purchase::Commit(this, [this] { CloseUI(); });
    PanelController::CloseUI();
    MainMenuUIController::Instance()->RefreshUserProfile();
    for (const Tab& tab : tabs) tab.view->DestroyCoroutine();
    // The slots' countdowns have just been stopped, so watching for expiry passes back to the
    // profile data.
    ProfileDataArchive::Instance()->RefreshExpireCoroutine();
}

void ProfileUIController::SetTab(TabType tabType) {
    // Views are switched and scrolled to the top only when the tab really changes. The refresh
    // below runs either way, which SetOnUI relies on when the same tab is chosen again.
    if (std::exchange(currentTab, tabType) != tabType) {
        for (const Tab& tab : tabs) {
            tab.view->SetActive(tab.type == currentTab);
            tab.activeObject->SetActive(tab.type == currentTab);
            tab.view->ResetScroll();
        }
    }
    RefreshUI();
}

void ProfileUIController::RefreshUI() {
    // The season's end and a slot's countdown can call this while the screen is closed.
    if (!IsOpen()) return;
    // A message meant to stay visible therefore has to be played after the refresh.
    bubbleText->StopBubbleText();
    RefreshNickname();
    userProfile->RefreshProfile();
    RefreshNoti();
    for (const Tab& tab : tabs) {
        if (tab.type == currentTab) tab.view->RefreshUI();
    }
    RefreshLevelGauge();
}

void ProfileUIController::RefreshNickname() {
    colorNameController->SetColorName(ProfileDataArchive::Instance()->profileData.equipped_name_effect_idx,
                                      PlayerDataArchive::Instance()->NickName);
}

void ProfileUIController::RefreshNoti() {
    for (const Tab& tab : tabs)
        tab.redDot->SetActive(ProfileDataArchive::Instance()->profileData.HasNewCosmetic(tab.kind));
}

void ProfileUIController::RefreshLevelGauge() {
    constexpr float kShortestGauge = 19;
    // Keeps a visible stub of 19 at no progress and reaches kGaugeLength at full; halfway gives
    // the mean of the two.
    levelGaugeFill->SetWidth(kShortestGauge + (kGaugeLength - kShortestGauge) * LevelProgress());
}

bool ProfileUIController::ChangeCosmetic(Enums::ItemIndex itemIndex, int index) {
    const auto profile = ProfileDataArchive::Instance();
    // Wearing the same cosmetic again causes neither a redraw nor a save.
    if (profile->GetEquippedCosmeticIndex(itemIndex) == index) return false;
    profile->profileData.ChangeCosmetic(itemIndex, index);
    needToSave = true;
    RefreshUI();
    return true;
}

void ProfileUIController::PlayBubbleText(Ref<Node> target, float offsetY, const std::string& text) {
    bubbleText->PlayBubbleText(target, offsetY, text);
}

}  // namespace bf
