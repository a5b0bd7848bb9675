#pragma once

#include "core/Enums.h"
#include "core/Singleton.h"
#include "preview/Cast.h"
#include "support/event/Event.h"

namespace bf {

class Camera;
class Missile;
class PreviewTab;
class PreviewUIController;
class SkeletonRenderer;

/// Plays one scripted fight at a time, over and over, on a stage beside the battlefield, which a camera of its own
/// films for the preview tabs and the patrol screen. The actors are borrowed from the battle, whose logic leaves them
/// alone; a script does everything for them, and `Reset` gives them all back.
class PreviewManager : public WithFirstInstance<PreviewManager> {
public:
    BF_NESTED_ENUM(PreviewState, Unit = 0, Hero = 1, Skill = 2, Patrol = 3);

    /// After the screens that show it. `world` stands at the world's origin.
    static PreviewManager& Build(Node& world);

    /// Replaces whatever plays. `shownId` is a unit id, hero type or skill; one without a script leaves the stage
    /// empty.
    void PlayPreview(PreviewState state, int shownId);
    /// Stops the demonstration and clears the stage. The camera stays as it is.
    void Reset();

    /// Its `target` is the picture of the stage.
    Ref<Camera> renderCamera;

protected:
    void OnStart() override;

private:
    using Script = Routine (PreviewManager::*)();

    enum class Shot { AtCenter, AtFeet, Intensified };
    /// How the hand drags a skill in the overlay: over the drop point to the exit point, where it lets go.
    struct SkillGesture {
        float areaScale;
        Vec2 dropPoint;
        Vec2 exitPoint;
    };
    struct SkillScene {
        preview::Cast allyHobbits;
        preview::Cast enemyArchers;
    };

    void BuildScenery();
    void ConnectScreens();
    void Close();

    void PlayUnitPreview();
    void PlayHeroPreview();
    void PlaySkillPreview();
    void PlayPatrolPreview();
    void Start(Script script);
    Routine PlayPass(Script script);
    void FadeOut(Action onComplete);

    // The steps that take something for the length of a pass. All others are in Steps.h.

    preview::Actor GetUnit(int UnitId, Vec2 spawnPosition);
    preview::Actor GetHero(Enums::HeroType heroType, Vec2 spawnPosition);
    preview::Cast Spawn(int UnitId, const preview::Marks& marks);
    /// Puts their clips, moves, numbers and shots on real time, as a hero's are.
    preview::Cast OnRealTime(preview::Cast cast);
    /// A harmless shot of the shooter's kind. One that is still in the air at the end of the pass never arrives.
    void Fire(preview::Actor shooter, preview::Actor target, Action onArrival, Shot shot = Shot::AtCenter);

    // demonstrations/MeleeUnits.cpp
    Routine PlayHobbitPreview();
    Routine PlayKnightPreview();
    Routine PlayGiantPreview();
    Routine PlayGoblinPreview();
    Routine PlaySamuraiPreview();
    Routine PlayLancerPreview();
    Routine PlayGoblinSapperPreview();
    Routine PlayGolemPreview();
    Routine PlayDragonFighterPreview();
    Routine PlayHorsePreview();
    Routine PlayPatrolKnightPreview();

    // demonstrations/RangedUnits.cpp
    Routine PlayArcherPreview();
    Routine PlayWizardPreview();
    Routine PlayMusketPreview();
    Routine PlayHawkPreview();
    Routine PlayWolfRiderPreview();
    Routine PlayDragonPreview();
    Routine PlayNinjaPreview();
    Routine PlayDestroyerPreview();
    Routine PlayFreischutzPreview();

    // demonstrations/SupportUnits.cpp
    Routine PlayShielderPreview();
    Routine PlayGuardianKnightPreview();
    Routine PlayBlacksmithPreview();
    Routine PlayPriestPreview();
    Routine PlayTemplePriestPreview();

    // demonstrations/Heroes.cpp
    Routine PlayElianPreview();
    Routine PlayBritaPreview();
    Routine PlaySylphPreview();
    Routine PlayZairPreview();
    Routine PlayKreekPreview();
    Routine PlaySeraphPreview();

    // demonstrations/Skills.cpp
    SkillScene MarchArmies();
    Routine DragSkill(SkillGesture gesture);
    Routine PlayMeteorPreview();
    Routine PlayFreezePreview();
    Routine PlayForthekingPreview();
    Routine PlayAttackPreview();

    Ref<PreviewTab> unitInfo_previewUI;
    Ref<PreviewTab> heroInfo_previewUI;
    Ref<PreviewTab> skillInfo_previewUI;
    Ref<PreviewUIController> previewUI;
    Ref<Node> skillHandRect;
    /// Holds the skills' props.
    Ref<Node> skillPreviewObject;
    Ref<SkeletonRenderer> attackPreview_oakSkeleton;

    RoutineHandle currentPreviewCoroutine;
    PreviewState currentPreviewState = PreviewState::Unit;
    int id = 0;
    /// Goes up with every reset.
    int pass = 0;
    std::vector<Ref<SkeletonRenderer>> unscaledSkeletonList;
    /// Gives back all that this pass has taken.
    Event<> OnPreviewEnd;
};

}  // namespace bf
