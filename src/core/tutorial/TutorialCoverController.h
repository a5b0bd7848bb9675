#pragma once

#include "engine/scene/Node.h"

namespace bf {

class Image;

/// A light tutorial cover: four dark bars, which stop taps, around a clear frame on one control.
class TutorialCoverController : public Component {
public:
    /// Fills its parent, hidden.
    static TutorialCoverController& Build(Node& parent);

    /// Between the target and the bars.
    float padding = 50;
    Ref<Image> focusImage;

    void SetTarget(Ref<Node> target);
    /// Moves the frame to a point of the world; a target that is set takes it back.
    void SetTargetPos(Vec2 position);
    void RefreshCoverImage();
    void SetOnOffCover(bool isOn) { SetActive(isOn); }
    /// Goes on stopping taps unseen, for so many game seconds.
    void SetCoverInvisible(float duration);

protected:
    void OnResized() override;

private:
    void SetVisible(bool visible);

    Ref<Image> leftImage, rightImage, topImage, bottomImage;
    Ref<Node> handObj;

    Ref<Node> targetRectTransform;
};

}  // namespace bf
