/*
 * Builds the node trees of the package card, of the strip that pages through the cards, and of the
 * two windows that show one card or the whole list. Each `Build` adds its component, creates the
 * nodes below it and keeps those needed later in its fields. The card's `Build` serves the other
 * three, which pass only a parent and a width, as the height is fixed. Texts that depend on the
 * package start out empty.
 */
#include "ui/events/chapter_packages/ChapterPackageItem.h"
#include "ui/events/chapter_packages/ChapterPackageScroll.h"
#include "ui/events/chapter_packages/ChapterPackageUIController.h"
#include "ui/kit/Celebration.h"
#include "ui/kit/Kit.h"
#include "ui/lobby/stage/DeathTipBanner.h"
#include "ui/lobby/widgets/SnapScroll.h"
#include "ui/shop/purchase/RewardRow.h"
#include "ui/shop/purchase/ValueMark.h"

namespace bf {

using namespace kit;

ChapterPackageItem& ChapterPackageItem::Build(Node& parent, float width) {
    auto card = Box(parent).Group("package").Size(width, kHeight).OnCard(Hue::Green);
    auto& self = card.Add<ChapterPackageItem>();

    auto view = card.Image().Dock(kTop, 350, {22, 22, 22, 0}).Clip();
    view.As<Image>().gradient = PaintGradient{.from = ColorOf(Hue::Blue), .to = kSky};
    // The height follows the width at 560 to 900: a card 980 wide gets a picture about 610 high,
    // and the view, 350 high, clips what sticks out.
    self.artwork = view.Image().Size(width, width * 560 / 900).At(kBottom, {0, -40});
    auto prize = view.Group().Size(260, 240).At(kBottom);
    prize.Rays(520, kWhite.WithAlpha(0.7f));
    prize.Icon("chests/epic_open", 280).Over(kCenter);
    self.titleTMP = view.Text({}, kTitle).FontSize(58).Dock(kTop, 90, {150, 8, 110, 0});
    // Added after the view so that it is drawn over the view's edges; with insets of 14 against 22
    // it reaches 8 further out on either side.
    card.Image("progression/picture_frame").Dock(kTop, 366, {14, 14, 14, 0});
    self.infoButton = card.InfoButton().At(kTopRight, {-36, -36});
    self.valueMark = ValueMark::Build(card.Group().Fill({24, 24, 0, 0}));

    auto foot = card.Row(12).Dock(kBottom, 150, {28, 0, 28, 28});
    self.rewards = RewardRow::Build(foot.Column().Grow(), 120, 8);
    auto buy = foot.Button("buy", "").Size(250, 112);
    // Both fields are inherited, so the button and its label are handed to the sale code that the
    // card builds on.
    self.buyButton = buy;
    self.buyButtonText = buy.label;
    return self;
}

ChapterPackageScroll& ChapterPackageScroll::Build(Node& parent) {
    auto strip = Box(parent).Column(12).Name("ChapterPackageScroll");
    auto& self = strip.Add<ChapterPackageScroll>();

    auto window = strip.Group().Height(ChapterPackageItem::kHeight).Blocking();
    self.snapScroll = window.Add<SnapScroll>();
    auto pages = window.Group("pages").Size(contentWidth, ChapterPackageItem::kHeight).At(kCenter);
    self.contentRect = pages;
    for (int card = 0; card < ChapterPackageItem::kChapters; ++card) {
        // Narrower than the page by `kMargin` on either side.
        auto& item = ChapterPackageItem::Build(pages, contentWidth - 2 * kMargin);
        // The cards all start on the same centre; nothing here spreads them out.
        Box(item).At(kCenter);
        self.chapterPackageItemList.push_back(item);
    }
    // The arrows come after the pages so that they lie above the cards.
    self.leftButton = window.IconButton("previous", "kit/chevron_left", Hue::Blue, 96).At(kLeft, {-12, 30});
    self.rightButton = window.IconButton("next", "kit/chevron_right", Hue::Blue, 96).At(kRight, {12, 30});

    auto dots = strip.Row(12).Height(24);
    self.dotsObject = dots;
    // The size of the `dots` array sets how many are built.
    for (auto& dot : self.dots) dot = BannerDot::Build(dots);
    return self;
}

ChapterPackageUIController& ChapterPackageUIController::Build(Node& parent) {
    auto& self = Panel<ChapterPackageUIController>(parent);
    auto overlay = Overlay(self);
    Celebration(overlay.body, kGold, 1500);
    self.titleTMP = overlay.Ribbon("").Width(900).label;
    overlay.Text("chapter_package_body", kBody);
    self.chapterPackageItem = ChapterPackageItem::Build(overlay, 980);
    self.closeButton = overlay.IconButton("close", "kit/close", Hue::Red);
    return self;
}

ChapterPackageUIController_All& ChapterPackageUIController_All::Build(Node& parent) {
    auto& self = Panel<ChapterPackageUIController_All>(parent);
    auto popup = Popup(self, "shop_section_chapter", {1020, 1500}, Hue::Green);
    auto list = popup.List(30).OnInset().Pad({12, 30});
    self.scrollRect = list;
    // One card is built for each chapter that has a package; which of them show is left to each
    // card's own refresh.
    for (int card = 0; card < ChapterPackageItem::kChapters; ++card) {
        self.chapterPackageItemList.push_back(ChapterPackageItem::Build(list, 880));
    }
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
