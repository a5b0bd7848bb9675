/*
 * Builds the node tree of the battle overview: a row of units, a row of skills, and below them a
 * grid of reduced upgrade cards. Each Build method creates its nodes and stores them in the
 * component's fields, which the component's own methods later fill and switch. No battle data is
 * read here.
 */
#include "battle/flow/choices/ChoiceItem.h"
#include "battle/flow/choices/SelectedChoiceOverviewUIController.h"
#include "battle/flow/choices/StarController.h"
#include "core/Constants.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

using namespace kit;

// Used for the grid's cell size as well as the drawn card, so the two stay in step.
constexpr float kCardScale = 0.7f;

/// The grid lays out a cell; the card inside keeps its own size and is only drawn smaller.
Ref<ChoiceItem> BuildSmallCard(Node& grid) {
    // The cell has to be the card's direct parent, because RefreshChoiceItem reaches it through
    // Parent() to show, hide and order it.
    const auto card = ChoiceItem::Build(Box(grid).Group("cell"));
    Box(card).Over(kCenter).Scale(kCardScale);
    return card;
}

}  // namespace

Ref<UnitSummonButton_Overview> UnitSummonButton_Overview::Build(Node& parent) {
    Box slot = Box(parent).Group().Size(kSize).Tappable("unit");
    auto& self = slot.Add<UnitSummonButton_Overview>();
    self.selectedObject = slot.Selection();
    self.BuildFace();
    return self;
}

Ref<SkillButton_Overview> SkillButton_Overview::Build(Node& parent) {
    Box place = Box(parent).Group().Size(150, 150).Tappable("skill");
    auto& self = place.Add<SkillButton_Overview>();
    self.button = place;
    self.selectedObject = place.Selection();
    self.emptyObject = place.Image("kit/slot");
    // Starts without a sprite; SetSkill supplies one and shows either this icon or the empty slot.
    self.skillImage = place.Icon({}, 150);
    self.starController = StarController::Build(place, 40);
    Box(self.starController).Over(kBottom, {0, 8});
    return self;
}

SelectedChoiceOverviewUIController& SelectedChoiceOverviewUIController::Build(Node& parent) {
    auto& self = Panel<SelectedChoiceOverviewUIController>(parent);
    Frame page = Page(self, {.titleKey = "battle_overview_title", .top = 60, .bottom = 170, .sides = 20});
    self.PopupType = Enums::PopupType::PopupUI;

    Box army = page.Column(28).OnInset().Pad({8, 24});
    Box units = army.Row(8);
    // The position in the list is the slot number that Initialize, RefreshUI and the tap handlers
    // work with.
    for (int i = 0; i < BFR::Constants::MaxSelectedUnitCount; ++i)
        self.unitSummonButtonList.push_back(UnitSummonButton_Overview::Build(units));
    Box skills = army.Row(24);
    for (int i = 0; i < BFR::Constants::MaxSelectedSkillCount; ++i)
        self.skillButtonList.push_back(SkillButton_Overview::Build(skills));

    page.Header("battle_overview_upgrades");
    Box upgrades = page.Group().Grow();
    ListBox cards = upgrades.GridList(4, ChoiceItem::kSize * kCardScale, 16).OnInset();
    // The pool gets the builder and the grid's content node, so cards are made in the grid when
    // needed.
    self.choiceItemPool = {BuildSmallCard, cards.content};
    self.emptyText = upgrades.Text("battle_overview_empty", kBody).Tint(kMuted).Width(800).At(kCenter);
    self.closeButton = page.BackButton();
    return self;
}

}  // namespace bf
