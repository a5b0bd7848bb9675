#pragma once

#include "engine/scene/Node.h"

namespace bf {

/// A notice badge: the red dot or, for a reward behind an advertisement, the exclamation mark. Its owner hides it by
/// hiding its node.
class NotiObject : public Component {
public:
    /// On the top right corner of the parent, hidden.
    static NotiObject& Build(Node& parent);

    Ref<Node> redDotObject;
    Ref<Node> exclamationMarkObject;

    void SetNoti(bool isAds) {
        isInitialized = true;
        redDotObject->SetActive(!isAds);
        exclamationMarkObject->SetActive(isAds);
    }

protected:
    void OnStart() override {
        if (!isInitialized) SetNoti(false);
    }

private:
    bool isInitialized = false;
};

}  // namespace bf
