/*
 * Builds the node trees of four lobby popups and stores in each controller the nodes it changes or
 * listens to later. Each Build creates its panel under the given parent, fills it from top to
 * bottom and returns it. Texts made from an empty key start blank; the two announcement
 * controllers fill theirs in SetOnUI and attach their button taps in OnCreate, so the fields set
 * here must match what those methods use.
 */
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/SortingOrder.h"
#include "core/widgets/SpriteChangeController.h"
#include "ui/kit/Celebration.h"
#include "ui/kit/Kit.h"
#include "ui/lobby/onboarding/ContentsOpenGuideUIController.h"
#include "ui/lobby/onboarding/ContentsOpenUIController.h"
#include "ui/lobby/onboarding/TutorialRewardUIController.h"
#include "ui/lobby/onboarding/UseExpGuideUIController.h"

namespace bf {

using namespace kit;

ContentsOpenGuideUIController& ContentsOpenGuideUIController::Build(Node& parent) {
    auto& self = Panel<ContentsOpenGuideUIController>(parent, SortingOrder::kAnnouncement);
    auto overlay = Overlay(self);
    overlay.Ribbon("main_content_open_title").Width(860);

    auto stage = overlay.Group().Size(700, 560);
    Celebration(stage, kGold, 900);
    auto medal = stage.Icon("onboarding/medallion", 440);
    medal.Add<Pulse>(1.04f, 1.6f);
    // One hidden icon is stacked on the medal for each Contents value. IconOf reads the slot at
    // the value minus one, so value 3 finds the icon at index 2; this loop must keep adding icons
    // in enum order and skip none, or announcements show the wrong picture.
    for (const auto contents : EnumValues<Contents>()) {
        self.iconObjs.push_back(medal.Icon(ItemSpriteContainer::Instance()->contentIconDict[contents], 280).Hidden());
    }

    self.titleTMP = overlay.Text({}, kHuge).Name("title");
    self.closeButton = overlay.OutsideButton("text_tap_to_continue").Name("close");
    return self;
}

ContentsOpenUIController& ContentsOpenUIController::Build(Node& parent) {
    auto& self = Panel<ContentsOpenUIController>(parent, SortingOrder::kAnnouncement);
    auto popup = Popup(self, "contents_open_pu_title");
    // SetOnUI picks the sprite by the number of the dungeon, so the order of this list is tied to
    // the order of Enums::Dungeon. Insert a new dungeon at the same place in both.
    self.artwork = popup.Image("onboarding/gold_rush")
                       .Size(840, 460)
                       .Sprites({"onboarding/gold_rush", "onboarding/conqueror", "onboarding/boss", "onboarding/raid"});
    self.titleText = popup.Text({}, kTitle).Name("title").Tint(kGold);
    self.scriptText = popup.Text({}, kBody).Name("script");
    self.gotoButton = popup.Button("goto", "text_go").Size(420, 136);
    self.closeButton = popup.CloseButton();
    return self;
}

UseExpGuideUIController& UseExpGuideUIController::Build(Node& parent) {
    auto& self = Panel<UseExpGuideUIController>(parent);
    auto popup = Popup(self, "use_exp_guide_title");

    auto recipe = popup.Row(14).OnInset().Height(300);
    recipe.Icon("portrait/unit_1_shard_framed", 170);
    recipe.Icon("kit/plus", 60);
    recipe.Icon("items/gold_framed", 170);
    recipe.Icon("kit/arrow_right", 84);
    // Glow, portrait and upgrade badge share one group, so they overlap as a single result instead
    // of taking three more places in the row.
    auto result = recipe.Group().Size(230, 230);
    result.Glow(340, kGold);
    result.Icon("portrait/unit_1_A", 230);
    result.Icon("contents/upgrade", 96).At(kBottomRight, {16, 0});

    popup.Text("use_exp_guide_body", kBody);
    self.okButton = popup.Button("ok", "text_ok");
    return self;
}

TutorialRewardUIController& TutorialRewardUIController::Build(Node& parent) {
    auto& self = Panel<TutorialRewardUIController>(parent);
    auto popup = Popup(self, "tutorial_reward_title");

    auto prize = popup.Group().Size(600, 400);
    Celebration(prize, kGold, 620);
    prize.Icon("items/gold_chest", 300).Over(kCenter, {0, 30});
    self.rewardText = prize.Value({}, kTitle).Tint(kGold).At(kBottom);

    popup.Text("tutorial_reward_body", kBody);
    self.rewardButton = popup.Group().Size(kButtonSize).Button("reward", "text_claim", Hue::Green);
    return self;
}

}  // namespace bf
