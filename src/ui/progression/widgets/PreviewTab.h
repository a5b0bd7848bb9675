#pragma once

#include "engine/scene/Node.h"

namespace bf {

class Image;
class LocalizedTMP;

/// A framed picture of the preview stage, with a line about what is being shown. The stage drives it: each pass of a
/// demonstration starts with `PreviewStart` and fades out with `PreviewEnd`.
class PreviewTab : public Component {
public:
    /// In canvas units.
    static constexpr Vec2 kPictureSize{984, 640};
    static constexpr float kFadeSeconds = 2;

    template <class Tab>
    static Tab& Build(Node& parent) {
        auto& tab = AddWell(parent).Add<Tab>();
        tab.BuildFace();
        return tab;
    }
    /// Only the frame; gives the picture inside it. A frame that is flatter than the stage's picture crops it.
    static Image& BuildPicture(Node& parent, Vec2 size);

    /// The stage gives it its camera's texture.
    Ref<Image> rawImage;
    /// Set by the stage: stops the demonstration.
    Action OnPreviewClose;

    void PreviewStart();
    /// Fades on real time.
    void PreviewEnd(Action OnEnd);
    void OffTween();
    /// For leaving the tab: stops the demonstration and the fade.
    void OffPreview();

protected:
    Ref<LocalizedTMP> captionText;

private:
    static Node& AddWell(Node& parent);
    void BuildFace();
};

}  // namespace bf
