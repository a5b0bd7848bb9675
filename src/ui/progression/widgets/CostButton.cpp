/*
 * Builds two kinds of cost button and fills them with a price or a collection count. Both builders
 * pass their face to Assemble, which wires the parts that the base class drives, and then set the
 * picture themselves. ShowPrice and ShowProgress both end in Show, so the two kinds follow one
 * rule for when they can be tapped.
 */
#include "ui/progression/widgets/CostButton.h"

#include "ui/kit/Kit.h"
#include "ui/progression/widgets/Progression.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {
namespace {

using namespace kit;

// Leaves icon and fill to the caller, because the two faces keep their picture in different places
// and only one has a gauge.
CostButton& Assemble(const Widget& face, const Box& cost) {
    auto& self = face.Size(CostButton::kSize).At(kCenter).OffOn().Hidden().Add<CostButton>();
    self.button = face;
    self.buttonSpriteCont = face;
    self.buttonText = face.label;
    self.costText = cost.Name("cost").OffOn();
    self.costTextColorCont = cost;
    return self;
}

}  // namespace

CostButton& CostButton::BuildPrice(Node& parent, std::string name, const std::string& key) {
    auto face = Box(parent).PriceButton(std::move(name), "items/gold", key);
    auto& self = Assemble(face, face.value);
    self.icon = face.icon;
    return self;
}

CostButton& CostButton::BuildProgress(Node& parent, std::string name, const std::string& key) {
    auto face = Box(parent).Button(std::move(name), key, Hue::Blue);
    face.label.FontSize(42).Fill({24, 12, 24, 82});
    auto gauge = face.Gauge(Hue::Violet, 0, 50).Width(290).At(kBottom, {18, 30});
    auto& self = Assemble(face, gauge.value);
    self.fill = gauge.fill;
    self.icon = gauge.Icon({}, 68).Over(kLeft, {-6, 2});
    return self;
}

void CostButton::ShowPrice(Sprite currency, int price, bool isAffordable) {
    Show(currency, std::to_string(price), isAffordable);
}

void CostButton::ShowGoldPrice(int price) { ShowPrice("items/gold", price, progression::HasGold(price)); }

void CostButton::ShowProgress(Sprite collected, int held, int needed) {
    fill->fillAmount = needed > 0 ? std::min(1.f, static_cast<float>(held) / static_cast<float>(needed)) : 0;
    Show(collected, fmt::format("{}/{}", held, needed), held >= needed);
}

void CostButton::Show(Sprite picture, const std::string& text, bool isCovered) {
    icon->sprite = picture;
    SetCostText(text);
    // An unlocked guide makes the button tappable even when the player is short, while the last
    // argument still reports the shortage for the text colour.
    SetButtonActive_WithTextColor(isCovered || purchase::IsGuideUnlocked(), true, isCovered);
}

}  // namespace bf
