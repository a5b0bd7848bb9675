#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class Button;

/// A screen of an embedded outside service, where a phone would show a system sheet. It is made when needed, lies above
/// every panel of the game without counting as one, survives a change of scene, and is gone once answered.
class StandInSheet : public PanelController {
public:
    /// Above every panel of the game.
    static constexpr int kSortingOrder = 10000;

    StandInSheet();

    /// A tap on the button closes the sheet and gives this answer.
    void AnswerOn(Ref<Button> button, Action answer);
    /// The answer of the back key. Without one, the key does nothing.
    Action backAnswer;

    void BackButtonEvent() override;

protected:
    void OnCreate() override;
    virtual void Answer(const Action& answer);
};

class ConsentSheet : public StandInSheet {};
class AccountPickerSheet : public StandInSheet {};
class AccountSecretSheet : public StandInSheet {};
class StoreSheet : public StandInSheet {};
class StoreErrorSheet : public StandInSheet {};
class MissingPageSheet : public StandInSheet {};

}  // namespace bf
