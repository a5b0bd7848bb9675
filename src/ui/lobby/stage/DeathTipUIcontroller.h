#pragma once

#include "core/Stage.h"
#include "core/panel/PanelController.h"
#include "support/time/DateTime.h"

namespace bf {

class DeathTipBanner;

/// After a lost stage, at most once in six minutes: three ways to grow stronger, each leading to the screen where that
/// can be done just now, with offers and a retry.
class DeathTipUIcontroller : public SinglePanel<DeathTipUIcontroller> {
public:
    /// Takes the game back to the lobby; with `isSkippedMain`, without showing it.
    using MainCallback = std::function<void(bool isSkippedMain)>;

    static DeathTipUIcontroller& Build(Node& parent);

    using PanelController::CloseUI;
    using PanelController::SetOnUI;
    /// False when it is not the time for tips, and the caller returns to the lobby itself.
    bool SetOnUI(MainCallback onMain);
    void CloseUI(bool isSkippedMain);
    void RefreshBanner();

protected:
    void OnCreate() override;

private:
    static constexpr Stage DeathTipStage{Enums::StageDifficulty::Normal, 1, 3};

    void FollowTip(void (*goToScreen)());
    void Retry();
    void PreviewSamurai();
    /// Whether six minutes have passed since the last tips: by the clock, or by the real time that passed where the
    /// clock was turned back since and has not yet come to them again.
    bool HasGapPassed() const;

    Ref<DeathTipBanner> deathTipBanner;
    Ref<Button> unitTipButton, traitTipButton, heroTipButton;
    Ref<Button> retryButton, previewButton, exitButton;

    DateTime LastTipShowTime;       ///< On the UTC clock.
    double lastTipRealSeconds = 0;  ///< The engine's real time then.
    MainCallback OnMain;
};

}  // namespace bf
