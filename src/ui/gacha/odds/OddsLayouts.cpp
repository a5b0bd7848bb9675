/*
 * Builds the two panels about drop boxes and the row that lists of odds share. Texts and pictures
 * that depend on the chosen box stay empty or get a stand-by value here, and the panels' SetOnUI
 * fills them at each opening. Rows of odds are not built here either: the panel gets a pool that
 * makes them on demand.
 */
#include "ui/gacha/boxes/DropBoxes.h"
#include "ui/gacha/odds/GachaInfoUIController.h"
#include "ui/gacha/odds/GachaInfo_DropRateItem.h"
#include "ui/kit/Kit.h"

namespace bf {

using namespace kit;

GachaInfo_DropRateItem& GachaInfo_DropRateItem::Build(Node& parent) {
    auto row = Box(parent).Row().OnCard().Pad({30, 12, 30, 22}).Name("rate");
    auto& self = row.Add<GachaInfo_DropRateItem>();
    // The title takes the spare width, which pushes the percentage to the right edge.
    self.titleTMP = row.Text().FontSize(38).Left().Grow().Name("title");
    self.rateTMP = row.Text().Right().Tint(kGold).Name("percent");
    return self;
}

GachaExcludedUIController& GachaExcludedUIController::Build(Node& parent) {
    auto& self = Panel<GachaExcludedUIController>(parent);
    auto popup = Popup(self, "ui_box_picks_title", {860, 0}, Hue::Blue);
    auto boxes = popup.Column(12).OnInset();
    for (const auto box : dropbox::kAll) {
        const dropbox::Look& look = dropbox::LookOf(box);
        auto row = boxes.Row().OnCard(look.hue).Pad({24, 0, 50, 20});
        row.Icon(look.closedChest, 160);
        row.Text(look.titleKey, kHeading).Left().Grow();
        // The label starts empty and is stored with its box, so that SetOnUI can look up the
        // number of picks for it.
        self.dropVariationTexts.emplace_back(box, row.Value({}, kTitle));
    }
    popup.Text("ui_box_picks_body", kNote);
    self.closeButton = popup.CloseButton();
    return self;
}

GachaInfoUIController& GachaInfoUIController::Build(Node& parent) {
    auto& self = Panel<GachaInfoUIController>(parent);
    auto popup = Popup(self, "ui_shop_box_title_normal", {kPopupWidth, 1500});
    // The popup's own title doubles as the name of the box; the key given above is replaced when a
    // box is shown.
    self.chestNameTMP = popup.title;

    auto stage = popup.Group().Height(250);
    stage.Rays(400);
    self.chestImage = stage.Icon({}, 330).Over(kCenter, {0, 34});
    auto heading = popup.Row(16);
    heading.Text("ui_box_odds_title", kHeading);
    self.infoButton = heading.InfoButton();

    auto list = popup.List(8).OnInset();
    self.list = list;
    self.dropRateItemPool = {GachaInfo_DropRateItem::Build, list.content, 1};
    // The explanation shares the list with the pooled rows and scrolls with them, which is why
    // SetOnUI keeps moving it to the end.
    self.rateInfoTransform = list.Column().Pad(14).Name("explanation");
    Box(self.rateInfoTransform).Text("ui_box_odds_body", kNote).Left();

    self.closeButton = popup.CloseButton();
    // Built under the same parent as this panel and after it, not inside its popup.
    self.GachaExcludedUI = GachaExcludedUIController::Build(parent);
    return self;
}

}  // namespace bf
