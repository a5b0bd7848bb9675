/*
 * Shows a gain of meat or experience as a short text that pops, rises and fades, then raises
 * OnRelease so that its owner learns it is done. SetUI sets the text and the release timer while
 * OnEnable runs the motion, so a reused label must be both set and shown again.
 */
#include "battle/combat/effects/GainFxController.h"

#include <fmt/format.h>

#include "battle/flow/choices/ChoiceManager_AB.h"
#include "engine/ui/UiTweens.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

constexpr float kShowSeconds = 0.8f;
constexpr float kPopSeconds = 0.2f;
constexpr float kGiveWaySeconds = 0.12f;
// Canvas units
constexpr float kRise = 40;
constexpr Vec2 kSize{170, 60};

std::string GainText(int count, GainFxController::FxType fxType) {
    if (fxType == GainFxController::FxType::Meat) return fmt::format("+{}", count);
    // The floor of 1 keeps the division from meeting a zero. A gain of 5 towards 40 gives 12.5,
    // cut to "+12%".
    const float nextExp = std::max(1.f, static_cast<float>(ChoiceManager_AB::Instance()->GetNextExp()));
    return fmt::format("+{}%", static_cast<int>(static_cast<float>(count) / nextExp * 100));
}

}  // namespace

GainFxController& GainFxController::Build(Node& parent) {
    Node& node = parent.AddChild("Gain");
    node.SetActive(false);
    node.SetSize(kSize);
    auto& self = node.Add<GainFxController>();
    self.countText = kit::Box(node).Text({}, {.size = 38, .color = kit::kGood}).Fill();
    return self;
}

void GainFxController::SetUI(int count, FxType fxType) {
    tween::Kill(this);
    countText->SetText(GainText(count, fxType));
    tween::Delay(this, kShowSeconds, [this] {
        if (OnRelease) OnRelease();
    });
}

void GainFxController::GiveWay() {
    tween::Kill(this);
    // Stops the slow fade but not the rise, so the label keeps moving while it vanishes.
    tween::Kill(countText);
    tween::Fade(countText, 0, kGiveWaySeconds);
    tween::Delay(this, kGiveWaySeconds, [this] {
        if (OnRelease) OnRelease();
    });
}

void GainFxController::OnEnable() {
    Node& label = countText->GetNode();
    tween::Kill(label);
    tween::Kill(countText);
    label.SetAnchoredPosition({});
    label.SetScale(0.5f);
    countText->color.a = 1;
    tween::Scale(label, 1, kPopSeconds).SetEase(Ease::OutBack);
    tween::AnchorMoveY(label, kRise, kShowSeconds);
    // InQuart keeps the text readable: halfway through, it is still about 94% opaque.
    tween::Fade(countText, 0, kShowSeconds).SetEase(Ease::InQuart);
}

}  // namespace bf
