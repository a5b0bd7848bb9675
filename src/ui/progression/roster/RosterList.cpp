/*
 * Provides the page that the roster lists share: a bonus line above a scrolling column with two
 * titled grids. A derived list calls the two build steps first, because the later methods use the
 * references they store. Its RefreshUI then calls Place for each entry and FinishSections at the
 * end, and Show ties a refresh to a scroll reset.
 */
#include "ui/progression/roster/RosterList.h"

#include "core/panel/Controls.h"
#include "support/text/NumberFormat.h"
#include "ui/kit/Kit.h"

namespace bf {

using namespace kit;

Node& RosterList::AddPage(Node& parent, std::string name) { return Box(parent).Column(14).Name(std::move(name)); }

void RosterList::BuildBonusLine(LevelBonusInfoUIController::InfoType topic) {
    auto line = Box(*this).Row(14).Height(92).OnPanel().Pad({26, 0, 18, 4});
    line.Icon("kit/arrow_up", 52);
    levelBonusText = line.Text().Name("bonus").FontSize(38).Left().Grow();
    levelBonusButton = line.InfoButton();
    OnTap(levelBonusButton, this, [topic] { LevelBonusInfoUIController::Instance()->SetOnUI(topic); });
}

void RosterList::BuildSections(int columns) {
    auto list = Box(*this).List(24);
    scrollRect = list;
    scrollContent = list.content;
    scrollVerticalLayoutGroup = list.content;

    const auto buildSection = [&](const char* name, const char* titleKey) {
        auto section = list.Column(14).Name(name);
        auto header = section.Row(12).Height(92).Pad({8, 0});
        header.Text(titleKey, kHeading);
        header.Image("kit/capsule").Size(24, 8).Grow().Tint(kMuted.WithAlpha(0.4f));
        return Section{section, header, section.Grid(columns, {}, 8)};
    };
    owned = buildSection("owned", "roster_owned");
    unowned = buildSection("unowned", "roster_unowned");
}

void RosterList::Show() {
    SetActive(true);
    RefreshUI();
    StartRoutine(ResetScroll());
}

Routine RosterList::ResetScroll() {
    // The frame's wait lets the refreshed content settle before the position is set; 1 is the top
    // and 0 the bottom.
    co_await WaitFrame();
    // Left-over momentum from an earlier swipe would carry the list away from the top again.
    scrollRect->StopMovement();
    scrollRect->SetVerticalPosition(1);
}

void RosterList::Place(Node& entry, bool isOwned, float scale) {
    Node& section = *(isOwned ? owned : unowned).parent;
    // An entry that is already in the right section keeps its parent, and only its place among its
    // siblings changes.
    if (entry.Parent() != &section) entry.SetParent(section);
    entry.SetAsLastSibling();
    entry.SetScale(scale);
}

void RosterList::FinishSections(bool hasUnowned, float bottomInset) {
    unowned.object->SetActive(hasUnowned);
    scrollVerticalLayoutGroup->SetPadding({0, 0, 0, bottomInset});
    // Comes last, so that the layout takes in both the section's visibility and the new padding.
    RebuildLayout(*scrollContent);
}

void RosterList::ShowBonus(const std::string& key, float bonus) {
    // The bonus is a fraction: 0.125 is written as 12.5.
    levelBonusText->Localize(key, [bonus] { return FormatUpTo(bonus * 100, 2); });
}

}  // namespace bf
