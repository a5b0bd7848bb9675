/*
 * Builds the kit's tappable controls as methods of Parent: each adds its nodes under the parent it
 * is called on and returns a box whose fields point at the parts to change later. The buttons with
 * a text, price or icon start from Bevelled, which gives them their picture, name and Button
 * component. Tabs and toggles hold their "on" look as a hidden child instead. No tap handler is
 * attached here.
 */
#include "ui/kit/Kit.h"

namespace bf::kit {
namespace {

/// Keeps a button's contents on its face, above the bevel.
constexpr Insets kFace{22, 8, 22, 22};
constexpr TextStyle kButtonText{.size = 48, .wrap = true};
constexpr float kButtonIcon = 64;

Widget Bevelled(const Parent& parent, std::string name, Hue hue, Vec2 size) {
    Widget button(parent.Image(ButtonSprite(hue)).Size(size));
    button.Name(std::move(name)).Add<Button>().greyWhenDisabled = true;
    return button;
}

// One whole look of the switch, knob included. Since each side has its own knob, switching means
// showing one side and hiding the other; nothing slides.
Box ToggleSide(const Box& toggle, const char* name, Hue hue, Vec2 knobAt) {
    Box side = toggle.Group(name);
    side.Image(FillSprite(hue)).Fill(7);
    side.Icon("kit/knob", 84).At(knobAt);
    return side;
}

}  // namespace

Widget Parent::Button(std::string name, const std::string& key, Hue hue) const {
    Widget button = Bevelled(*this, std::move(name), hue, kButtonSize);
    // The name goes to the button's node; the label inside has the fixed name "label".
    button.label = button.Text(key, kButtonText).Name("label").Fill(kFace);
    return button;
}

Widget Parent::Button(std::string name, Sprite icon, const std::string& key, Hue hue) const {
    Widget button = Bevelled(*this, std::move(name), hue, kButtonSize);
    Box face = button.Row(10).Fill(kFace);
    button.icon = face.Icon(icon, kButtonIcon);
    button.label = face.Text(key, kButtonText).Name("label");
    return button;
}

Widget Parent::AdButton(std::string name, const std::string& key, Hue hue) const {
    return Button(std::move(name), "kit/ad", key, hue);
}

Widget Parent::PriceButton(std::string name, Sprite currency, const std::string& key, Hue hue) const {
    const bool captioned = !key.empty();
    // With a caption the button is 124 + 26 = 150 high, without one 124, and the icon and value
    // below grow from 52 and 44 to 60 and 48.
    Widget button = Bevelled(*this, std::move(name), hue, kButtonSize + Vec2{0, captioned ? kButtonCaption : 0});
    Box face = button.Column(-4).Fill(kFace);
    button.label = face.Text(key).Name("label");
    // Both label and icon are made even when they have nothing to show, and only switched off, so
    // the fields are set for every price button.
    button.label->SetActive(captioned);
    Box price = face.Row(8);
    button.icon = price.Icon(currency, captioned ? 52 : 60);
    button.icon->SetActive(static_cast<bool>(currency));
    button.value = price.Value({}, {.size = captioned ? 44.f : 48.f});
    return button;
}

Widget Parent::IconButton(std::string name, Sprite icon, Hue hue, float size) const {
    Widget button = Bevelled(*this, std::move(name), hue, {size, size});
    const Ref<bf::Image> face = button;
    // A button narrower than its sprite scales the sprite's detail down, a wider one keeps 1. For
    // a sprite 128 wide, size 96 gives 0.75, which also cuts the icon's shift from 6 to 4.5. The
    // sprite must be set by now, as Bevelled has done.
    face->detailScale = std::min(1.f, size / face->sprite.Size().x);
    button.icon = button.Icon(icon, size * 0.66f).Over(kCenter, {0, 6 * face->detailScale});
    return button;
}

Box Parent::InfoButton(std::string name) const {
    Box button = Icon("kit/info", 68).Name(std::move(name));
    // Within Parent the plain name Button finds the method, so the component needs its namespace.
    button.Add<bf::Button>().hitMargin = 16;
    return button;
}

Box Parent::TabBar() const { return Row(10).Height(104); }

SwitchBox Parent::Tab(std::string name, const std::string& key) const {
    SwitchBox tab(Image("kit/tab_off").Grow().Tappable(std::move(name)));
    // Made before the label, so that it covers the "off" picture but not the words.
    tab.on = tab.Image("kit/tab_on").Name("on").Hidden();
    tab.label = tab.Text(key).Name("label").Wrap().Fill({16, 8, 16, 18});
    return tab;
}

SwitchBox Parent::Toggle(std::string name) const {
    SwitchBox toggle(Image("kit/track").Size(160, 76).Tappable(std::move(name)));
    toggle.off = ToggleSide(toggle, "off", Hue::Grey, kLeft);
    toggle.on = ToggleSide(toggle, "on", Hue::Green, kRight).Hidden();
    return toggle;
}

Box Parent::TextField(std::string name, const std::string& placeholderKey) const {
    constexpr TextStyle kTyped{.size = 50, .color = kInk, .outlined = false};
    constexpr Insets kLine{32, 16, 32, 8};
    Box field = Image("kit/field").Name(std::move(name)).Height(116);
    Box typed = field.Value({}, kTyped).Fill(kLine);
    auto& input = field.Add<TextInput>();
    input.label = typed;
    // A field holds one line, which shows as much of a long text as fits.
    input.label->SetWrap(false);
    // A child of the typed text, so its place is counted within that text's box, and its left edge
    // marks the spot.
    input.caret = typed.Image().Size(4, 56).Pivot(kLeft).Tint(kInk).Hidden();
    // Same style and insets as the typed text, so the hint stands just where the typing will
    // appear.
    input.placeholder = field.Text(placeholderKey, kTyped).Fill(kLine).Tint(kInk.WithAlpha(0.4f));
    return field;
}

}  // namespace bf::kit
