/*
 * Assembles the result screen and its reward cells and hands the parts to the components that
 * drive them. The page stacks a stage with the chest, a scrolling list and the buttons. The list
 * starts without rewards: its cells come from a pool that the controller draws on.
 */
#include "ui/gacha/album/AlbumCardItem.h"
#include "ui/gacha/boxes/DropBoxButtons.h"
#include "ui/gacha/result/ChestEffects.h"
#include "ui/gacha/result/GachaResultBackgroundColor.h"
#include "ui/gacha/result/GachaResultUIController.h"
#include "ui/gacha/result/GachaRewardItem.h"
#include "ui/kit/Kit.h"

namespace bf {

using namespace kit;

GachaRewardItem& GachaRewardItem::BuildSized(Node& parent, float rewardSize, float cardScale) {
    // The reward and the card share the cell, so it takes the larger of the two in each direction.
    // A reward of 200 and a card of 150 by 220 would need 200 by 220.
    const Vec2 cardSize = AlbumCardItem::kSize * cardScale;
    auto cell = Box(parent).Group().Size(std::max(rewardSize, cardSize.x), std::max(rewardSize, cardSize.y));
    auto& self = cell.Add<GachaRewardItem>();
    self.rewardItem = RewardItem::BuildSized(cell, rewardSize);
    self.AlbumCard = AlbumCardItem::BuildScaled(cell, cardScale);
    // Two separate puffs: this one goes with the cell's appearance, the gold one with the
    // replacement of a duplicate.
    self.effectObject = SparklePuff(cell);
    self.duplicatedFx = SparklePuff(cell, kGold);
    return self;
}

GachaResultUIController& GachaResultUIController::Build(Node& parent) {
    auto& self = Panel<GachaResultUIController>(parent);
    self.backButtonType = BackButtonType::None;
    auto page = Page(self, {.bottom = 30, .sides = 0}).Justify(Align::Center);

    page.backdrop.As<Image>().gradient = PaintGradient{.from = kWhite, .to = Color::Hex(0x5a4a8c)};
    // Sits on the backdrop's own node, where it finds its image without targetImage being set.
    // Only the default and dark colours are replaced here; the bright ones keep their initial
    // values.
    auto& background = page.backdrop.Add<GachaResultBackgroundColor>();
    background.defaultColor = kNight;
    background.normalDarkColor = Color::Hex(0x2b66c9);
    background.rareDarkColor = Color::Hex(0xd9701a);
    background.epicDarkColor = Color::Hex(0x6430c4);
    self.backgroundColorController = background;

    auto stage = page.Group().Height(590);
    self.openingEffectObject = ChestBurst(stage).At(kCenter, {0, -60});
    // The pivot lies below the middle, so the chest shrinks and grows towards its lower part when
    // OpenChest scales it.
    self.chest = stage.Icon({}, 520).At(kBottom, {0, 150}).Pivot({0.5f, 0.3f});
    self.boxNameText = stage.Text({}, kTitle).Dock(kTop, 90);

    auto list = page.List().Height(620).Pad({30, 18});
    self.scroll = list;
    self.rewardItemPool = {GachaRewardItem::Build, list.Flow(16), 10};

    auto buttons = page.Group().Size(780, 320).Column().Fill().Justify(Align::End);
    self.buttonObject = DropBoxButtons::Build(buttons, DropBoxButtons::Place::Result, kButtonSize.x);
    self.closeButton = page.Group().Height(kButtonSize.y).Button("close", "text_ok", Hue::Violet);
    return self;
}

}  // namespace bf
