/*
 * Starts and stops the scripted tutorials, keeping at most one marked as playing. A controller
 * that ends its own tutorial calls Abort and then SetIsTutorialPlaying(false), since only the
 * latter tells the lobby that the tutorial is done.
 */
#include "ui/lobby/tutorial/TutorialManager.h"

#include "ui/lobby/guide/GuideManager.h"
#include "ui/lobby/router/MainUIController.h"
#include "ui/lobby/tutorial/TutorialController.h"
#include "ui/lobby/tutorial/TutorialUIController.h"

namespace bf {

TutorialManager& TutorialManager::Build(Node& parent) {
    TutorialUIController::Build(parent);
    return parent.AddChild("TutorialManager").Add<TutorialManager>();
}

void TutorialManager::PlayTutorial(TutorialType tutorial, Enums::Dungeon /*dungeonType*/) {
    // A running guide is cancelled even when the tutorial request is then dropped.
    GuideManager::Instance()->CancelGuide();
    const Ref<TutorialController> controller = tutorialDict.ValueOr(tutorial);
    if (isTutorialPlay || !controller) return;

    // Must come before the fields are set, because it clears two of them. StartTutorial comes
    // last, so a script that aborts at once is not marked as playing again afterwards.
    CancelTutorial();
    currentTutorial = tutorial;
    currentController = controller;
    isTutorialPlay = true;
    controller->StartTutorial();
}

void TutorialManager::CancelTutorial() {
    for (const auto& controller : GetNode().GetAllInChildren<TutorialController>()) controller->CancelTutorial();
    currentController = {};
    isTutorialPlay = false;
}

void TutorialManager::Abort() {
    CancelTutorial();
    TutorialUIController::Instance()->CloseUI();
}

void TutorialManager::SetIsTutorialPlaying(bool isPlaying) {
    isTutorialPlay = isPlaying;
    if (!isPlaying) MainUIController::Instance()->PopupAndTutorialIsDone = true;
}

}  // namespace bf
