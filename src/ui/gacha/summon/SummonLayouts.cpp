/*
 * Builds the widget trees of the summon result panel, the draw chances popup and one row of that
 * popup. Each Build creates the nodes and stores in the component the references that its other
 * methods use later, so a reference left unset here would be missing there. The lists filled here
 * also carry data: the summon buttons hold their card count and cost, and the totals hold their
 * tier.
 */
#include "core/Constants.h"
#include "core/widgets/CurrencyButtonItem.h"
#include "ui/gacha/summon/DrawInfoUIController.h"
#include "ui/gacha/summon/SummonResultUIController.h"
#include "ui/kit/Kit.h"
#include "ui/progression/units/CardItem.h"
#include "ui/progression/units/UnitRarityTextPreset.h"

namespace bf {

using namespace kit;

SummonResultUIController& SummonResultUIController::Build(Node& parent) {
    auto& self = Panel<SummonResultUIController>(parent);
    self.backButtonType = BackButtonType::Ignore;
    auto page = Page(self, {.titleKey = "summon_result_title", .bottom = 60});

    auto cards = page.GridList(4, CardItem::kSize, 0).OnInset();
    self.scrollRect = cards;
    // Cards are made by CardItem::Build under the scrolling content, and Deal takes them from this
    // pool.
    self.cardItemPool = {CardItem::Build, cards.content, 1};

    auto buttons = page.Row().Height(150);
    // Count and cost are stored beside the view, since OnCreate labels and wires each button from
    // this entry and ShowButtons goes through the same list.
    const auto addSummon = [&](int count, int cost) {
        auto& view = CurrencyButtonItem::Build(buttons, fmt::format("summon_{}", count), "items/gold");
        Box(view).Width(320);
        self.summonButtons.push_back({count, cost, view});
    };
    addSummon(1, BFR::Constants::summon_1_cost);
    addSummon(10, BFR::Constants::summon_10_cost);
    addSummon(100, BFR::Constants::summon_100_cost);

    auto foot = page.Group().Height(kButtonSize.y);
    self.closeButton = foot.Button("close", "text_ok");
    self.infoButton = foot.InfoButton().At(kRight, {-20, 0});
    // This lies on the backdrop, apart from the rows of buttons. ShowButtons turns it on when they
    // are hidden and off when they are shown.
    self.skipTouchPanel = page.backdrop.Group().Tappable("skip");
    return self;
}

DrawInfoItem& DrawInfoItem::Build(Node& parent) {
    auto row = Box(parent).Row().OnCard().Pad({20, 12, 30, 22}).Name("unit");
    auto& self = row.Add<DrawInfoItem>();
    auto portrait = row.Icon({}, 110);
    self.portrait = portrait;
    // The lock covers the portrait, and RefreshUI hides it once the unit is owned.
    self.lockObj = portrait.Cover("kit/lock");
    self.unit_name_text = row.Text().Left().Grow();
    self.unit_rarity_preset = UnitRarityTextPreset::Build(row, kSmall.size);
    self.ratio_per_text = row.Value().Right().Width(150).Name("percent");
    return self;
}

DrawInfoUIController& DrawInfoUIController::Build(Node& parent) {
    auto& self = Panel<DrawInfoUIController>(parent);
    auto popup = Popup(self, "draw_info_title", {kPopupWidth, 1500});

    auto totals = popup.Grid(3);
    // The order matters twice: it places the totals, and SetOnUI goes through `totalTexts` to add
    // the rows in the same tier order.
    for (const auto tier : {Enums::Tier::Normal, Enums::Tier::Rare, Enums::Tier::Epic}) {
        auto total = totals.Column(0).OnCard(HueOf(tier));
        total.Text(fmt::format("unit_select_tier_{}", ToInt(tier)));
        self.totalTexts.emplace_back(tier, total.Value({}, kHeading).Name("total"));
    }
    popup.Text("draw_info_body", kNote);
    self.rowParent = popup.List(8).OnInset().content;
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
