/*
 * Builds a burst with a percentage above a word, sizes everything as shares of the burst, and
 * hands both texts to an animator that pulses them.
 */
#include "ui/shop/purchase/ValueMark.h"

#include "ui/effects/emphasis/ValuePercentageAnimator.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

/// The em of the percentage and of the word, as shares of the burst.
constexpr float kPercentShare = 0.28f;
constexpr float kWordShare = 0.19f;
// At the least size the word comes to 160 * 0.19 = 30.4. The check covers that size alone, so a
// smaller one passed to `Build` goes unnoticed.
static_assert(ValueMark::kLeastSize * kWordShare >= kit::kLeastTextSize);

}  // namespace

ValueMark& ValueMark::Build(Node& parent, float size) {
    auto burst = kit::Box(parent).Icon("kit/burst_red", size).Name("value").Hidden();
    burst.Over(kit::kTopLeft, {size * 0.36f, -size * 0.3f}).Rotate(10);
    auto& self = burst.Add<ValueMark>();
    // The gap is negative to draw the two lines together: at size 170 it is -11.9, inside a margin
    // of 23.8.
    auto lines = burst.Column(-size * 0.07f).Fill(size * 0.14f);
    self.valueText = lines.Text().FontSize(size * kPercentShare).Tint(kit::kGold);

    auto& pulse = burst.Add<ValuePercentageAnimator>();
    pulse.percentText = self.valueText->GetNode();
    pulse.valueText = lines.Text("shop_special_pu_value_text").FontSize(size * kWordShare);
    pulse.entireObjectMaxScale = 1.08f;
    pulse.percentTextMaxScale = 1.12f;
    return self;
}

void ValueMark::Show(int percent) {
    SetActive(percent > 0);
    valueText->Localize("shop_special_pu_value_percent_text", percent);
}

}  // namespace bf
