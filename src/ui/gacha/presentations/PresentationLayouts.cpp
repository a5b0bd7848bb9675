/*
 * Builds the node trees of the two box shows and fills in the fields their controllers work with.
 * Each Build adds the controller to the root of its tree and then stores references to the
 * children it creates. SampleItem supplies the template from which either show makes its items.
 */
#include "ui/gacha/presentations/BoxOpeningController.h"
#include "ui/gacha/presentations/GachaBoxOpeningController.h"
#include "ui/gacha/result/ChestEffects.h"
#include "ui/kit/Kit.h"

namespace bf {

using namespace kit;

namespace {

scene::Template<Node> SampleItem(Sprite picture, float size) {
    // Captures by value, because the template is called long after SampleItem has returned.
    return [=](Node& parent) -> Ref<Node> {
        auto item = Box(parent).Icon(picture, size).At(kCenter).Name("sample");
        // The puff is built hidden, so each item switches on its own.
        SparklePuff(item)->SetActive(true);
        return item;
    };
}

}  // namespace

BoxOpeningController& BoxOpeningController::Build(Node& parent) {
    auto show = Box(parent).Column().Name("BoxOpeningController");
    auto& self = show.Add<BoxOpeningController>();

    auto stage = show.Group().Height(560);
    self.boxOpeningEffect = ChestBurst(stage);
    // The CanvasGroup carries the alpha that the cross-fade changes. Both pictures have the same
    // size, so the box does not jump as one replaces the other.
    self.closedBoxImage = stage.Icon("chests/normal_closed", 540).Add<CanvasGroup>();
    self.openedBoxImage = stage.Icon("chests/normal_open", 540).Add<CanvasGroup>();
    self.itemParent = show.Group("items").Height(900);
    self.testItem = SampleItem("items/gold_framed", 140);

    auto buttons = show.Row();
    self.normalBoxButton = buttons.Button("normal", "ui_shop_box_title_normal", Hue::Blue).Width(420);
    self.epicBoxButton = buttons.Button("epic", "ui_shop_box_title_hard", Hue::Purple).Width(420);
    return self;
}

GachaBoxOpeningController& GachaBoxOpeningController::Build(Node& parent) {
    auto show = Box(parent).Column().Name("GachaBoxOpeningController");
    auto& self = show.Add<GachaBoxOpeningController>();

    auto stage = show.Group("stage").Height(1300);
    auto effects = stage.Group("effects");
    self.effectParent = effects;
    // The names come from the fields that PlayRarityEffect compares with; an effect under another
    // name would be filtered out.
    ChestBurst(effects, kSky).Name(self.normalEffectName);
    ChestBurst(effects, kGold).Name(self.rareEffectName);
    ChestBurst(effects, ColorOf(Hue::Purple)).Name(self.epicEffectName);

    // No picture yet: ShowBox sets one at each step.
    self.boxImage = stage.Icon({}, 400).At(kCenter).Scale(1.4f);
    self.closedBoxSprite = "chests/epic_closed";
    self.openedBoxSprite = "chests/epic_open";
    self.rewardActiveParent = stage.Group("rewards");
    self.rewardCenterPosition = {0, 440};
    // The sample starts at y = -60 and ends at 440, so it rises by 500.
    self.testRewards = {{SampleItem("items/diamond_framed", 240), RewardRarity::Epic, {0, -60}}};

    auto buttons = show.Row();
    self.spawnButton = buttons.Button("spawn", "box_presentation_bring", Hue::Blue);
    self.openButton = buttons.Button("open", "box_presentation_open");
    return self;
}

}  // namespace bf
