/*
 * Runs the star pass screen of one difficulty and the lobby button that leads to it. Opening hides
 * the top bar, prepares the list and then refreshes; closing sets the bar to its main state and
 * refreshes the main menu. The static helpers turn a difficulty into its product, title key and
 * sprite, so that the screen, its sales popup and the lobby button judge ownership by the same
 * product.
 */
#include "ui/events/star_pass/AchievementUIController.h"

#include "core/panel/Controls.h"
#include "data/player/PlayerDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/stage/AchievementDataArchive.h"
#include "engine/scene/Scene.h"
#include "ui/events/star_pass/AchievementScrollViewController.h"
#include "ui/events/star_pass/PremiumPackageUiController.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"

namespace bf {

using Enums::StageDifficulty;

// Gives an empty Ref when no screen has that difficulty. Callers here use the result at once, so
// the screen must be built before its lobby button can be tapped.
Ref<AchievementUIController> AchievementUIController::Of(StageDifficulty difficulty) {
    for (const auto& screen : scene::Root().GetAllInChildren<AchievementUIController>()) {
        if (screen->Difficulty == difficulty) return screen;
    }
    return {};
}

Enums::ProductType AchievementUIController::ProductOf(StageDifficulty difficulty) {
    return difficulty == StageDifficulty::Hard ? Enums::ProductType::PremiumAchievement_Hard
                                               : Enums::ProductType::PremiumAchievement;
}

std::string AchievementUIController::TitleKeyOf(StageDifficulty difficulty) {
    return difficulty == StageDifficulty::Hard ? "star_pass_title_hard" : "star_pass_title";
}

bool AchievementUIController::IsPremiumOwned(StageDifficulty difficulty) {
    return PurchaseDataArchive::Instance()->IsPurchased(ProductOf(difficulty));
}

Sprite AchievementUIController::StarOf(StageDifficulty difficulty) {
    return difficulty == StageDifficulty::Hard ? "passes/star_hard" : "passes/star";
}

void AchievementUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &AchievementUIController::CloseUI);
    // Reads the popup at the tap, not now: Build assigns it only after the buttons.
    OnTap(buyButton, this, [this] { currentPremiumPackageUI->SetOnUI(); });
}

void AchievementUIController::SetOnUI() {
    TopUIController::Instance()->SetTopUI(TopUIController::TopState::AllOff);
    PanelController::SetOnUI();
    // Has to precede RefreshUI, which scrolls and redraws the rows made here.
    achievementScrollViewController->Initialize(Difficulty);
    RefreshUI();
}

void AchievementUIController::CloseUI() {
    // Not the bar's previous state: a visit to the premium popup has overwritten that.
    TopUIController::Instance()->SetTopUI(TopUIController::TopState::Main);
    PanelController::CloseUI();
    MainMenuUIController::Instance()->RefreshUI();
}

void AchievementUIController::RefreshUI() {
    achievementScrollViewController->FocusMaximumAchievement();
    // Build points the banner at the buy button itself, so owning the track also removes the way
    // to buy it.
    premiumBanner->SetActive(!IsPremiumOwned(Difficulty));
    premiumLockIcon->SetActive(!IsPremiumOwned(Difficulty));
}

Ref<Button> AchievementUIController::GetFreeButton() const {
    return achievementScrollViewController->FirstAchievementButton();
}

void AchievementUI::OnCreate() { OnTap(achieveButton, this, &AchievementUI::SetOnAchievementUI); }

void AchievementUI::RefreshAchievement() {
    // All three must hold: a premium owner who has received everything, for example, no longer
    // sees the button.
    SetActive(!PlayerDataArchive::Instance()->Is_1_13_NewOnBoardingUser() &&
              AchievementUIController::IsPremiumOwned(difficulty) &&
              !AchievementDataArchive::Instance()->IsAllReceived(difficulty));
}

void AchievementUI::SetOnAchievementUI() { AchievementUIController::Of(difficulty)->SetOnUI(); }

}  // namespace bf
