#pragma once

#include "core/Singleton.h"

namespace bf {

class Canvas;
class CanvasGroup;

/// A host that the first scene places and that lives as long as the process, so that routines started on it outlast
/// scene loads.
class UIManager : public MySingletonOnSceneDontDestroy<UIManager> {
public:
    /// Taken from the host's own node when not set.
    Ref<Canvas> canvas;
    Ref<CanvasGroup> canvasGroup;

    void InitializeUI();

protected:
    void OnCreate() override;
    void OnStart() override { InitializeUI(); }
};

}  // namespace bf
