/*
 * Completes the host on creation, taking from its own node whichever canvas references were left
 * unset.
 */
#include "ui/effects/UIManager.h"

#include "engine/ui/Canvas.h"
#include "support/log/Log.h"

namespace bf {

void UIManager::OnCreate() {
    MySingletonOnSceneDontDestroy::OnCreate();
    if (!canvas) canvas = GetNode().Get<Canvas>();
    if (!canvasGroup) canvasGroup = GetNode().Get<CanvasGroup>();
}

void UIManager::InitializeUI() { log::Info("UI Manager initialized"); }

}  // namespace bf
