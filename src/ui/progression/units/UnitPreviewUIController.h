#pragma once

#include "core/panel/PanelController.h"

namespace bf {

/// A unit's demonstration in a popup. Its opener starts the demonstration, and the preview stage then drives it as it
/// does a preview tab.
class UnitPreviewUIController : public SinglePanel<UnitPreviewUIController> {
public:
    static UnitPreviewUIController& Build(Node& parent);

    Ref<Image> rawImage;
    Action OnPreviewClose;

    void SetOnUI() override;
    void CloseUI() override;
    void PreviewStart();
    /// Fades on game time.
    void PreviewEnd(Action OnEnd);
    void OffTween();

protected:
    void OnCreate() override;

private:
    Ref<Button> closeButton;
};

}  // namespace bf
