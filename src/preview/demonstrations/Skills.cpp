// The skills' demonstrations: while two small armies close in, a hand drags the skill onto the field.
#include "battle/combat/effects/Effect.h"
#include "battle/combat/effects/UnitFxController.h"
#include "battle/combat/skills/AttackSkill.h"
#include "battle/combat/skills/SkillManager.h"
#include "core/Constants.h"
#include "preview/Placements.h"
#include "preview/PreviewManager.h"
#include "preview/PreviewUIController.h"
#include "preview/Steps.h"

namespace bf {

using namespace preview;
using BFR::Constants::HalfSeconds, BFR::Constants::OneSecond;

// Plays four skill demonstrations as coroutines that share one staging. Each starts the same
// march, keeps the one group its skill will act on, waits out the hand's drag and then shows the
// result on that group. The walks run on their own while the coroutine waits, so the armies keep
// closing in behind the hand. The drag switches the skill UI on and leaves it on; each
// demonstration switches it off at its own moment after the skill has taken effect.
PreviewManager::SkillScene PreviewManager::MarchArmies() {
    const auto march = [this](int unitId, const Marks& start, const Marks& meeting, float shift) {
        const Cast group = Spawn(unitId, start);
        // Unit i walks to mark i, so a group needs at least as many meeting marks as it has units.
        for (int i = 0; i < group.Size(); ++i) WalkTo(group[i], meeting.at(i) + Vec2{shift, 0}, 6).SetDelay(0.5f);
        return group;
    };
    SkillScene armies;
    // Both sides share the same meeting marks, and only the shift keeps them apart: hobbits at
    // -0.2 and 0.2 stop 0.4 from each other, archers at -1.2 and 1.2 stop 2.4 apart.
    armies.allyHobbits = march(kHobbit, skillPreview_allyHobbitTransform, skillPreview_hobbitMeetingTransform, -0.2f);
    march(kArcher, skillPreview_allyArcherTransform, skillPreview_archerMeetingTransform, -1.2f);
    march(kEnemyHobbit, skillPreview_enemyHobbitTransform, skillPreview_hobbitMeetingTransform, 0.2f);
    armies.enemyArchers =
        march(kEnemyArcher, skillPreview_enemyArcherTransform, skillPreview_archerMeetingTransform, 1.2f);
    return armies;
}

Routine PreviewManager::DragSkill(SkillGesture gesture) {
    previewUI->SetOnOffSkillUI(true);
    previewUI->SetOnOffArea(false);
    previewUI->SetAreaScale(gesture.areaScale);
    skillHandRect->SetActive(true);
    skillHandRect->SetAnchoredPosition(defaultSkillPosition);
    co_await OneSecond;
    previewUI->SetOnOffArea(true);
    previewUI->SetAreaSprite(0);
    const auto moveHand = [hand = skillHandRect](Vec2 point) {
        return tween::AnchorMove(hand, point, 1).SetEase(Ease::OutCubic);
    };
    // The second move starts from the end of the first, since both drive the same hand. The
    // gesture is captured by value because the callbacks run after this statement is over.
    moveHand(gesture.dropPoint).OnComplete([this, moveHand, gesture] {
        previewUI->SetAreaSprite(1);
        moveHand(gesture.exitPoint).OnComplete([this] { skillHandRect->SetActive(false); });
    });
    // Covers the two moves of one second each, so a caller resumes about when the hand disappears,
    // three seconds after the drag began.
    co_await WaitSeconds(2);
}

Routine PreviewManager::PlayMeteorPreview() {
    constexpr SkillGesture kGesture{1.35f, {-113, 58}, {-65, 131}};
    const Cast archers = MarchArmies().enemyArchers;
    co_await DragSkill(kGesture);
    // Not through the manager, which would count it as a cast of the player's.
    SkillManager::Instance()->GetSkillCont(Enums::Skill::Meteor)->FireSkill(meteorPreview_skillPosition);
    previewUI->SetOnOffSkillUI(false);
    co_await WaitSeconds(0.7f);
    // The archers fall one after another: the third dies 0.7 + 0.1 + 0.1 = 0.9 seconds after the
    // cast.
    for (const Actor archer : archers) {
        Kill(archer);
        co_await WaitSeconds(0.1f);
    }
    co_await HalfSeconds;
}

Routine PreviewManager::PlayFreezePreview() {
    constexpr SkillGesture kGesture{1.35f, {-70, 58}, {-40, 131}};
    const Cast archers = MarchArmies().enemyArchers;
    co_await DragSkill(kGesture);
    // The march lasts 0.5 + 6 seconds and the drag only three, so the archers are still walking
    // here and would otherwise slide on while frozen.
    StopMoves(archers);
    for (const Actor archer : archers) archer->SetFreeze(3);
    previewUI->SetOnOffSkillUI(false);
    co_await OneSecond;
}

Routine PreviewManager::PlayForthekingPreview() {
    constexpr SkillGesture kGesture{1.85f, {-221, 58}, {-346, 143}};
    const Cast hobbits = MarchArmies().allyHobbits;
    co_await DragSkill(kGesture);
    for (const Actor hobbit : hobbits) {
        // Each hobbit's list must hold at least two effects, as the two parts are shown together.
        ShowEffect(*hobbit->fxController->forthekingFx.at(0), "skill_idx_3_A", true);
        ShowEffect(*hobbit->fxController->forthekingFx.at(1), "skill_idx_3_B", true);
    }
    previewUI->SetOnOffSkillUI(false);
    co_await OneSecond;
}

Routine PreviewManager::PlayAttackPreview() {
    constexpr SkillGesture kGesture{1.5f, {-113, 58}, {-65, 131}};
    constexpr float kOakSpeed = 8, kOakHeight = 2;
    const Cast archers = MarchArmies().enemyArchers;
    co_await DragSkill(kGesture);
    // Registered before the throw is awaited, so that the hiding is already in place if the
    // preview ends in mid-flight.
    OnPreviewEnd.Add(this, [this] { attackPreview_oakSkeleton->SetActive(false); });
    co_await AttackSkill::Throw(attackPreview_oakSkeleton, attackPreview_oakStartPosition, attackPreview_oakEndPosition,
                                kOakSpeed, kOakHeight);
    const Cast hobbits = Spawn(kHobbit, attackPreview_summonHobbitTransform);
    // They land behind the archers, who turn round.
    for (const Actor archer : archers) archer->unitObj->SetScale(1);
    for (const Actor hobbit : hobbits) hobbit->unitObj->SetScale({-1, 1});
    Attack(archers + hobbits);
    co_await HalfSeconds;
    Kill(archers);
    previewUI->SetOnOffSkillUI(false);
    co_await HalfSeconds;
}

}  // namespace bf
