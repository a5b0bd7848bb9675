#pragma once

#include "core/panel/PanelController.h"

namespace bf {

/// Blocks the screen while the game waits. Every opening is one hold and every `CloseUI` releases one; the popup stays
/// until the last is released.
class LoadingPopup : public SinglePanel<LoadingPopup> {
public:
    static LoadingPopup& Build(Node& parent);

    int OpenCount() const { return openCount; }

    static constexpr char kTextKey[] = "loading_pu_text";

    /// Leaves the back key to the panels below.
    void SetOnUI() override;
    /// Swallows the back key.
    void SetOnUI_CustomSortingOrder() override;
    void CloseUI() override;

protected:
    void OnStart() override;

private:
    Routine AnimateText();

    Ref<Label> loadingText;

    int openCount = 0;
};

}  // namespace bf
