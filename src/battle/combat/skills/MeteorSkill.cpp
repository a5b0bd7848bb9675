/*
 * Runs a cast as a chain of timed steps on parts that are built once and reused. FireSkill places
 * and scales the object, starts the fall and the small meteors, and hands over to StartStrikes
 * when the fall is done; that pulses one trigger collider and in the end calls RemoveSkill. The
 * delays belong to this object, so ResetSkill can cut a cast off at any point by killing them
 * together.
 */
#include "battle/combat/skills/MeteorSkill.h"

#include "battle/combat/effects/Effect.h"
#include "battle/combat/missiles/Attacker.h"
#include "core/sound/SfxController.h"
#include "data/roster/SkillDataArchive.h"
#include "engine/physics/Collider.h"
#include "engine/time/Random.h"
#include "engine/tween/Tween.h"

namespace bf {
namespace {

constexpr std::string_view kFallClip = "skill_idx_1_A";
constexpr int kSmallMeteors = 8;
constexpr float kSmallMeteorScale = 0.55f;
constexpr int kStrikes = 4;
// Game seconds
constexpr float kFallSeconds = 0.7f;
constexpr float kShowerSeconds = 2.2f;
constexpr float kSmallMeteorInterval = 0.2f;
constexpr float kStrikeInterval = 0.5f;
constexpr float kStrikeSeconds = 0.1f;

}  // namespace

// The parts are made for a radius of 1; a cast scales the whole object to the skill's own.
void MeteorSkill::OnAttach() {
    targetFx = AddEffect(GetNode(), "fx_meteor_target", kGroundFxOrder);
    arrowFx = AddEffect(GetNode(), "fx_meteor", kBurstFxOrder);
    for (int i = 0; i < kSmallMeteors; ++i) {
        arrowFxList.push_back(AddEffect(GetNode(), "fx_meteor", kBurstFxOrder));
        arrowFxList.back()->GetNode().SetScale(kSmallMeteorScale);
    }

    Node& hitBox = GetNode().AddChild("Strike");
    hitBox.layer = field::kHeroLayer;
    coll = hitBox.Add<Collider>(Shape::Circle(1));
    coll->isTrigger = true;
    coll->triggerLayers = field::OpponentMask(false);
    coll->SetEnabled(false);
    attacker = hitBox.Add<SkillAttacker>();
}

void MeteorSkill::ResetSkill() {
    SkillController::ResetSkill();
    // Without this, a delay still pending would switch the collider or a meteor on again after the
    // reset.
    tween::Kill(this);
    RemoveSkill();
    // RemoveSkill hides only the large meteor and the ring, so the small ones are put away here.
    for (const auto& meteor : arrowFxList) meteor->SetActive(false);
    coll->SetEnabled(false);
}

void MeteorSkill::FireSkill(Vec2 position) {
    SkillController::FireSkill(position);
    const float area = SkillDataArchive::Instance()->GetSkillArea(Enums::Skill::Meteor);
    GetNode().SetPosition(position);
    GetNode().SetScale(area);
    coll->SetEnabled(false);
    ShowEffect(*targetFx, "idle");
    ShowEffect(*arrowFx, kFallClip);
    PlaySfx(&SfxController::Sfx_Skill01_01);
    ScatterSmallMeteors(position, area);
    tween::Delay(this, kFallSeconds, [this] { StartStrikes(); });
}

void MeteorSkill::RemoveSkill() {
    arrowFx->SetActive(false);
    targetFx->SetActive(false);
}

void MeteorSkill::ScatterSmallMeteors(Vec2 position, float area) {
    auto& random = Random::Cosmetic();
    float delay = 0;
    for (const auto& meteor : arrowFxList) {
        // The area is a radius, so the offsets fill a square one radius wide; its corners lie
        // about 0.71 radii out, inside the circle.
        const Vec2 offset{random.Range(-area / 2, area / 2), random.Range(-area / 2, area / 2)};
        meteor->GetNode().SetPosition(position + offset);
        meteor->SetActive(false);
        tween::Delay(this, delay, [meteor] { ShowEffect(*meteor, kFallClip); });
        // The eight start 0.2 seconds apart, from 0 to 1.4 seconds after the cast, so the later
        // ones fall while the strikes are under way.
        delay += kSmallMeteorInterval;
    }
}

void MeteorSkill::StartStrikes() {
    PlaySfx(&SfxController::Sfx_Skill01_02);
    attacker->ResetAttacker();
    attacker->SetDamage(SkillDataArchive::Instance()->GetMeteorDamage() / kStrikes);
    for (int strike = 0; strike < kStrikes; ++strike) {
        // The collider is on from 0 to 0.1, 0.5 to 0.6, 1.0 to 1.1 and 1.5 to 1.6 seconds after
        // the fall.
        tween::Delay(this, strike * kStrikeInterval, [this] {
            coll->SetEnabled(true);
            tween::Delay(this, kStrikeSeconds, [this] { coll->SetEnabled(false); });
        });
    }
    // Counted from the first strike, so 2.9 seconds after the cast.
    tween::Delay(this, kShowerSeconds, [this] { RemoveSkill(); });
}

}  // namespace bf
