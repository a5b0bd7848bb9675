/*
 * Builds the popups that list the chances of single drops. Two of them share the window made by
 * BuildWindow and differ in the note below the list and in the group they show. The unit
 * roulette's popup has its own layout, with the simpler rows of title and percentage. Rows come
 * from pools, so the lists are empty until a popup is opened.
 */
#include "ui/gacha/odds/GachaInfo_DropRateItem.h"
#include "ui/gacha/odds/ProbabilityPopups.h"
#include "ui/kit/Kit.h"

namespace bf {

using namespace kit;

GrandRoulleteProbabilityItem& GrandRoulleteProbabilityItem::Build(Node& parent) {
    auto row = Box(parent).Row().OnCard().Pad({18, 12, 30, 22}).Name("rate");
    auto& self = row.Add<GrandRoulleteProbabilityItem>();
    self.rewardItem = RewardItem::BuildSized(row, 124);
    self.titleTMP = row.Text().Left().Grow().Name("title");
    self.probabilityText = row.Value().Right().Tint(kGold).Name("percent");
    return self;
}

// Sets the private members that OnCreate and SetOnUI rely on, so a derived popup has to call it
// while it is being built.
void ProbabilityPopup::BuildWindow(const std::string& noteKey) {
    auto popup = Popup(*this, "ui_box_odds_title", {kPopupWidth, 1300}, Hue::Blue);
    auto rows = popup.List(8).OnInset();
    list = rows;
    // The pool puts its rows straight into the scrolled content.
    rowPool = {GrandRoulleteProbabilityItem::Build, rows.content};
    if (!noteKey.empty()) popup.Text(noteKey, kNote);
    closeButton = popup.CloseButton();
}

GrandRoulleteProbabilityUIController& GrandRoulleteProbabilityUIController::Build(Node& parent) {
    auto& self = Panel<GrandRoulleteProbabilityUIController>(parent);
    self.BuildWindow();
    return self;
}

CollectionProbabilityUIController& CollectionProbabilityUIController::Build(Node& parent) {
    auto& self = Panel<CollectionProbabilityUIController>(parent);
    self.BuildWindow("collection_boost_res_odds_body");
    return self;
}

RouletteInformationUIController& RouletteInformationUIController::Build(Node& parent) {
    auto& self = Panel<RouletteInformationUIController>(parent);
    auto popup = Popup(self, "ui_box_odds_title", {kPopupWidth, 0}, Hue::Blue);
    // The rows go into a plain column of the popup, not into a scrolling list.
    self.dropRateItemPool = {GachaInfo_DropRateItem::Build, popup.Column(8).OnInset(), 1};
    popup.Text("roulette_odds_body", kNote);
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
