/*
 * Lays out the figures of the lobby's scenery and keeps the moving ones walking in rounds. Build
 * makes a node for each entry of the table and puts those that move on the list, then Init gives
 * each its route and leaves the strip hidden. Play starts a round, every arrival is counted, and
 * the last one calls Play again until Stop ends it.
 */
#include "ui/lobby/main_menu/StageBackgroundUIController.h"

#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/time/Time.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

using ActionType = StageBackgroundBaseUnit::ActionType;

struct Figure {
    const char* skeleton;
    Vec2 position;
    float scale;
    ActionType action = ActionType::Fixed;
};

/// Back to front. Those that move start outside the screen, and the further out, the rarer they come by.
constexpr Figure kFigures[] = {
    {"unit_2", {-262, -44}, 1.45f},
    {"unit_5", {250, -56}, 1.45f},
    {"unit_3", {-96, -84}, 1.5f},
    {"unit_1", {-1300, -132}, 1.1f, ActionType::Dynamic},
};

}  // namespace

void StageBackgroundBaseUnit::SetUnit(float moveSpeed, Action onArrive) {
    startPosition = GetNode().LocalPosition();
    endPosition = {-startPosition.x, startPosition.y};
    // Canvas units become world units here, the measure of the speed. A start at x 0 gives a
    // duration of 0, which OnFrame takes as arrived at once.
    duration = std::abs(startPosition.x) / Canvas::kUnitsPerWorldUnit / moveSpeed;
    OnArrive = std::move(onArrive);
}

void StageBackgroundBaseUnit::Run() {
    if (actionType != ActionType::Dynamic) return;
    isRun = true;
    timer = 0;
    GetNode().SetLocalPosition(startPosition);
}

void StageBackgroundBaseUnit::OnFrame() {
    if (!isRun) return;
    // The timer is the share of the crossing done, from 0 to 1, not a count of seconds.
    timer = duration > 0 ? timer + Time::Delta() / duration : 1;
    GetNode().SetLocalPosition(Lerp(startPosition, endPosition, Clamp01(timer)));
    if (timer < 1) return;
    // Cleared before the call, because the last arrival leads through Play back to Run, which sets
    // it again. Cleared afterwards, this figure would stand still in the new round.
    isRun = false;
    OnArrive();
}

StageBackgroundUIController& StageBackgroundUIController::Build(Node& parent) {
    auto strip = kit::Box(parent).Group("figures");
    auto& self = strip.Add<StageBackgroundUIController>();
    self.moveSpeed = 0.6f;
    for (const Figure& figure : kFigures) {
        auto box = strip.Group(figure.skeleton).Over(kit::kCenter, figure.position).Scale(figure.scale);
        auto& view = box.Add<SkeletonGraphic>();
        view.SetData(figure.skeleton, "A");
        const bool moves = figure.action == ActionType::Dynamic;
        view.Play(moves ? "walk" : "idle", true);
        view.flipX = figure.position.x > 0;
        // A figure of the strip's list that never arrives would hold its next round back for good: those that stand
        // still are scenery beside the list.
        if (moves) self.unitList.push_back(box.Add<StageBackgroundBaseUnit>(figure.action));
    }
    self.Init();
    return self;
}

void StageBackgroundUIController::Init() {
    replayCount = static_cast<int>(unitList.size());
    // SetUnit reads the node's present place, so the figures must already stand at their starts.
    for (const auto& unit : unitList) unit->SetUnit(moveSpeed, [this] { CountArrival(); });
    SetActive(false);
}

void StageBackgroundUIController::Play() {
    arriveCount = 0;
    SetActive(true);
    for (const auto& unit : unitList) unit->Run();
}

void StageBackgroundUIController::Stop() {
    arriveCount = 0;
    for (const auto& unit : unitList) unit->Stop();
    SetActive(false);
}

void StageBackgroundUIController::CountArrival() {
    if (++arriveCount == replayCount) Play();
}

}  // namespace bf
