/*
 * Builds a hidden overlay on a picture and switches its parts on and off. Build nests the skill
 * icons and a hand with its circle under one scaled group, and keeps the references through which
 * the setters act. SetOnUI opens the overlay with icons and hand both hidden. SetSkillUI then
 * picks an icon, while the hand is shown and moved through its public reference.
 */
#include "preview/PreviewUIController.h"

#include "core/assets/ItemSpriteContainer.h"
#include "core/widgets/SpriteChangeController.h"
#include "preview/Placements.h"
#include "support/collections/Lists.h"
#include "ui/kit/Kit.h"

namespace bf {

using namespace kit;

namespace {

// The hand's points are measured from this point of the picture, and at this scale.
constexpr Vec2 kGestureOrigin{304, -196};
// At this scale an icon of 92 comes out 115 wide, and the circle of 140 comes out 175.
constexpr float kGestureScale = 1.25f;
constexpr float kSkillSize = 92;
constexpr float kAreaDiameter = 140;
constexpr Vec2 kHandSize{72, 90};
constexpr Vec2 kFingertip{0.3f, 0.97f};

}  // namespace

PreviewUIController& PreviewUIController::Build(Node& picture) {
    using enum Enums::Skill;
    auto root = Box(picture).Group("skillOverlay").Clip().Hidden();
    auto& self = root.Add<PreviewUIController>();
    self.UIAnchor = root;
    auto gesture = root.Group().Size(1, 1).At(kCenter, kGestureOrigin).Scale(kGestureScale);

    auto buttons = gesture.Group("buttons").Size(kSkillSize, kSkillSize).At(kCenter, preview::defaultSkillPosition);
    self.skillUIObject = buttons;
    // SetSkillUI matches an icon's index plus one to the enum's value, so this order must follow
    // those values from 1.
    for (const auto skill : {Meteor, Freeze, ForTheKing, Attack}) {
        self.skillUIList.push_back(buttons.Icon(ItemSpriteContainer::Instance()->skillFrameDict[skill], kSkillSize));
    }

    auto pointer = gesture.Group("hand").Size(1, 1).Hidden();
    self.hand = pointer;
    auto area = pointer.Image().Size(kAreaDiameter, kAreaDiameter).Sprites({"effects/area_red", "effects/area_green"});
    self.skillAreaRect = area;
    self.areaSpriteController = area;
    pointer.Image("kit/hand").Size(kHandSize).Pivot(kFingertip);
    return self;
}

// The circle's own switch, sprite and scale stay as last set, since only its parent is hidden
// here.
void PreviewUIController::SetOnUI() {
    SetActive(true);
    UIAnchor->SetAnchoredPosition({});
    skillUIObject->SetActive(false);
    hand->SetActive(false);
}

void PreviewUIController::CloseUI() { SetActive(false); }

void PreviewUIController::SetSkillUI(Enums::Skill skillType) {
    skillUIObject->SetActive(true);
    // A value of 3 leaves on the icon at index 2 alone, and 0 matches none.
    for (int i = 0; i < Count(skillUIList); ++i) skillUIList[i]->SetActive(i + 1 == ToInt(skillType));
}

void PreviewUIController::SetOnOffSkillUI(bool isOn) { skillUIObject->SetActive(isOn); }

void PreviewUIController::SetAreaSprite(int index) { areaSpriteController->SetSprite(index); }

void PreviewUIController::SetAreaScale(float scale) { skillAreaRect->SetScale(scale); }

void PreviewUIController::SetOnOffArea(bool isOn) { skillAreaRect->SetActive(isOn); }

}  // namespace bf
