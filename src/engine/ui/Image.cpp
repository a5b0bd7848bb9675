#include "engine/ui/Image.h"

#include "engine/render/MirrorImages.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

namespace bf {

void Image::SetNativeSize() {
    if (sprite) GetNode().SetSize(sprite.Size());
}

void Image::Draw(Painter& painter, const Affine& transform, const Paint& basePaint) {
    const Rect rect = PictureRect();
    if (!bleed || rect.IsEmpty()) return DrawPicture(painter, rect, transform, basePaint);
    const Rect bled = BledRect(rect, transform);
    painter.PushOuterClip(bled, transform, {{}, Screen::Size()});
    if (texture || !sprite || sprite.IsSliced() || sprite.IsTiled()) {
        DrawPicture(painter, bled, transform, basePaint);
    } else {
        // A picture goes on as its own mirror image, so that a horizon or a gradient meets itself at the edge.
        for (const Affine& mirror : MirrorImages(rect, bled)) DrawPicture(painter, rect, transform * mirror, basePaint);
    }
    painter.PopClip();
}

void Image::DrawPicture(Painter& painter, const Rect& rect, const Affine& transform, const Paint& basePaint) {
    if (rect.IsEmpty() || !painter.IsVisible(rect, transform)) return;
    Paint paint = basePaint;
    paint.gradient = gradient;

    if (texture) {
        painter.DrawTexture(*texture, rect, transform, paint);
    } else if (fillAmount < 1 && fillFrom == FillFrom::Left && sprite && sprite.IsSliced()) {
        // A sliced bar is shortened rather than cut, and so keeps its round end.
        const Rect bar{rect.min, {Lerp(rect.min.x, rect.max.x, Clamp01(fillAmount)), rect.max.y}};
        painter.DrawSliced(sprite, bar, transform, paint, BorderScale(rect));
    } else if (fillAmount < 1) {
        painter.DrawFilled(sprite, rect, fillFrom, Clamp01(fillAmount), transform, paint);
    } else if (sprite && sprite.IsTiled()) {
        painter.DrawTiled(sprite, rect, sprite.Size() * detailScale, ScrollOffset(), transform, paint);
    } else {
        painter.DrawSliced(sprite, rect, transform, paint, BorderScale(rect));
    }
}

Rect Image::PictureRect() const {
    const Rect rect = GetNode().LocalRect();
    if (!keepAspect) return rect;
    const Vec2 native = texture ? texture->Size() : sprite.Size();
    if (native.x <= 0 || native.y <= 0) return {};
    return Rect::Around(rect.Center(), native * std::min(rect.Width() / native.x, rect.Height() / native.y));
}

Rect Image::BledArea(const Rect& shown) const {
    constexpr float kReach = 0.5f;  // screen points short of the edge that still count as reaching it
    const Rect screen{{}, Screen::Size()};
    // What lies wholly beyond the screen, such as a line of a list scrolled past its top, shows in the margin at its
    // own place, as the world goes on there: carried to the window's edge, it would stand there as a band of its own.
    if (!shown.Overlaps(screen)) return shown;
    const Rect bled = CarryToEdges(shown, screen, Screen::Window(), {kReach, kReach});
    // A strip along the screen's top or bottom goes on beside the screen, and the margins above and below show what
    // lies behind it: its mirror image there would be a second strip.
    return bleedAboveAndBelow ? bled : Rect{{bled.min.x, shown.min.y}, {bled.max.x, shown.max.y}};
}

Rect Image::BledRect(const Rect& rect, const Affine& transform) const {
    if (rect.IsEmpty()) return rect;
    const Rect shown = transform.Bounds(rect), bled = BledArea(shown);
    return bled == shown ? rect : transform.Inverse().Bounds(bled);
}

float Image::BorderScale(const Rect& rect) const {
    if (!sprite || !sprite.IsSliced()) return 1;
    // A bar that is sliced only along its length keeps its ends round at any thickness.
    const SpriteBorders borders = sprite.Borders();
    if (borders.top + borders.bottom == 0) return rect.Height() / sprite.Size().y;
    if (borders.left + borders.right == 0) return rect.Width() / sprite.Size().x;
    return detailScale;
}

Vec2 Image::ScrollOffset() const {
    auto along = [](float speed) { return static_cast<float>(std::fmod(speed * Time::RealElapsed(), 1)); };
    return {along(scrollSpeed.x), along(scrollSpeed.y)};
}

}  // namespace bf
