#pragma once

#include "core/Enums.h"
#include "engine/scene/Node.h"

namespace bf {

class Button;
class Label;
class LocalizedTMP;

/// The lobby's way into the season pass. It says that a reward waits, or that all are taken, or else how far the pass
/// has come.
class SeasonPassIcon : public Component {
public:
    static SeasonPassIcon& Build(Node& parent);

    /// Also shows or hides the icon.
    void RefreshUI();

private:
    static constexpr float kGaugeLength = 330;

    void OnCreate() override;
    void ShowProgress(Enums::SeasonPassType pass);

    Ref<Button> button;
    Ref<Node> progressObject, claimObject, completeObject;
    Ref<LocalizedTMP> titleTMP, gaugeText;
    Ref<Node> gaugeRect;
    Ref<Label> currentStepText;
};

}  // namespace bf
