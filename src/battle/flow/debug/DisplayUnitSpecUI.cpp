/*
 * Builds and fills the developers' unit table. A spawn reaches AddUnitSpecItem, which finds or
 * takes from the pool the row of that unit id and overwrites its texts, so there is one row per
 * kind of unit and not per spawn. RefreshSpecItems then decides which rows show, by the enemy
 * switch. Reset hands the rows back to the pool.
 */
#include "battle/flow/debug/DisplayUnitSpecUI.h"

#include "battle/flow/BrackenfellManager.h"
#include "battle/units/unit/Status.h"
#include "config/units/UnitConfig.h"
#include "support/text/NumberFormat.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

constexpr Color kGreen{0, 1, 0, 0.4f};
constexpr Color kRed{1, 0, 0, 0.4f};
constexpr Color kOff{1, 1, 1, 0.4f};

// SetUnitSpec writes its texts in this order without checking the count: time, name, then five
// stats. A column added here needs a value there, at the same place.
constexpr std::pair<const char*, float> kColumns[] = {{"Time", 100},     {"Unit", 260},  {"Attack", 130}, {"HP", 150},
                                                      {"Interval", 120}, {"Range", 110}, {"Speed", 110}};
constexpr kit::TextStyle kCell{.size = 28};

bool IsEnemy(int unitId) { return unitId >= UnitConfig::kFirstEnemyId; }

}  // namespace

Ref<DisplayUnitSpecItem> DisplayUnitSpecItem::Build(Node& parent) {
    auto row = kit::Box(parent).Row(4).On({});
    auto& self = row.Add<DisplayUnitSpecItem>();
    self.backgroundImage = row;
    for (const auto& [title, width] : kColumns) self.columns.push_back(row.Value(title, kCell).Width(width));
    return self;
}

void DisplayUnitSpecItem::SetUnitSpec(float timeLine, int unitId, const Status& stat) {
    const auto* unit = UnitConfig::UnitDict.Find(unitId);
    // The fraction is cut off: 125.7 becomes 125 and is written as 02:05.
    const int seconds = static_cast<int>(timeLine);
    auto column = columns.begin();
    (*column++)->SetText(fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
    (*column++)->SetText(unit ? unit->description : "");
    for (const float value : {stat.AttackPower, stat.MaxHp, stat.AtkSpd, stat.AttackDistance, stat.MoveSpeed}) {
        (*column++)->SetText(FormatFixed(value, 2));
    }
    backgroundImage->color = IsEnemy(unitId) ? kRed : kGreen;
}

Ref<DisplayUnitSpecUI> DisplayUnitSpecUI::Build(Node& parent) {
    auto panel = kit::Box(parent).Column(8).Name("unitSpecs").OnPanel().Height(620).Hidden();
    auto& self = panel.Add<DisplayUnitSpecUI>();
    auto buttons = panel.Row();
    self.stopButton = DeveloperButton(buttons, "Stop");
    self.enemySpecButton = DeveloperButton(buttons, "Enemies");
    self.enemySpecButtonImage = kit::Box(self.enemySpecButton);
    // A row that never gets SetUnitSpec keeps the column titles as its texts, so this one serves
    // as the heading.
    kit::Box(DisplayUnitSpecItem::Build(panel)).Tint(kit::kNight);
    self.unitSpecItemPool = {DisplayUnitSpecItem::Build, panel.List(4).content};
    return self;
}

Ref<Button> DisplayUnitSpecUI::DeveloperButton(Node& parent, const std::string& caption) {
    auto button = kit::Box(parent).Image("kit/rounded").Tint(kOff).Size(146, 64).Tappable(caption);
    button.Value(caption, kCell).Fill(6);
    return button;
}

void DisplayUnitSpecUI::ShowSwitch(Image& button, bool isOn) { button.color = isOn ? kGreen : kOff; }

void DisplayUnitSpecUI::OnCreate() {
    stopButton->OnClick.Add(this, [] {
        const auto root = BrackenfellManager::Instance();
        root->IsGamePause(!root->isGamePause());
    });
    enemySpecButton->OnClick.Add(this, [this] { ShowEnemies(!displayEnemySpec); });
}

void DisplayUnitSpecUI::AddUnitSpecItem(float timeLine, int unitId, const Status& stat) {
    // Looking up a new id inserts an empty reference, which the next line fills; a known id reuses
    // its row.
    auto& item = unitSpecItemDict[unitId];
    if (!item) {
        item = unitSpecItemPool.Get();
        // A row from the pool may still stand at its old place. Moving it last keeps the rows in
        // order of first spawn.
        item->GetNode().SetAsLastSibling();
    }
    item->SetUnitSpec(timeLine, unitId, stat);
    // A new enemy row has to be hidden at once when enemies are not listed.
    RefreshSpecItems();
}

void DisplayUnitSpecUI::ShowEnemies(bool isOn) {
    displayEnemySpec = isOn;
    ShowSwitch(*enemySpecButtonImage, isOn);
    RefreshSpecItems();
}

void DisplayUnitSpecUI::RefreshSpecItems() {
    for (const auto& [unitId, item] : unitSpecItemDict) item->SetActive(displayEnemySpec || !IsEnemy(unitId));
}

void DisplayUnitSpecUI::Reset() {
    // The rows go back to the pool before the dictionary, which holds the references to them, is
    // cleared.
    for (const auto& [unitId, item] : unitSpecItemDict) unitSpecItemPool.Release(item);
    unitSpecItemDict.clear();
    // No rows are left by now, so this only puts the flag and the button colour back to off.
    ShowEnemies(false);
}

}  // namespace bf
