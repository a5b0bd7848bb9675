/*
 * Builds the popup with a title, a row for the total level, an inset with three example sums and a
 * line of body text. The sums for units, heroes and skills are all built here, one below the
 * other, and the controller later leaves just one of them active.
 */
#include "core/assets/ItemSpriteContainer.h"
#include "core/popups/LevelBonusInfoUIController.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

/// Three portraits that add up, and what the sum improves.
kit::Box Sum(kit::Box parent, const IntIconDictionary& portraits, std::array<int, 3> ids,
             const std::string& effectKey) {
    auto sum = parent.Column();
    auto terms = sum.Row(14);
    for (const int id : ids) {
        // A plus goes before each term but the first, which is told by its id and not its
        // position. So {1, 2, 3} gives 1 + 2 + 3, and the ids must differ from the first one.
        if (id != ids.front()) terms.Icon("kit/plus", 56);
        terms.Icon(portraits[id], kit::kCellSize);
    }
    auto effect = sum.Row(10);
    effect.Icon("kit/arrow_up", 56);
    effect.Text(effectKey).Tint(kit::kGood);
    return sum;
}

}  // namespace

LevelBonusInfoUIController& LevelBonusInfoUIController::Build(Node& parent) {
    auto& self = kit::Panel<LevelBonusInfoUIController>(parent);
    auto popup = kit::Popup(self, "ui_unit_total_lv_pu_title_unit");
    self.titleText = popup.title;

    auto total = popup.Row();
    total.Text("ui_unit_total_lv_pu_total", kit::kHeading);
    // Starts blank; SetOnUI writes the number at each opening.
    self.totalLevelText = total.Value({}, kit::kTitle).Name("total").Tint(kit::kGold);

    const auto art = ItemSpriteContainer::Instance();
    auto example = popup.Column().OnInset().Pad(32);
    self.unitInfo = Sum(example, art->unit_A_frameDict, {1, 2, 3}, "ui_unit_total_lv_pu_effect_unit");
    self.heroInfo = Sum(example, art->heroFrameIconDict, {1, 2, 3}, "ui_unit_total_lv_pu_effect_hero");
    self.skillInfo = Sum(example, art->skillFrameDict, {1, 2, 3}, "ui_unit_total_lv_pu_effect_skill");

    self.scriptText = popup.Text({}, kit::kBody);
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
