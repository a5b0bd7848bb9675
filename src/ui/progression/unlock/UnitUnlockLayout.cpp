/*
 * Builds the screen that announces a new unit, hero or skill. The three kinds have their own
 * picture groups on one shared stage, with a title above and the name, description and button
 * below. The controller switches on the group and the effect that fit each announcement, so the
 * parts here may overlap.
 */
#include "core/widgets/ColorChangeController.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/kit/Celebration.h"
#include "ui/kit/Kit.h"
#include "ui/progression/unlock/UnitUnlockUIController.h"

namespace bf {
namespace {

using namespace kit;

/// Figures differ in size and footing, so each is fitted into the same place on the podium.
Ref<SkeletonGraphic> FigureOnPodium(Box stand) {
    // The podium is added before the figure, so the figure is drawn in front of it.
    stand.Icon("onboarding/podium", 560).Over(kBottom, {0, 70});
    auto& figure = stand.Group("figure").Size(620, 500).At(kBottom, {0, 92}).Add<SkeletonGraphic>();
    figure.fitToRect = true;
    // Keeps the figure moving even when game time is slowed or stopped.
    figure.unscaledTime = true;
    return figure;
}

}  // namespace

UnitUnlockUIController& UnitUnlockUIController::Build(Node& parent) {
    auto& self = Panel<UnitUnlockUIController>(parent);
    auto overlay = Overlay(self);
    // Opaque: the screen that brought the unit (a chest's result, with its own OK) would show through as a ghost.
    overlay.backdrop.Tint(kDim.WithAlpha(1));
    self.titleLocalizedTMP = overlay.Ribbon("main_new_pu_title").Width(860).label;

    auto stage = overlay.Group().Size(900, 680);
    // All five effects share the stage, and SetUnlockFx switches on one at most. The first three
    // belong to the tiers Normal, Rare and Epic.
    self.normalUnlockFx = Celebration(stage, kCream);
    self.rareUnlockFx = Celebration(stage, ColorOf(Hue::Blue));
    self.epicUnlockFx = Celebration(stage, ColorOf(Hue::Purple));
    self.heroUnlockFx = Celebration(stage, kGold);
    self.skillUnlockFx = Celebration(stage, ColorOf(Hue::Orange));
    self.unitInformationObject = stage.Group("unit");
    self.unitSpine = FigureOnPodium(self.unitInformationObject);
    self.heroInformationObject = stage.Group("hero");
    self.heroSpine = FigureOnPodium(self.heroInformationObject);
    auto skill = stage.Icon({}, 420).Name("skill");
    skill.Add<Pulse>(1.05f, 1.6f);
    // The node is switched on and off by Open, while the image receives the skill's sprite.
    self.skillInformationObject = skill;
    self.skillIconImage = skill;

    auto naming = overlay.Column(0);
    // The colours stand in the order of the ranks that SetUnlockFx uses: 0 for Normal, 1 for Rare,
    // 2 for Epic.
    auto grade = naming.Text({}, kHeading).Name("grade").Colors({kCream, kSky, Color::Hex(0xd9a6ff)});
    self.gradeTextObject = grade;
    self.gradeTextTMP = grade;
    self.gradeTextColorChangeController = grade;
    self.nameLocalizedTMP = naming.Text({}, kHuge).Name("name");
    self.scriptLocalizedTMP = overlay.Column().OnPanel().Pad({44, 36}).Width(880).Text({}, kBody).Name("script");
    self.closeButton = overlay.Button("close", "text_ok").Size(420, 136);
    return self;
}

}  // namespace bf
