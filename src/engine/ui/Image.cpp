#include "engine/ui/Image.h"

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
    painter.PushOuterClip(bled, transform);
    if (texture || !sprite || sprite.IsSliced() || sprite.IsTiled()) {
        DrawPicture(painter, bled, transform, basePaint);
    } else {
        // A picture goes on as its own mirror image, so that a horizon or a gradient meets itself at the edge.
        const auto mirrors = [](float from, float to, float bledFrom, float bledTo) {
            std::vector<std::pair<float, float>> flips{{1, 0}};  // scale and offset along the axis
            if (bledFrom < from) flips.push_back({-1, 2 * from});
            if (bledTo > to) flips.push_back({-1, 2 * to});
            return flips;
        };
        for (const auto& [scaleX, offsetX] : mirrors(rect.min.x, rect.max.x, bled.min.x, bled.max.x)) {
            for (const auto& [scaleY, offsetY] : mirrors(rect.min.y, rect.max.y, bled.min.y, bled.max.y)) {
                const Affine mirror = Affine::From({offsetX, offsetY}, 0, {scaleX, scaleY});
                DrawPicture(painter, rect, transform * mirror, basePaint);
            }
        }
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

Rect Image::BledRect(const Rect& rect, const Affine& transform) const {
    if (rect.IsEmpty()) return rect;
    constexpr float kReach = 0.5f;  // screen points short of the edge that still count as reaching it
    const Rect shown = transform.Bounds(rect), screen{{}, Screen::Size()}, window = Screen::Window();
    Rect bled = shown;
    if (shown.min.x <= screen.min.x + kReach) bled.min.x = std::min(shown.min.x, window.min.x);
    if (shown.min.y <= screen.min.y + kReach) bled.min.y = std::min(shown.min.y, window.min.y);
    if (shown.max.x >= screen.max.x - kReach) bled.max.x = std::max(shown.max.x, window.max.x);
    if (shown.max.y >= screen.max.y - kReach) bled.max.y = std::max(shown.max.y, window.max.y);
    return transform.Inverse().Bounds(bled);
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
