#include "ui/kit/Kit.h"

namespace bf::kit {
namespace {

constexpr float kPillHeight = 64;
/// Between a gauge's outer edge and its fill.
constexpr float kGaugeRim = 6;
constexpr Vec2 kTailSize{64, 44};
/// How far the tail's picture reaches up into the bubble, to hide the outline there.
constexpr float kTailOverlap = 14;

Widget Capsule(const Parent& parent, Sprite icon) {
    Widget pill(parent.Group().Size(260, kPillHeight).On("kit/pill"));
    pill.icon = pill.Icon(icon, kPillHeight + 8).At(kLeft, {-8, 0});
    return pill;
}

Insets CapsuleText(bool hasIcon) { return {hasIcon ? kPillHeight + 4 : 22, 0, 22, 2}; }

/// How far a caption reaches below its box, and past its sides where it may.
constexpr float kCaptionOverhang = 20;

Box CaptionOn(Ref<Node> node, const std::string& key, float sideOverhang) {
    // A tap on the caption's words, where they hang over the edge, is a tap on the button that they name.
    if (const auto button = node->Get<bf::Button>()) button->hitMargin = std::max(button->hitMargin, kCaptionOverhang);
    return Box(node)
        .Text(key, kSmall)
        .FontSize(36)
        .Dock(kBottom, 0, {-sideOverhang, 0, -sideOverhang, -kCaptionOverhang});
}

}  // namespace

Widget Parent::Ribbon(const std::string& key, Hue hue) const {
    Widget ribbon(Image(RibbonSprite(hue)).Size(780, 150));
    ribbon.label = ribbon.Text(key, kTitle).Fill({90, 8, 90, 40});
    return ribbon;
}

Widget Parent::Header(const std::string& key) const {
    Widget header(Row(24).Height(76));
    auto rule = [&] { header.Image("kit/capsule").Size(24, 8).Grow().Tint(kMuted.WithAlpha(0.4f)); };
    rule();
    header.label = header.Text(key, kHeading);
    rule();
    return header;
}

Widget Parent::Badge(const std::string& key, Hue hue) const {
    // The row lets the badge keep to its text's width in a column too.
    Widget badge(Row().Height(56));
    badge.label = badge.Row().On(BadgeSprite(hue), {18, 2, 18, 10}).Text(key, kSmall);
    return badge;
}

Widget Parent::Pill(Sprite icon, std::string value) const {
    Widget pill = Capsule(*this, icon);
    pill.value = pill.Value(std::move(value)).Fill(CapsuleText(static_cast<bool>(icon)));
    return pill;
}

Widget Parent::Countdown() const {
    Widget pill = Capsule(*this, "kit/clock").Width(340);
    pill.label = pill.Text({}, kSmall).FontSize(36).Fill(CapsuleText(true));
    return pill;
}

Widget Parent::Stat(const std::string& key, Sprite icon) const {
    Widget stat(Row(14).Height(64));
    stat.icon = stat.Icon(icon, 56);
    stat.icon->SetActive(static_cast<bool>(icon));
    stat.label = stat.Text(key).Left().Grow();
    stat.value = stat.Value().Right().Tint(kGold);
    return stat;
}

Widget Parent::Cell(Hue hue, Sprite icon, float size) const {
    Widget cell(Image(CellSprite(hue)).Size(size, size));
    cell.icon = cell.Icon(icon, size * 0.7f).Over(kCenter, {0, size * 0.04f});
    cell.value = cell.Value({}, {.size = std::max(28.f, size * 0.24f)}).Right();
    cell.value.Dock(kBottom, 0, {size * 0.05f, 0, size * 0.08f, size * 0.06f});
    return cell;
}

Widget Parent::Bubble(const std::string& key, float maxWidth) const {
    Widget bubble(Column().Pad({0, 0, 0, kTailSize.y - kTailOverlap}).Size(0, 0).MaxWidth(maxWidth).Pivot(kBottom));
    bubble.label = bubble.Column().On("kit/bubble", {40, 28}).Text(key, kPrint);
    bubble.icon = bubble.Image("kit/bubble_tail").Size(kTailSize).At(kBottom);
    return bubble;
}

GaugeBox Parent::Gauge(Hue hue, float length, float height) const {
    GaugeBox gauge(Image("kit/track").Height(height));
    gauge.fill = gauge.Image(FillSprite(hue)).Name("fill").Fill(kGaugeRim);
    if (length > 0) {
        gauge.Width(length + 2 * kGaugeRim);
        gauge.fill.Dock(kLeft, length, kGaugeRim);
    }
    gauge.value = gauge.Value({}, {.size = std::max(26.f, height * 0.72f)}).Over(kCenter, {0, 1});
    return gauge;
}

Box Parent::Stars(int count, float size) const {
    Box stars = Row(0).Height(size);
    for (int i = 0; i < count; ++i) stars.Icon("kit/star_empty", size).Icon("kit/star", size);
    return stars;
}

Box Parent::RedDot() const {
    return Box(node).Icon("kit/red_dot", 44).Name("redDot").Over(kTopRight, {-10, -10}).Hidden();
}

Widget Parent::Cover(Sprite mark) const {
    Widget cover(Box(node).Image("kit/rounded").Name("cover").Fill(3).Tint(kDim.WithAlpha(0.6f)).Hidden());
    cover.icon = cover.Icon(mark, 84).Over(kCenter);
    return cover;
}

Widget Parent::CornerCover(Sprite mark) const {
    Widget cover = Cover(mark);
    // Over the corner, as a red dot stands on the other one, and clear of a text in the middle.
    cover.icon.Size(56, 56).Over(kTopLeft, {14, -10});
    return cover;
}

Box Parent::Selection() const { return Box(node).Image("kit/selection").Name("selection").Fill(-8).Hidden(); }

Box Parent::Caption(const std::string& key) const { return CaptionOn(node, key, kCaptionOverhang); }

Box Parent::FramedCaption(const std::string& key) const { return CaptionOn(node, key, 0); }

}  // namespace bf::kit
