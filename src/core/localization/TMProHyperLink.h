#pragma once

#include "engine/ui/Label.h"
#include "engine/ui/PointerHandler.h"

namespace bf {

/// Makes the links of the label on its node tappable. Which link was tapped is not told.
class TMProHyperLink : public PointerHandler {
public:
    void SetClickAction(Action action) { OnClick.Add(this, std::move(action)); }

    void OnPointerClick(const PointerEvent& event) override {
        if (GetNode().Get<Label>()->LinkAt(event.position)) OnClick();
    }

private:
    Event<> OnClick;
};

}  // namespace bf
