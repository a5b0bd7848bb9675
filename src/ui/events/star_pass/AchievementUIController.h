#pragma once

#include "core/panel/PanelController.h"
#include "engine/render/Sprite.h"

namespace bf {

class AchievementScrollViewController;
class PremiumPackageUiController;

/// The star pass of one difficulty. The chapter pass has taken its place, so the lobby leads here only those earlier
/// players who own its premium track and still have something to claim.
class AchievementUIController : public PanelController {
public:
    /// Also builds the popup that sells its premium track.
    static AchievementUIController& Build(Node& parent, Enums::StageDifficulty difficulty);
    static Ref<AchievementUIController> Of(Enums::StageDifficulty difficulty);

    static Enums::ProductType ProductOf(Enums::StageDifficulty difficulty);
    /// The pass's name, on its screen and on the sheet that sells its premium track.
    static std::string TitleKeyOf(Enums::StageDifficulty difficulty);
    static bool IsPremiumOwned(Enums::StageDifficulty difficulty);
    static Sprite StarOf(Enums::StageDifficulty difficulty);

    Ref<PremiumPackageUiController> currentPremiumPackageUI;

    void SetOnUI() override;
    void CloseUI() override;
    void RefreshUI();
    Ref<Button> GetFreeButton() const;

protected:
    void OnCreate() override;

private:
    Enums::StageDifficulty Difficulty = Enums::StageDifficulty::Normal;
    Ref<AchievementScrollViewController> achievementScrollViewController;
    Ref<Node> premiumBanner, premiumLockIcon;
    Ref<Button> buyButton, closeButton;
};

/// The lobby's button of one star pass.
class AchievementUI : public Component {
public:
    static AchievementUI& Build(Node& parent, Enums::StageDifficulty difficulty);

    /// Shows or hides the button.
    void RefreshAchievement();
    void SetOnAchievementUI();

private:
    void OnCreate() override;

    Enums::StageDifficulty difficulty = Enums::StageDifficulty::Normal;
    Ref<Button> achieveButton;
};

}  // namespace bf
