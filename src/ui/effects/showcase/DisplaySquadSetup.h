#pragma once

#include "ui/effects/EffectSteps.h"

namespace bf {

/// Lines up to four children, those that are shown, in a centred row. On request they slide apart to the right and
/// grow, hold, and come back.
class DisplaySquadSetup : public Component {
public:
    void PlaySpreadAnimation();
    void StopAnimation();
    /// Puts the children back but leaves a running spread alone.
    void ResetToOriginalPositions();
    void ArrangeObjects();
    void RefreshLayout() { ArrangeObjects(); }
    void AutoAssignChildObjects() { effects::FillEmptySlots(childObjects, GetNode()); }
    int GetActiveObjectCount() const { return activeChildCount; }

    void SetSpacing(float value);
    void SetLoop(bool value) { loop = value; }
    void SetLoopInterval(float value) { loopInterval = value; }
    void SetPlayOnWake(bool value) { playOnWake = value; }

    float spreadDistance = 50;
    float spreadScale = 1.1f;
    float animationDuration = 0.5f;
    float holdDuration = 1;
    Ease spreadEase = Ease::OutBack;
    Ease returnEase = Ease::InBack;
    /// Left empty: the first four children.
    effects::Nodes childObjects;

private:
    void OnStart() override;
    void OnDisable() override;
    std::vector<int> DisplayedSlots() const;
    Vec2 RestPosition(int rank, int count) const { return {effects::FromMiddle(rank, count) * spacing, 0}; }
    void RestoreScalesAndRotations();

    float spacing = 20;
    bool playOnWake = false;
    bool loop = false;
    float loopInterval = 0.5f;
    int activeChildCount = 0;
    std::vector<effects::Pose> rests;
    Sequence animationSequence;
};

}  // namespace bf
