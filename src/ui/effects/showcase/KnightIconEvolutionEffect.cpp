/*
 * Moves between two phases: orbs circling the icon, driven by each frame, and the evolution, a
 * routine that merges them and spreads the wings. Starting the evolution ends the circling, and
 * only a looping evolution or a reset leads back to it. The orbs exist only if the icon and both
 * templates were set, so an empty orb list also keeps the orbit code from using a missing icon.
 * Rest poses share the index of their orb or wing.
 */
#include "ui/effects/showcase/KnightIconEvolutionEffect.h"

#include "engine/time/Time.h"
#include "support/collections/Lists.h"
#include "support/log/Log.h"

namespace bf {

void KnightIconEvolutionEffect::OnCreate() {
    wingRests = effects::PosesOf({leftWing, rightWing});
    if (knightIcon && yellowOrbTemplate && purpleOrbTemplate) BuildOrbs();
}

void KnightIconEvolutionEffect::BuildOrbs() {
    for (int i = 0; i < OrbCount; ++i) {
        // Yellow and purple alternate around the ring.
        const bool yellow = i % 2 == 0;
        const auto orb = _orbs.emplace_back(
            scene::Instantiate(*knightIcon->Parent(), yellow ? yellowOrbTemplate : purpleOrbTemplate));
        orb->name = fmt::format("OrbRuntime_{0}_{1}", i, yellow ? "Y" : "P");
        effects::GroupOf(*orb).blocksInput = false;
    }
    orbRests = effects::PosesOf(_orbs);
}

void KnightIconEvolutionEffect::OnEnable() {
    if (resetOnEnable) ResetVisualsImmediate();
    if (orbitOnEnable) StartOrbiting();
}

void KnightIconEvolutionEffect::OnDisable() {
    _evolutionRoutine.Stop();
    StopOrbiting();
}

void KnightIconEvolutionEffect::OnDestroy() {
    for (const auto& orb : _orbs) {
        if (orb) orb->Destroy();
    }
}

void KnightIconEvolutionEffect::OnFrame() {
    if (!_orbiting) return;
    // Wrapped to one turn, so that the angle stays small however long the orbs circle.
    _orbitAngle = std::fmod(_orbitAngle + orbitSpeedDegreesPerSec * Time::Delta(), 360.f);
    PlaceOrbs();
}

void KnightIconEvolutionEffect::StartOrbiting() {
    if (_orbs.empty()) return;
    _orbiting = true;
    PlaceOrbs();
    ScheduleAutoEvolution();
}

void KnightIconEvolutionEffect::StopOrbiting() {
    _orbiting = false;
    // Drops the waiting evolution too, so that one started by hand is not followed by the timer's.
    autoEvolution.Kill();
}

void KnightIconEvolutionEffect::ScheduleAutoEvolution() {
    autoEvolution.Kill();
    if (autoEvolutionAfterSeconds <= 0 && !loopEvolution) return;
    // A positive time of its own comes first, and otherwise a looping effect waits its loop delay,
    // at least 0.02 seconds. With neither, the orbs circle until they are told to evolve.
    const float wait =
        autoEvolutionAfterSeconds > 0 ? autoEvolutionAfterSeconds : std::max(delayBetweenEvolutionLoops, 0.02f);
    autoEvolution = tween::Delay(this, wait, [this] { PlayEvolution(); });
}

void KnightIconEvolutionEffect::PlayEvolution() {
    if (_orbs.empty() || !IsActiveInHierarchy()) return;
    StopOrbiting();
    _evolutionRoutine.Stop();
    _evolutionRoutine = StartRoutine(EvolutionRoutine());
}

void KnightIconEvolutionEffect::ResetEffect() {
    _evolutionRoutine.Stop();
    StopOrbiting();
    ResetVisualsImmediate();
    if (orbitOnEnable && IsActiveInHierarchy()) StartOrbiting();
}

void KnightIconEvolutionEffect::ResetVisualsImmediate() {
    if (deactivateMergeEffectOnReset) effects::Show(mergeEffect, false);
    _orbitAngle = 0;
    PlaceOrbs();
    SpreadWings(1);
    if (!hideWingsUntilEvolution) return;
    for (const auto& wing : {leftWing, rightWing}) effects::Show(wing, false);
}

Vec2 KnightIconEvolutionEffect::GetOrbitOffset(float degrees) const {
    // A radius of 100 and a squash of 0.5 give a path 200 wide and 100 high. The lower limit keeps
    // it from collapsing into a line.
    return Vec2::FromAngle(degrees) * Vec2{1, std::clamp(orbitEllipseYSquash, 0.15f, 1.f)} * orbitRadius;
}

// The cosine of the angle to the front direction: 1 right in front, 0 at the sides, -1 right
// behind. A direction of almost no length counts as straight up.
float KnightIconEvolutionEffect::Frontness(Vec2 offset) const {
    return Dot(frontDirection.SqrLength() > 1e-4f ? frontDirection.Normalized() : Vec2{0, 1}, offset.Normalized());
}

void KnightIconEvolutionEffect::PlaceOrbs() {
    for (int i = 0; i < Count(_orbs); ++i) {
        const Vec2 offset = GetOrbitOffset(_orbitAngle + 360.f / OrbCount * i);
        const float depth = (1 - Frontness(offset)) / 2;
        // Blends from 1 at the very front to the given factor at the very back. A factor of 0.6
        // gives 0.8 at the sides.
        auto behind = [&](float factor, float least) { return Lerp(1.f, std::clamp(factor, least, 1.f), depth); };
        _orbs[i]->SetActive(true);
        _orbs[i]->SetLocalPosition(knightIcon->LocalPosition() + offset);
        _orbs[i]->SetScale(orbRests[i].scale * Vec2{1, behind(orbitBehindYSqueezeMul, 0.3f)} *
                           behind(orbitBehindScaleMul, 0.2f));
        effects::GroupOf(*_orbs[i]).alpha = behind(orbitBehindAlphaMul, 0);
    }
    if (!_orbs.empty()) ApplyOrbSiblingOrdering();
}

// Restacks the siblings from the lowest place that the icon or an orb holds: wings, orbs behind,
// icon, orbs in front. An orb exactly at the side counts as in front.
void KnightIconEvolutionEffect::ApplyOrbSiblingOrdering() {
    effects::Nodes behind, inFront{knightIcon};
    int place = knightIcon->SiblingIndex();
    for (const auto& orb : _orbs) {
        (Frontness(orb->LocalPosition() - knightIcon->LocalPosition()) < 0 ? behind : inFront).push_back(orb);
        place = std::min(place, orb->SiblingIndex());
    }
    for (const auto& wing : {leftWing, rightWing}) {
        // A wing already lower stays there, and one under another parent has no place in this
        // order.
        if (wing && wing->Parent() == knightIcon->Parent() && wing->SiblingIndex() > place)
            wing->SetSiblingIndex(place++);
    }
    behind.insert(behind.end(), inFront.begin(), inFront.end());
    for (const auto& node : behind) node->SetSiblingIndex(place++);
}

Routine KnightIconEvolutionEffect::EvolutionRoutine() {
    co_await MergeOrbs();
    PlayMergeEffect();
    if (delayBeforeWings > 0) co_await WaitSeconds(delayBeforeWings);
    for (const auto& wing : {leftWing, rightWing}) effects::Show(wing, true);
    co_await effects::Animate(wingSpreadDuration,
                              [this](float time) { SpreadWings(time < 1 ? wingSpreadCurve.Evaluate(time) : 1); });
    if (!loopEvolution) co_return;
    co_await WaitSeconds(delayBetweenEvolutionLoops);
    ResetVisualsImmediate();
    // The loop goes on through the timer set here, which starts a new routine after this one has
    // ended.
    StartOrbiting();
}

Routine KnightIconEvolutionEffect::MergeOrbs() {
    std::vector<effects::Pose> starts;
    for (const auto& orb : _orbs) starts.push_back({orb->LocalPosition(), orb->Scale()});
    auto converge = [&](float time) {
        // The curve gives what is left of size and opacity: at 0.25 an orb has a quarter of its
        // starting scale.
        const float left = Clamp01(mergeScaleCurve.Evaluate(time));
        for (int i = 0; i < OrbCount; ++i) {
            _orbs[i]->SetLocalPosition(
                Lerp(starts[i].position, knightIcon->LocalPosition(), mergePositionCurve.Evaluate(time)));
            _orbs[i]->SetScale(starts[i].scale * left);
            effects::GroupOf(*_orbs[i]).alpha = left;
        }
    };
    co_await effects::Animate(mergeDuration, converge);
    // Placing the orbs for the next orbit switches them on again.
    for (const auto& orb : _orbs) orb->SetActive(false);
}

void KnightIconEvolutionEffect::PlayMergeEffect() {
    if (!mergeEffect) return;
    // Switched off first, so that it is enabled anew even if it was still showing.
    mergeEffect->SetActive(false);
    mergeEffect->SetActive(true);
    mergeEffect->SetAsLastSibling();
}

// At 1 the wings are at rest, and at 0 they are folded and gathered at the icon. With a fold angle
// of 40, a progress of 0.25 turns the left wing by 30 and the right by -30.
void KnightIconEvolutionEffect::SpreadWings(float progress) {
    const float fold = (invertWingFoldZ ? -wingSpreadFoldAngleZ : wingSpreadFoldAngleZ) * (1 - Clamp01(progress));
    for (int side = 0; side < Count(wingRests); ++side) {
        const auto wing = side == 0 ? leftWing : rightWing;
        if (!wing) continue;
        // The rest pose must come first, because the position read below is the target of the
        // move. Without this each step would start from the previous one's result.
        wingRests[side].ApplyTo(*wing);
        wing->SetRotation(wingRests[side].rotation + (side == 0 ? fold : -fold));
        if (!knightIcon) continue;
        const Vec2 gathered = wing->Parent()->ToLocal(knightIcon->WorldRect().Center()) + wingGatherAnchoredOffset;
        wing->SetLocalPosition(Lerp(gathered, wing->LocalPosition(), progress));
    }
}

}  // namespace bf
