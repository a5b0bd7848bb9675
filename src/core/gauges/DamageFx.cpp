/*
 * Shows one damage or heal number that pops up, rises and vanishes, using a single text node again
 * and again. Both play methods store the callback and pass their colour and scale to `Show`, which
 * restarts the animation and the timer. When the timer runs out, `End` clears the text and runs
 * the callback.
 */
#include "core/gauges/DamageFx.h"

#include "core/Constants.h"
#include "core/UnlimitInt.h"
#include "engine/text/WorldText.h"

namespace bf {
namespace {

/// Numbers from here on are written short, as "12.35K", so that a big hit still reads true at a glance.
constexpr int kFirstShortNumber = 10000;
constexpr float kFontSize = 40;
constexpr float kPopSeconds = 0.2f;
constexpr float kRise = 0.3f;  // world units
constexpr float kHealScale = 0.7f;

/// Two decimals of its scale, carried into the next scale where they round up to a thousand: 999,999 reads 1M.
std::string ShortNumber(int number) {
    // 999999 splits into 999.999 and scale 1; the value alone would read "1000", so 1 at scale 2
    // is written instead, which gives "1M".
    const auto [value, scale] = UnlimitInt::DoubleToNumberIndex(number);
    const bool roundsToThousand = UnlimitInt::NumberToString(value) == "1000";
    return UnlimitInt::NumberToString(roundsToThousand ? UnlimitInt::NumberIndexToDouble({1, scale + 1}) : number);
}

Color ColorOf(Enums::DamageColor color) {
    switch (color) {
        case Enums::DamageColor::Green: return DamageFx::healColor;
        case Enums::DamageColor::Gray: return DamageFx::grayColor;
        case Enums::DamageColor::Red: return DamageFx::criticalColor;
        default: return DamageFx::normalColor;
    }
}

}  // namespace

DamageFx& DamageFx::Build(Node& parent) {
    Node& node = parent.AddChild("DamageFx");
    auto& self = node.Add<DamageFx>();
    self.numberFx = node.AddChild("Number").Add<WorldText>();
    self.numberFx->format.size = kFontSize;
    self.numberFx->sortingOrder = BFR::Constants::LayerDict.at(Enums::LayerType::Damage);
    // Starts paused so that `End` does not run before a number has been shown; `Show` restarts
    // this same timer each time.
    self.damageFxTween = tween::Delay(self, fxDuration, [&self] { self.End(); }).Reusable().Pause();
    return self;
}

void DamageFx::PlayDamageFx(int number, Vec2 position, Enums::DamageColor color, Action whenComplete,
                            bool unscaledTime) {
    // A callback still waiting from an earlier number is replaced and will not run.
    onComplete = std::move(whenComplete);
    Show(number, position, ColorOf(color), 1, unscaledTime);
}

void DamageFx::PlayHealFx(int number, Vec2 position, Action whenComplete, bool unscaledTime) {
    onComplete = std::move(whenComplete);
    Show(number, position, healColor, kHealScale, unscaledTime);
}

void DamageFx::Show(int number, Vec2 position, Color color, float scale, bool unscaledTime) {
    // Negative numbers also take the first branch and are written in full.
    numberFx->text = number < kFirstShortNumber ? std::to_string(number) : ShortNumber(number);
    numberFx->look.color = color;

    Node& node = GetNode();
    // Tweens of the previous number would otherwise keep moving and scaling the node against the
    // new ones.
    tween::Kill(node);
    node.SetPosition(position);
    // The pop grows from nothing, and `OutBack` carries it slightly past its final scale before it
    // settles.
    node.SetScale(0);
    tween::Scale(node, scale, kPopSeconds).SetEase(Ease::OutBack).RealTime(unscaledTime);
    tween::MoveY(node, position.y + kRise, fxDuration).RealTime(unscaledTime);
    damageFxTween.Restart();
}

void DamageFx::End() {
    numberFx->text.clear();
    // The callback is taken out before it runs, so it may start the next number and store a new
    // callback without losing it.
    if (const Action callback = std::exchange(onComplete, {})) callback();
}

}  // namespace bf
