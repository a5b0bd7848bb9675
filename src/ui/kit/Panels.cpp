/*
 * Builds the shells that screens are laid out in. Popup and Overlay start from a dimmed backdrop,
 * Page from a painted one, and all three end in Assemble, which ties backdrop, window and body
 * into a Frame. The Frame methods then add buttons to the window or the backdrop, outside the
 * body's column.
 */
#include "core/panel/PanelController.h"
#include "core/widgets/SafeAreaHelper.h"
#include "ui/kit/Kit.h"

namespace bf::kit {
namespace {

constexpr float kBodyGap = 28;
constexpr float kPopupPadding = 48;
/// Room under the half of the title ribbon that lies on the window.
constexpr float kTitleRoom = 104;

/// Whatever dims the game is a popup, as against a tab screen.
Box Dimmed(const Box& panel) {
    // The controller must already be on the panel, as Panel sees to; without one the type is left
    // alone.
    if (const auto controller = panel->Get<PanelController>()) controller->PopupType = Enums::PopupType::PopupUI;
    return Bare(panel).On({}).Tint(kDim).Blocking().Bleed();
}

Frame Assemble(const Box& backdrop, const Box& window, const Box& body) {
    Frame frame(Box(window, body));
    frame.backdrop = backdrop;
    frame.window = window;
    frame.body = body;
    return frame;
}

void PaintBackground(const Box& backdrop, Hue hue) {
    const Color base = ColorOf(hue);
    auto& wash = backdrop.Add<Image>();
    wash.gradient = PaintGradient{.from = Lerp(kNight, base, 0.62f), .to = Lerp(kNight, base, 0.12f)};
    // Bare lets taps through, so the wash has to stop them.
    wash.blocksInput = true;
    wash.bleed = true;
    const Ref<Image> pattern = backdrop.Image("kit/pattern").Tint(kWhite.WithAlpha(0.05f)).Bleed();
    pattern->scrollSpeed = {0.05f, 0.05f};
}

}  // namespace

Box Layer(Box parent, std::string name, int sortingOrder) {
    Node& layer = static_cast<Node&>(parent).AddChild(std::move(name));
    // Only a canvas nested in another is stretched over its parent.
    if (!layer.Add<Canvas>(sortingOrder).IsRoot()) layer.SetAnchors({0, 0}, {1, 1});
    layer.Add<CanvasGroup>();
    return layer;
}

Box Bare(Box panel) { return panel.Group("bgImage"); }

Frame Popup(Box panel, const std::string& titleKey, Vec2 size, Hue ribbon) {
    const bool titled = !titleKey.empty();
    Box backdrop = Dimmed(panel);
    Box window = backdrop.Group("Popup").Size(size).At(kCenter).On("kit/popup").Blocking();
    Box body = window.Column(kBodyGap).Pad({kPopupPadding, titled ? kTitleRoom : 64, kPopupPadding, 64});
    Frame popup = Assemble(backdrop, window, body);
    // Hung on the window, not the body, so the column does not lay it out. A 940 wide popup gets a
    // ribbon of 740.
    if (titled) popup.title = window.Ribbon(titleKey, ribbon).Width(size.x - 200).Over(kTop, {0, -6}).label;
    return popup;
}

Frame Overlay(Box panel) {
    Box backdrop = Dimmed(panel);
    Box window = backdrop.Group("Popup");
    return Assemble(backdrop, window, window.Column(2 * kGap).Pad(kMargin));
}

Frame Page(Box panel, const PageOptions& options) {
    Box backdrop = Bare(panel);
    PaintBackground(backdrop, options.hue);
    Box body = backdrop.Column()
                   .Justify(Align::Start)
                   .Fill({options.sides, options.top, options.sides, options.bottom + kGap});
    Frame page = Assemble(backdrop, backdrop, body);
    // The body alone is handed over; the background keeps its bleed.
    backdrop.Add<SafeAreaHelper>().anchor.push_back(body);
    if (!options.titleKey.empty()) page.title = body.Ribbon(options.titleKey).label;
    return page;
}

Widget Frame::CloseButton() const {
    Widget close = window.IconButton("close", "kit/close", Hue::Red, 96);
    close.As<bf::Button>().hitMargin = 16;
    // A popup's window is anchored to one point, so its anchors are equal. Anchors that differ
    // mean a stretched window, such as a page's, where the cross needs a margin and joins the body
    // in the safe area helper, if there is one.
    const bool onScreenCorner = window->AnchorMin() != window->AnchorMax();
    if (!onScreenCorner) return close.Over(kTopRight, {-30, -24});
    if (const auto helper = window->Get<SafeAreaHelper>()) helper->anchor.push_back(close);
    return close.At(kTopRight, {-kMargin, -kMargin});
}

Widget Frame::BackButton() const {
    // The icon is sized for a 124 square before the button is widened. Its top, at 38 + 124 = 162,
    // stays within a page's default bottom room of 200.
    return backdrop.IconButton("close", "kit/back", Hue::Blue, 124).Width(170).At(kBottomLeft, {kMargin, 38});
}

Box Frame::OutsideButton(const std::string& hintKey) const {
    Box outside = backdrop.Group("outside");
    outside.Add<bf::Button>().pressScale = 1;
    // It is made after the window, and would otherwise lie on top and take the window's taps.
    outside->SetAsFirstSibling();
    if (!hintKey.empty()) outside.Text(hintKey).Tint(kMuted).At(kBottom, {0, 90}).Add<Pulse>(1.06f, 1.6f);
    return outside;
}

}  // namespace bf::kit
