#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class MainBattleUIController;

/// The router of the game scene: it shows the lobby's tab menu or the battle HUD, as the game state asks. Back in the
/// lobby it opens the automatic popups one after another, and during a battle it owns the back key.
class MainUIController : public WithInstance<MainUIController> {
public:
    /// One automatic popup. It is done when its panel is not open.
    struct PopupData {
        Enums::AutoPopup popupType{};
        Ref<PanelController> UI = {};
        Action OpenAction = {};
    };

    static MainUIController& Build(Node& parent);

    /// False while the automatic popups run, which holds back other popups and guides.
    bool PopupAndTutorialIsDone = false;
    Ref<MainBattleUIController> MainBattleUI;
    /// Shown in the lobby only. The screens of the five tabs are built into it, at `SortingOrder::kTabScreen`.
    Ref<Node> TabMenuUI;

    /// Routes the screens for the game manager's current state.
    void SetGameState();
    /// Takes the next step of a new player's introduction, or else announces a level-up. Always false.
    bool PlayGuideOnMain();
    /// Asks whether to give up the running battle, with the popup of its game mode.
    static void OpenExitConfirmation();

    void ResetFloatingPopupList() { floatingPopupList.clear(); }
    void SetPreviousGameResult(bool isVictory) { isVictory_previousGame = isVictory; }
    /// Reward effects announce themselves here; taps stay allowed during them.
    void SetIsInputEnabled(bool /*isEnabled*/) {}

private:
    void OnCreate() override;

    void EnterLobby();
    void OnBackKey() const;

    Routine FloatingUI();
    void SetPopupList(Enums::AutoPopupPlace place);

    /// Until the popups have run once, a visit of the lobby counts as the launch.
    bool GameEnter = true;
    bool isVictory_previousGame = false;
    std::vector<PopupData> floatingPopupList;
    RoutineHandle FloatingUICoroutine;
};

}  // namespace bf
