/*
 * Builds the framed preview picture and fades it between passes of a demonstration. PreviewStart
 * and PreviewEnd take turns on the same picture, and OffTween can cut a fade short at any moment.
 */
#include "ui/progression/widgets/PreviewTab.h"

#include "engine/ui/UiTweens.h"
#include "ui/kit/Kit.h"

namespace bf {

using namespace kit;

Node& PreviewTab::AddWell(Node& parent) {
    return Box(parent).Column(14).Name("demonstration").Grow().OnInset().Pad(16);
}

Image& PreviewTab::BuildPicture(Node& parent, Vec2 size) {
    auto frame = Box(parent).Group("frame").Size(size);
    frame.Image().Fill(6).Tint(kInk);
    // Scaled by width alone, so the proportions hold: a frame 492 wide gets a picture of 492 by
    // 320, and the clip cuts what a lower frame cannot hold.
    auto picture = frame.Group().Fill(6).Clip().Image().Name("picture").Size(kPictureSize * (size.x / kPictureSize.x));
    frame.Image("progression/picture_frame");
    return picture.As<Image>();
}

void PreviewTab::BuildFace() {
    Box well(*this);
    rawImage = BuildPicture(well, kPictureSize);
    captionText = well.Text({}, kBody).Name("caption").FontSize(38);
}

void PreviewTab::PreviewStart() {
    // A fade still running would go on lowering the alpha that the next line restores.
    OffTween();
    rawImage->color = kWhite;
}

void PreviewTab::PreviewEnd(Action OnEnd) {
    // The fade runs on the picture, so it is also registered under this tab; that is how OffTween,
    // which kills by tab, reaches it.
    tween::Fade(rawImage, 0, kFadeSeconds).RealTime().AlsoOwnedBy(this).OnComplete(std::move(OnEnd));
}

void PreviewTab::OffTween() { tween::Kill(this); }

void PreviewTab::OffPreview() {
    // Calls a copy, so the callback may clear or replace OnPreviewClose while it runs. An unset
    // action is skipped.
    if (const Action stop = OnPreviewClose) stop();
    OffTween();
}

}  // namespace bf
