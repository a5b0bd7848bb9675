#pragma once

#include "engine/scene/Node.h"
#include "support/record/Enum.h"

namespace bf {

/// One figure of the lobby's scenery. A dynamic one crosses from its place to the mirror image of that place.
class StageBackgroundBaseUnit : public Component {
public:
    BF_NESTED_ENUM(ActionType, Fixed = 0, Dynamic = 1);

    explicit StageBackgroundBaseUnit(ActionType actionType) : actionType(actionType) {}

    const ActionType actionType;

    /// Takes the present place as the start. The crossing lasts as long as half of it would at `moveSpeed`.
    void SetUnit(float moveSpeed, Action onArrive);
    void Run();
    void Stop() { isRun = false; }

private:
    void OnFrame() override;

    // From the strip's middle, in canvas units
    Vec2 startPosition, endPosition;
    float duration = 0;
    float timer = 0;
    bool isRun = false;
    Action OnArrive;
};

/// The figures that enliven the lobby's scenery. When every figure of the list has crossed it, they start over; a
/// figure of the list that stands still is never done, so the round it is in is the last.
class StageBackgroundUIController : public Component {
public:
    /// The parent's origin is the foot of the chapter's landmark.
    static StageBackgroundUIController& Build(Node& parent);

    std::vector<Ref<StageBackgroundBaseUnit>> unitList;
    /// World units per second.
    float moveSpeed = 1;

    void Init();
    void Play();
    void Stop();

private:
    void CountArrival();

    int replayCount = 0;
    int arriveCount = 0;
};

}  // namespace bf
