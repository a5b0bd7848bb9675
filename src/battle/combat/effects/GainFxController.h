#pragma once

#include "engine/scene/Node.h"
#include "support/record/Enum.h"

namespace bf {

class Label;

/// The small label that floats up from the battle's experience bar. It plays whenever it is shown.
class GainFxController : public Component {
public:
    BF_NESTED_ENUM(FxType, Meat = 0, Exp = 1);

    /// A hidden label on a new child of a canvas node.
    static GainFxController& Build(Node& parent);

    /// Called when the label has faded.
    Action OnRelease;

    void SetUI(int count, FxType fxType);
    /// Fades out at once, for a newer label that rises in the same place.
    void GiveWay();

protected:
    void OnEnable() override;

private:
    Ref<Label> countText;
};

}  // namespace bf
