#pragma once

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutItem.h"
#include "support/event/Event.h"

namespace bf {

/// A text in its node's rectangle. Where the node was given no width or height, the text supplies it.
class Label : public Graphic, private LayoutContent {
public:
    explicit Label(std::string text = {}, TextFormat format = {}) : text(std::move(text)), format(format) {}

    /// Fractions of the font size, as in `TextLook`.
    float outline = 0;
    float shadow = 0;
    Color outlineColor = TextLook{}.outlineColor;
    /// In UTF-16 units, markup not counted; negative shows all.
    int visibleCharacters = -1;
    /// The text or its format changed.
    Event<> OnGeometryChanged;

    const std::string& Text() const { return text; }
    void SetText(std::string value);
    const TextFormat& Format() const { return format; }
    void SetFormat(const TextFormat& value);
    void SetAlign(TextAlign align);
    void SetWrap(bool wrap);
    void SetRich(bool rich);

    /// On one line, at the full font size.
    float PreferredWidth() const;
    /// At the node's width.
    float PreferredHeight() const;
    /// The glyphs as they stand in the node's space.
    const TextLayout& Lines() const;
    /// The id of the link under a screen point.
    std::optional<std::string> LinkAt(Vec2 point) const;

    void Draw(Painter& painter, const Affine& transform, const Paint& paint) override;

private:
    struct Typeset {
        TextLayout lines;
        Rect box;
        FontRegion region;
        int fonts;  // the fonts' generation
    };

    void OnAttach() override;
    Extent MeasureWidth() const override;
    Extent MeasureHeight(float width) const override;
    float HeightAt(float width) const;
    float Margin() const;
    void Changed();

    std::string text;
    TextFormat format;
    Ref<LayoutItem> item;
    mutable std::optional<Typeset> typeset;
};

}  // namespace bf
