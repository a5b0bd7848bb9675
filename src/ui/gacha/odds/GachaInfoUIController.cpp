/*
 * Shows the odds of a drop box by group, and in a second panel the number of picks per box.
 * Opening the odds panel for a box reads its groups from the configuration, sorts them, works out
 * their rates and fills pooled rows, so one panel serves every box. The info button opens the
 * second panel on top of that.
 */
#include "ui/gacha/odds/GachaInfoUIController.h"

#include "core/panel/Controls.h"
#include "engine/ui/ScrollView.h"
#include "ui/gacha/boxes/DropBoxes.h"
#include "ui/gacha/odds/GachaInfo_DropRateItem.h"

namespace bf {
namespace {

using Group = NewDropConfig::DropGroup;

/// By a group's `text_type`.
const OrderedMap<int, std::string> kTitleKeys = {
    {1, "ui_box_drop_1tier_unit_title_ver2"}, {2, "ui_box_drop_2tier_unit_title_ver2"},
    {3, "ui_box_drop_3tier_unit_title_ver2"}, {4, "item_detail_text_title_3001"},
    {5, "item_detail_text_title_2001"},       {6, "item_detail_text_title_1"},
    {7, "ui_box_drop_1tier_unit_title_bulk"}, {8, "ui_box_drop_2tier_unit_title_bulk"},
    {9, "ui_box_drop_3tier_unit_title_bulk"},
};

std::vector<Group> GroupsInDisplayOrder(Enums::DropType box) {
    std::vector<Group> groups;
    for (const int id : dropbox::Row(box).drop_group) groups.push_back(NewDropConfig::DropGroupDict.at(id));
    // The sort is stable, so groups with the same display order stay as the box's row lists them.
    std::ranges::stable_sort(groups, {}, &Group::display_order);
    return groups;
}

// A confirmed group is certain and takes no part in the weighing of the others. With weights 30
// and 70 beside a confirmed group, the rates are 0.3, 0.7 and 1, so together they can exceed 1.
float RateOf(const Group& group, const std::vector<Group>& all) {
    if (group.drop_confirm) return 1;
    int sum = 0;
    for (const Group& other : all) sum += other.drop_confirm ? 0 : other.group_weight;
    return sum > 0 ? static_cast<float>(group.group_weight) / static_cast<float>(sum) : 0;
}

}  // namespace

void GachaExcludedUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &GachaExcludedUIController::CloseUI);
}

void GachaExcludedUIController::SetOnUI() {
    PanelController::SetOnUI();
    for (const auto& [box, text] : dropVariationTexts) text->SetText(ToText(dropbox::Row(box).rewards_variation));
}

void GachaInfoUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &GachaInfoUIController::CloseUI);
    OnTap(infoButton, this, [this] { GachaExcludedUI->SetOnUI(); });
}

void GachaInfoUIController::SetOnUI(Enums::DropType box) {
    PanelController::SetOnUI();
    chestImage->sprite = dropbox::LookOf(box).closedChest;
    chestNameTMP->LocalizeByKey(dropbox::LookOf(box).titleKey);

    // The rows of the box shown before go back to the pool before new ones are taken.
    dropRateItemPool.ReleaseAll(rows);
    const std::vector<Group> groups = GroupsInDisplayOrder(box);
    for (const Group& group : groups) {
        const auto row = rows.emplace_back(dropRateItemPool.Get());
        // A reused row may still have its old place among its siblings; moving each to the end in
        // turn gives the sorted order.
        row->GetNode().SetAsLastSibling();
        row->SetRateItem(kTitleKeys.ValueOr(group.text_type), RateOf(group, groups));
    }
    // The rows have just been moved behind the explanation, so it has to be moved to the end
    // again.
    rateInfoTransform->SetAsLastSibling();
    list->SetVerticalPosition(1);
}

}  // namespace bf
