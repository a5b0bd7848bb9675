#pragma once

#include "ui/effects/EffectSteps.h"

namespace bf {

/// Six orbs circle a knight on a tilted orbit, then fall into him; a burst plays and his wings unfold. After a pause it
/// all starts again. The orbs are built beside the knight, and it runs on game time.
class KnightIconEvolutionEffect : public Component {
public:
    static constexpr int OrbCount = 6;
    using OrbTemplate = std::function<Ref<Node>(Node& parent)>;

    void StartOrbiting();
    void StopOrbiting();
    void PlayEvolution();
    void ResetEffect();

    Ref<Node> knightIcon, leftWing, rightWing, mergeEffect;
    OrbTemplate yellowOrbTemplate, purpleOrbTemplate;

    float orbitRadius = 120;
    float orbitSpeedDegreesPerSec = 90;
    /// Towards the near side of the orbit.
    Vec2 frontDirection{0, 1};
    float orbitEllipseYSquash = 0.52f;
    /// Straight behind the knight, an orb's size, height and opacity are multiplied by these.
    float orbitBehindScaleMul = 0.66f, orbitBehindYSqueezeMul = 0.78f, orbitBehindAlphaMul = 0.84f;

    float mergeDuration = 0.4f;
    Curve mergePositionCurve = Curve::EaseInOut(0, 0, 1, 1);
    Curve mergeScaleCurve = Curve::EaseInOut(0, 1, 1, 0);
    bool deactivateMergeEffectOnReset = true;

    float delayBeforeWings = 0.04f;
    float wingSpreadDuration = 0.45f;
    Curve wingSpreadCurve{{{0, 0, 2, 2}, {1, 1}}};
    bool hideWingsUntilEvolution = true;
    float wingSpreadFoldAngleZ = 78;
    bool invertWingFoldZ = false;
    Vec2 wingGatherAnchoredOffset;

    bool orbitOnEnable = true;
    bool resetOnEnable = true;
    /// 0 or less: never, unless it loops.
    float autoEvolutionAfterSeconds = 2.5f;
    bool loopEvolution = true;
    float delayBetweenEvolutionLoops = 0.35f;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;

    void BuildOrbs();
    Vec2 GetOrbitOffset(float degrees) const;
    /// From -1 straight behind the knight to 1 straight in front.
    float Frontness(Vec2 offset) const;
    void PlaceOrbs();
    void ApplyOrbSiblingOrdering();
    void ResetVisualsImmediate();
    void ScheduleAutoEvolution();
    Routine EvolutionRoutine();
    Routine MergeOrbs();
    void PlayMergeEffect();
    void SpreadWings(float progress);

    effects::Nodes _orbs;
    std::vector<effects::Pose> orbRests, wingRests;
    float _orbitAngle = 0;
    bool _orbiting = false;
    RoutineHandle _evolutionRoutine;
    Tween autoEvolution;
};

}  // namespace bf
