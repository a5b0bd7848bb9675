/*
 * Drives the roulette icon and the small animation of its wheel. The icon hides until its stage is
 * reached, and then takes the unit, the timer and the dot from the static queries of
 * RouletteUIController. The effect is a chain of routines: Loop repeats Play, which spins the
 * wheel and then awaits the chases and the blink in turn. Waits and tweens run on real time, and
 * the tweens also belong to the effect, so StopEffect can end everything at any point.
 */
#include "ui/gacha/unit_roulette/RouletteIcon.h"
#include "core/Constants.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roulette/RouletteDataArchive.h"
#include "engine/time/Random.h"
#include "ui/gacha/unit_roulette/RouletteUIController.h"
#include "ui/shop/purchase/Countdown.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {

namespace {

constexpr int minFullRotations = 3;
constexpr int maxFullRotations = 6;
constexpr int bulbAllBlinkCount = 5;
constexpr float bulbAllBlinkDimAlpha = 0.15f;

// Seconds
constexpr float spinDuration = 2.8f;
constexpr float bulbChaseStagger = 0.055f;
constexpr float bulbChaseFadeInDuration = 0.1f;
constexpr float bulbPauseAfterClockwiseChase = 0.12f;
constexpr float bulbPauseBeforeAllBlink = 0.1f;
constexpr float bulbAllBlinkFadeDownDuration = 0.07f;
constexpr float bulbAllBlinkFadeUpDuration = 0.08f;
constexpr float loopDelaySeconds = 2;

}  // namespace

void RouletteIcon::OnCreate() {
    OnTap(button, this, [] { RouletteUIController::Instance()->SetOnUI(); });
    RouletteDataArchive::Instance()->OnChangeRouletteType.Add(this, &RouletteIcon::RefreshUI);
    PlayerDataArchive::Instance()->OnRemainUnitRouletteResetTime.Add(this, &RouletteIcon::RefreshTimer);
}

void RouletteIcon::RefreshUI() {
    const bool isUnlocked = purchase::IsReached(BFR::Constants::UnlockRoulleteStage);
    SetActive(isUnlocked);
    // The rest is skipped while the icon is hidden, so a caller must run RefreshUI again once the
    // stage is reached.
    if (!isUnlocked) return;
    timerObject->SetActive(RouletteUIController::IsRotating());
    rouletteTextObject->SetActive(!RouletteUIController::IsRotating());
    unitImage->sprite = ItemSpriteContainer::Instance()->GetUnitAImage(RouletteUIController::FeaturedUnitId());
    notiObject->SetActive(RouletteUIController::HasFreeToken());
}

void RouletteIcon::RefreshTimer(TimeSpan remaining) { ShowCountdown(timerTMP, remaining); }

void RouletteIconEffect::OnEnable() {
    StopEffect();
    routine = StartRoutine(Loop());
}

void RouletteIconEffect::PlayEffect(float stopAngleNormalized) {
    // `isPlaying` is also set by the plays of Loop, so a call during one of them is ignored. A
    // call during the rest between them replaces the loop with a single play.
    if (isPlaying) return;
    StopEffect();
    routine = StartRoutine(Play(std::clamp(stopAngleNormalized, 0.f, 1.f)));
}

void RouletteIconEffect::StopEffect() {
    // The routine stops first, so that it cannot start another fade after the tweens are killed
    // and the bulbs are dark.
    routine.Stop();
    tween::Kill(this);
    SetBulbs(0);
    isPlaying = false;
}

Routine RouletteIconEffect::Loop() {
    for (;;) {
        co_await Play(0);
        co_await WaitRealSeconds(loopDelaySeconds);
    }
}

Routine RouletteIconEffect::Play(float stopAngleNormalized) {
    isPlaying = true;
    const auto turns = static_cast<float>(Random::Cosmetic().Range(minFullRotations, maxFullRotations + 1));
    // Whole turns are dropped, which does not show but keeps the angle from growing with each
    // play: -1530 becomes -90.
    rouletteWheel->SetRotation(std::fmod(rouletteWheel->Rotation(), 360.f));
    // The angle falls as the wheel turns. From 90, with 4 turns and a fraction of 0.25, it stops
    // at 90 - 4.25 * 360 = -1440.
    const float stop = rouletteWheel->Rotation() - (turns + stopAngleNormalized) * 360;
    co_await tween::Rotate(rouletteWheel, stop, spinDuration).SetEase(Ease::OutQuart).RealTime().AlsoOwnedBy(this);

    co_await Chase(true);
    co_await WaitRealSeconds(bulbPauseAfterClockwiseChase);
    co_await Chase(false);
    co_await WaitRealSeconds(bulbPauseBeforeAllBlink);
    co_await Blink();
    SetBulbs(0);
    isPlaying = false;
}

Routine RouletteIconEffect::Chase(bool isClockwise) {
    // The way back starts from dark bulbs too, or there would be nothing left to light.
    SetBulbs(0);
    const int last = Count(bulbEffects) - 1;
    for (int step = 0; step <= last; ++step) {
        tween::Fade(bulbEffects[isClockwise ? step : last - step], 1, bulbChaseFadeInDuration)
            .RealTime()
            .AlsoOwnedBy(this);
        // Fades overlap, as the next bulb starts 0.055 seconds after the last while a fade takes
        // 0.1. After the final bulb the wait is a full fade, so the chase ends with all lit. Eight
        // bulbs take 7 * 0.055 + 0.1 = 0.485 seconds.
        co_await WaitRealSeconds(step < last ? bulbChaseStagger : bulbChaseFadeInDuration);
    }
}

Routine RouletteIconEffect::Blink() {
    SetBulbs(1);
    for (int blink = 0; blink < bulbAllBlinkCount; ++blink) {
        // Each fade is awaited before the next begins, so five blinks take 5 * (0.07 + 0.08) =
        // 0.75 seconds and end with the bulbs lit.
        co_await FadeBulbs(bulbAllBlinkDimAlpha, bulbAllBlinkFadeDownDuration);
        co_await FadeBulbs(1, bulbAllBlinkFadeUpDuration);
    }
}

Routine RouletteIconEffect::FadeBulbs(float alpha, float seconds) {
    for (const auto& bulb : bulbEffects)
        tween::Fade(bulb, alpha, seconds).SetEase(Ease::InOutQuad).RealTime().AlsoOwnedBy(this);
    // The bulbs fade together, so one wait covers them all.
    co_await WaitRealSeconds(seconds);
}

void RouletteIconEffect::SetBulbs(float alpha) {
    for (const auto& bulb : bulbEffects) {
        // A fade still running would overwrite the alpha set here.
        tween::Kill(bulb);
        bulb->SetAlpha(alpha);
    }
}

}  // namespace bf
