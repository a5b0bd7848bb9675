/*
 * Builds the stage once and wires it to the screens. `BuildScenery` creates the camera and its
 * render texture, and `ConnectScreens` then hands that texture to the pictures, so the two must
 * run in this order. The screens' controllers must exist beforehand, because their instances are
 * used straight away.
 */
#include "battle/combat/skills/AttackSkill.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/Image.h"
#include "preview/Placements.h"
#include "preview/PreviewManager.h"
#include "preview/PreviewUIController.h"
#include "preview/PreviewUnitEffectContainer.h"
#include "ui/events/patrol/PatrolUIController.h"
#include "ui/progression/heroes/HeroInfoTabs.h"
#include "ui/progression/heroes/HeroInfoUIController_New.h"
#include "ui/progression/skills/SkillInfoTabs.h"
#include "ui/progression/skills/SkillInfoUIController.h"
#include "ui/progression/units/UnitInfoTabs.h"
#include "ui/progression/units/UnitInfoUIController_New.h"
#include "ui/progression/units/UnitPreviewUIController.h"

namespace bf {
namespace {

/// The picture is a close crop of what the camera sees, so that a foot soldier fills a quarter of its height.
constexpr float kZoom = 2.2f;
// Far below zero, so that the backdrop is drawn behind sprites of ordinary order.
constexpr int kBackdropOrder = -100;

}  // namespace

PreviewManager& PreviewManager::Build(Node& world) {
    Node& node = world.AddChild("PreviewStage");
    // The scenery is added as children, so it moves with this node.
    node.SetPosition(preview::kStageCenter);
    auto& self = node.Add<PreviewManager>();
    self.BuildScenery();
    self.ConnectScreens();
    return self;
}

void PreviewManager::BuildScenery() {
    auto& backdrop = GetNode().AddChild("Backdrop").Add<SpriteRenderer>();
    backdrop.sprite = "preview/backdrop";
    backdrop.sortingOrder = kBackdropOrder;

    renderCamera = GetNode().AddChild("Camera").Add<Camera>();
    renderCamera->target = std::make_shared<RenderTexture>(PreviewTab::kPictureSize);
    renderCamera->zoom = kZoom;
    // Stays off until `PlayPreview` turns it on.
    renderCamera->SetEnabled(false);

    skillPreviewObject = GetNode().AddChild("SkillProps");
    skillPreviewObject->SetActive(false);
    // Hangs under the props node, so switching that node shows or hides the oak as well.
    attackPreview_oakSkeleton = AttackSkill::BuildOak(*skillPreviewObject);
    PreviewUnitEffectContainer::Build(GetNode());
}

void PreviewManager::ConnectScreens() {
    unitInfo_previewUI = UnitInfoUIController_New::Instance()->previewTab;
    heroInfo_previewUI = HeroInfoUIController_New::Instance()->previewTab;
    skillInfo_previewUI = SkillInfoUIController::Instance()->previewTab;
    // All of these share one texture, so whichever screen is open shows the same running
    // demonstration.
    for (const auto& picture :
         {unitInfo_previewUI->rawImage, heroInfo_previewUI->rawImage, skillInfo_previewUI->rawImage,
          UnitPreviewUIController::Instance()->rawImage, PatrolUIController::Instance()->rawImage}) {
        picture->texture = renderCamera->target;
    }
    // The overlay is attached to the skill tab's picture, so the other screens do not carry it.
    previewUI = PreviewUIController::Build(skillInfo_previewUI->rawImage->GetNode());
    // Kept here so that `Reset` can stop the hand's tweens.
    skillHandRect = previewUI->hand;
}

}  // namespace bf
