/*
 * Measures a text for the layout and draws it from lines that are typeset on demand. The setters
 * end in `Changed`, which drops the typeset lines and invalidates the layout item that `OnAttach`
 * sets, so the label must be attached before its text or format changes. `Draw` and `LinkAt` share
 * the lines that `Lines` keeps.
 */
#include "engine/ui/Label.h"

#include "engine/ui/Canvas.h"

namespace bf {
namespace {

/// Spare width, so that rounding never wraps or shrinks a text in the box that was measured for it.
constexpr float kSlack = 1;

// Takes the format by value, so `SetFormat` can still compare the result with the old one and skip
// `Changed` when they are equal.
template <class T>
TextFormat With(TextFormat format, T TextFormat::*field, T value) {
    format.*field = value;
    return format;
}

}  // namespace

void Label::OnAttach() {
    item = GetNode().GetOrAdd<LayoutItem>();
    item->SetContent(*this, *this);
}

void Label::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    Changed();
}

void Label::SetFormat(const TextFormat& value) {
    if (value == format) return;
    format = value;
    Changed();
}

void Label::SetAlign(TextAlign align) { SetFormat(With(format, &TextFormat::align, align)); }
void Label::SetWrap(bool wrap) { SetFormat(With(format, &TextFormat::wrap, wrap)); }
void Label::SetRich(bool rich) { SetFormat(With(format, &TextFormat::rich, rich)); }

void Label::Changed() {
    typeset.reset();
    item->Invalidate();
    OnGeometryChanged();
}

float Label::Margin() const { return outline * format.size; }

float Label::PreferredWidth() const {
    // With size 40 and outline 0.1 the margin is 4, so a text 100 wide asks for 109; `Lines` takes
    // off 8 and leaves it 101.
    return text.empty() ? 0 : TextLayout::Measure(text, format).x + 2 * Margin() + kSlack;
}

float Label::PreferredHeight() const {
    RebuildLayout(GetNode());
    return HeightAt(GetNode().Size().x);
}

float Label::HeightAt(float width) const {
    // An empty label keeps the height of one line, so that nothing jumps when it is filled.
    const float room = width > 0 ? width - 2 * Margin() : TextLayout::kUnbounded;
    return TextLayout::Measure(text.empty() ? "0" : text, format, room).y;
}

Extent Label::MeasureWidth() const { return {0, PreferredWidth()}; }

// With a `minSize` the text may be squeezed to one font size: size 30 and height 90 give {30, 90},
// without it {90, 90}.
Extent Label::MeasureHeight(float width) const {
    const float height = HeightAt(width);
    const float least = format.minSize > 0 ? std::min(height, format.size) : height;
    return {least, height};
}

const TextLayout& Label::Lines() const {
    Rect box = GetNode().LocalRect();
    box.min.x += Margin();
    box.max.x -= Margin();
    // The box, region and fonts can change without a call to `Changed`, so they are compared on
    // each use.
    if (!typeset || typeset->box != box || typeset->region != Fonts::Region || typeset->fonts != Fonts::Generation()) {
        typeset = Typeset{TextLayout(text, format, box), box, Fonts::Region, Fonts::Generation()};
    }
    return typeset->lines;
}

std::optional<std::string> Label::LinkAt(Vec2 point) const {
    return Lines().LinkAt(GetNode().ToLocal(Canvas::ScreenToWorld(point)));
}

void Label::Draw(Painter& painter, const Affine& transform, const Paint& paint) {
    const Rect rect = GetNode().LocalRect();
    // One font size more on each side, for what is drawn outside the rectangle: 200 by 40 at size
    // 30 is tested as 260 by 100.
    const Rect reach = Rect::Around(rect.Center(), rect.Size() + Vec2{2, 2} * format.size);
    if (text.empty() || !painter.IsVisible(reach, transform)) return;
    Lines().Draw(painter, transform,
                 {.color = paint.color,
                  .outline = outline,
                  .shadow = shadow,
                  .outlineColor = outlineColor,
                  .grey = paint.grey,
                  .visibleCharacters = visibleCharacters});
}

}  // namespace bf
