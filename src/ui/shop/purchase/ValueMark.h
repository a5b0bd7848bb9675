#pragma once

#include "engine/scene/Node.h"

namespace bf {

class LocalizedTMP;

/// The starburst that tells how much more than its price an offer is worth.
class ValueMark : public Component {
public:
    /// The smallest burst whose word is still large enough to read on a small phone.
    static constexpr float kLeastSize = 160;

    /// Over the parent's top left corner, hidden.
    static ValueMark& Build(Node& parent, float size = 170);

    /// Hidden for less than 1 percent.
    void Show(int percent);

private:
    Ref<LocalizedTMP> valueText;
};

}  // namespace bf
