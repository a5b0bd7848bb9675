/*
 * Fills pooled skeleton views with the units of an offer and moves them in turns. `Play` stops
 * what is running, refills the slots, lays them out at once and, after a delay, starts one of two
 * endless routines chosen by the number of slots. `currentIndex` is the state they share: it steps
 * on after each wait, and the places, scales and drawing order follow from it.
 */
#include "ui/effects/showcase/UnitPackageIconRevolvingAnimation.h"

#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "core/assets/ItemSpineContainer.h"
#include "engine/skeleton/SkeletonGraphic.h"

namespace bf {

void UnitPackageIconRevolvingAnimation::OnAttach() {
    spinePrefab = [](Node& parent) { return Ref(&parent.AddChild("unit").Add<SkeletonGraphic>()); };
    // The lambda reads `spinePrefab` on each call, so views made later use a template that was
    // assigned after this point.
    spinePool = {[this](Node& parent) { return spinePrefab(parent); }, GetNode(), 3};
}

Node& UnitPackageIconRevolvingAnimation::View(int slot) const { return slots[slot]->GetNode(); }

void UnitPackageIconRevolvingAnimation::Play(const std::vector<int>& unitIdList) {
    Stop();
    SetActive(!unitIdList.empty());
    if (unitIdList.empty()) return;
    SetSlot(unitIdList);
    currentIndex = 0;
    ApplyCurrentLayout();
    // Tied to this component, so that `Stop` also cancels a start that is still pending.
    tween::Delay(this, 0.5f, [this] { StartTurning(); }).RealTime();
}

void UnitPackageIconRevolvingAnimation::Stop() {
    StopAllRoutines();
    tween::Kill(this);
}

void UnitPackageIconRevolvingAnimation::SetSlot(const std::vector<int>& unitIdList) {
    spinePool.ReleaseAll(slots);
    for (int id : unitIdList) {
        const auto* unit = UnitConfig::UnitDict.Find(id);
        const SkeletonData* data = unit ? ItemSpineContainer::Instance()->GetUnitSpine(unit->resource_idx) : nullptr;
        // The layout goes by the slots filled, not the ids given: three ids, one of them without a
        // skeleton, make a two-figure swap.
        if (!data) continue;
        const auto view = slots.emplace_back(spinePool.Get());
        view->SetData(data, "A");
        view->timeScale = 1;
        view->Play(BFR::Constants::GetIdleUIAnimName(data), true);
    }
}

void UnitPackageIconRevolvingAnimation::StartTurning() {
    if (slots.size() >= 2) StartRoutine(slots.size() == 2 ? RotateTwoSlotsCoroutine() : RotateMultiSlotsCoroutine());
}

Routine UnitPackageIconRevolvingAnimation::RotateTwoSlotsCoroutine() {
    co_await WaitFrame();
    for (;; currentIndex = 1 - currentIndex) {
        const Ref<Node> outgoing = View(currentIndex), incoming = View(1 - currentIndex);
        const float half = duration / 2;
        outgoing->SetScale(frontScale);
        // The incoming figure was shrunk to nothing when it last went out, so its size has to be
        // restored before it swings in again.
        incoming->SetScale(backScale);
        // Both swing out, the incoming one is raised while they are apart, and both return to the
        // centre. The outgoing one shrinks away at the end, behind the other.
        const Sequence swap(this);
        swap.Append(tween::AnchorMove(outgoing, slot2_center + Vec2{slot2_right.x, 0}, half))
            .Join(tween::AnchorMove(incoming, slot2_center + Vec2{slot2_left.x, 0}, half))
            .AppendCallback([incoming] { incoming->SetAsLastSibling(); })
            .Join(tween::AnchorMove(outgoing, slot2_center, half))
            .Join(tween::AnchorMove(incoming, slot2_center, half))
            .Join(tween::Scale(incoming, frontScale, duration))
            .Insert(duration, tween::Scale(outgoing, 0.f, half));
        co_await swap;
        co_await WaitSeconds(interval);
    }
}

Routine UnitPackageIconRevolvingAnimation::RotateMultiSlotsCoroutine() {
    co_await WaitFrame();
    for (;; currentIndex = (currentIndex + 1) % Count(slots)) {
        // On the first pass the figures already stand at these poses, so the first visible move
        // comes only after `interval`.
        ApplySiblingOrder();
        const Sequence step(this);
        for (int i = 0; i < Count(slots); ++i)
            effects::JoinPose(step, View(i), PoseOf(i).position, PoseOf(i).scale, duration, Ease::OutQuad);
        co_await step;
        co_await WaitSeconds(interval);
    }
}

/// Counted from the left end of the line, or from the front of two.
int UnitPackageIconRevolvingAnimation::PlaceOf(int slot) const {
    // With three slots and slot 1 current, slot 0 gets (0 - 1 + 3) % 3 = 2, the right end. Adding
    // the count keeps the remainder from going negative.
    return (slot - currentIndex + Count(slots)) % Count(slots);
}

effects::Pose UnitPackageIconRevolvingAnimation::PoseOf(int slot) const {
    if (slots.size() == 1) return {slot3_center, {frontScale, frontScale}};
    if (slots.size() == 2) return {slot2_center, Vec2{1, 1} * (PlaceOf(slot) == 0 ? frontScale : backScale)};
    // Three slots lie at 0, 0.5 and 1 along the line, which gives scales of 1.7, 2 and 1.7 with
    // the default settings.
    const float along = static_cast<float>(PlaceOf(slot)) / static_cast<float>(slots.size() - 1);
    return {Lerp(slot3_left, slot3_right, along), Vec2{1, 1} * Lerp(frontScale, backScale, 2 * std::abs(along - 0.5f))};
}

void UnitPackageIconRevolvingAnimation::ApplyCurrentLayout() {
    for (int i = 0; i < Count(slots); ++i) PoseOf(i).ApplyTo(View(i));
    ApplySiblingOrder();
}

void UnitPackageIconRevolvingAnimation::ApplySiblingOrder() {
    const int count = Count(slots);
    // Raising from the last place down to the first leaves the current slot on top; from three
    // slots up, the middle one is then raised over it.
    for (int place = count - 1; place >= 0; --place) View((currentIndex + place) % count).SetAsLastSibling();
    if (count >= 3) View((currentIndex + count / 2) % count).SetAsLastSibling();
}

}  // namespace bf
