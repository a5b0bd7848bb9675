#pragma once

#include "core/panel/PanelController.h"

namespace bf {

/// Shows by how many percent the enemies of one stage are stronger than their plain selves.
class ChapterInfoUIController : public SinglePanel<ChapterInfoUIController> {
public:
    static ChapterInfoUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(Enums::StageDifficulty difficulty, int chapter, int stage);

protected:
    void OnCreate() override;

private:
    Ref<LocalizedTMP> chapterText, atkText, hpText;
    Ref<Button> closeButton;
};

}  // namespace bf
