/*
 * Builds the popup for time-limited packages, whose steps are laid out in one of two ways: wide
 * strips below each other, or narrow steps in a row under a stage with artwork. Steps and arrows
 * are not created here; each layout gets a pool with a function that builds them on demand. Below
 * the steps stands one selector button for each configured package type. The builders fill the
 * fields through which the popup, its steps and its buttons are later updated.
 */
#include "config/shop/PurchasePackageConfig.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/widgets/SpriteChangeController.h"
#include "core/widgets/UIGrayscaleManager.h"
#include "ui/effects/emphasis/UISequentialHighlighter.h"
#include "ui/shop/offers/shared/OfferKit.h"
#include "ui/shop/offers/timed/PackagePopupUIController.h"

namespace bf {

namespace {

using namespace kit;

/// Two heaps of treasure that swell in turn.
void AddTreasure(Box scene) {
    auto heaps = scene.Group();
    auto& highlighter = heaps.Add<UISequentialHighlighter>();
    // The order of the list is the order of the highlight: gold on the left, then diamonds on the
    // right, and round again because of isLoop.
    highlighter.objectsToHighlight = {heaps.Icon("shop/gold_4", 230).Over(kBottom, {-260, 140}),
                                      heaps.Icon("shop/diamonds_4", 230).Over(kBottom, {260, 140})};
    highlighter.highlightScale = 1.12f;
    highlighter.isLoop = true;
}

}  // namespace

SequencePackageItem& SequencePackageItem::Build(Node& parent, bool isWide) {
    auto step = Box(parent).Group("step").Size(isWide ? Vec2{820, 184} : Vec2{180, 440});
    auto& self = step.Add<SequencePackageItem>();
    self.anim = step.Add<Pulse>(1.05f, 1.f);
    // Both backgrounds fill the same area, the active one above the dim one, so the dim one is
    // seen only while the active one is hidden.
    self.bg_dim = step.Image(CardSprite(Hue::Violet)).Fill();
    self.bg_active = step.Image(CardSprite(Hue::Orange)).Fill();

    auto content = isWide ? step.Row().Fill({24, 10, 30, 22}) : step.Column(8).Fill({4, 18, 4, 26});
    auto rewards = content.Column().Grow();
    self.rewardRow = RewardRow::Build(rewards, 134, 10);
    // Sits on the rewards column alone, so graying a step's rewards leaves its button and marks in
    // color.
    self.grayscaleMgr = rewards.Add<UIGrayscaleManager>();

    // A player's store writes a price's amount in up to thirteen letters ("COP 40.000.000,00"), which stands whole at
    // the least text size only in the room that a narrow step's button has when it runs past its cell, below the
    // arrows between the steps, nearly to the next step's button, and its price nearly to the button's rounded ends.
    const Vec2 buttonSize = isWide ? Vec2{260, 108} : Vec2{208, 96};
    // Buy button, free button and check share this one space and are meant to be shown in turn,
    // while the lock sits on its corner.
    auto action = content.Group().Size(buttonSize);
    auto buy = action.Button("buy", "text_buy").Size(buttonSize);
    if (!isWide) buy.label.Fill({1, 6, 1, 20});
    self.buyButton = buy;
    self.freeButton = action.Button("free", "text_free", Hue::Green).Size(buttonSize);
    self.soldOutObj = action.Icon("kit/check", 90).Name("sold_out").Hidden();
    self.lockObj = action.Icon("kit/lock", 56).Over(kTopLeft, isWide ? Vec2{14, -6} : Vec2{2, 4}).Hidden();
    return self;
}

TimePackageButtonItem& TimePackageButtonItem::Build(Node& parent, Enums::PackageType packageType) {
    const Sprite face = ItemSpriteContainer::Instance()->heroPieceDict[PackagePopupUIController::HeroOf(packageType)];
    auto button = Box(parent).IconButton(std::string(EnumName(packageType)), face, Hue::Violet, 124);
    button.icon.Size(100, 100);
    button.Value(ToInt(packageType) % 2 == 1 ? "I" : "II").Over(kBottomRight, {-22, 26});

    auto& self = button.Add<TimePackageButtonItem>();
    self.PackageType = packageType;
    self.packageButton = button;
    // Violet is sprite 0 and yellow sprite 1; code that switches them depends on this order.
    self.packageButtonSpriteCont =
        Box(button.As<Image>()).Sprites({ButtonSprite(Hue::Violet), ButtonSprite(Hue::Yellow)});
    return self;
}

PackagePopupUIController& PackagePopupUIController::Build(Node& parent) {
    auto& self = Panel<PackagePopupUIController>(parent);
    auto popup = Popup(self, "offer_timed_title", {kPopupWidth, 0}, Hue::Red);
    self.packageRemainTimeText = popup.Countdown().Width(400).label;

    // Sets up both layouts in the same way. The inner functions copy isWide, because the pools
    // keep them after this call has returned and its parameter is gone.
    const auto layOutSteps = [](StepLayout& layout, Box steps, bool isWide) {
        layout.itemPool = {
            [isWide](Node& into) -> Ref<SequencePackageItem> { return SequencePackageItem::Build(into, isWide); },
            steps};
        // Arrows go into the same box as the steps and point the way the steps run: down between
        // wide strips, right between narrow ones.
        layout.arrowPool = {
            [isWide](Node& into) -> Ref<Image> {
                return Box(into).Icon(isWide ? "kit/chevron_down" : "kit/chevron_right", 34).Name("arrow");
            },
            steps};
    };
    // The two cases are separate columns of the same popup, each with its root in `obj`, so that
    // either can be shown without the other.
    auto strips = popup.Column(6);
    self.caseA.obj = strips;
    layOutSteps(self.caseA, strips, true);

    auto withArt = popup.Column(26);
    self.caseB.obj = withArt;
    auto stage = OfferStage(withArt, Hue::Red, 420);
    AddTreasure(stage.scene);
    // Only the second case has a stage, so the figure belongs to it alone.
    self.packageAnim = StageFigure(stage.scene, 300);
    layOutSteps(self.caseB, withArt.Row(2), false);

    auto selectors = popup.Flow(14);
    // Buttons follow the configuration, so a package type added there gets its selector without a
    // change here.
    for (const auto package : PurchasePackageConfig::PackageDict.Keys())
        self.buttonItemList.push_back(TimePackageButtonItem::Build(selectors, package));

    // Built on the window rather than in the popup's column, so the mark can overlap the top left
    // corner without taking room from the steps.
    self.valueMark = ValueMark::Build(popup.window, 180);
    Box(self.valueMark).Over(kTopLeft, {90, -120});
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
