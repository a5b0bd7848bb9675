/*
 * Drives the scrolling trait tree, its gauges and the two overlays that take turns above it, the
 * summary strip and the detail panel. The first opening builds a fixed set of rows; each opening
 * then scrolls towards the next special trait. From there OnFrame polls the scroll position, gives
 * rows new grades and fades the strip. After a trait is taken, the calls must run in the order
 * RefreshUI, UpgradeTrait, SetOnOffTraitInfo(false). Automatic scrolls are tweens on
 * contentRectTransform, which is how TouchScroll can end them.
 */
#include "ui/progression/traits/UpgradeUIController.h"

#include <cmath>

#include "core/panel/Controls.h"
#include "core/popups/DefaultPopup.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/trait/NewTraitDataArchive.h"
#include "engine/ui/ScrollView.h"
#include "support/collections/Lists.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/progression/traits/TraitRules.h"
#include "ui/progression/traits/UpgradeTechTree.h"
#include "ui/progression/traits/UpgradeTotalInfoUIController.h"
#include "ui/progression/traits/UpgradeTraitInfo.h"

namespace bf {
namespace {

using Screen = UpgradeUIController;

/// Rows are made for the tallest canvas, so that the window can be resized.
constexpr float kTallestView = 2340;

/// The height of the border between a grade's row and the next.
constexpr float TopOfGrade(int grade) { return Screen::bottom_posY + Screen::item_posY * (grade - 0.5f); }

/// A vertical gauge runs from the middle of the first row to that of the grade.
constexpr float GaugeHeight(int grade) { return std::max(0.f, TopOfGrade(grade) - Screen::first_item_posY); }

const NewTraitDataArchive::ResponseTrait& Taken() { return NewTraitDataArchive::Instance()->CurrentTrait; }

// Animates the height from its present value to that of the grade. Grade 1 has height 0 and grade
// 3 has 350 + 324 * 2.5 - 512 = 648, two row steps.
void GrowGauge(Node& fill, int grade) {
    tween::Kill(fill);
    tween::SizeDelta(fill, {fill.SizeDelta().x, GaugeHeight(grade)}, 0.7f).SetEase(Ease::Linear).RealTime();
}

}  // namespace

void UpgradeUIController::OnCreate() {
    PanelController::OnCreate();
    SetOnOffTraitInfo(false, {});
}

void UpgradeUIController::Initialized() {
    gauge_column->SetHeight(GaugeHeight(NewTraitConfig::MaxTraitGrade));
    gauge_column_special->SetHeight(GaugeHeight(NewTraitConfig::MaxSpecialTraitGrade));
    contentMaxCount = Count(NewTraitConfig::TraitGradeDict);
    // The content is three row heights taller than the rows need. With 30 grades it is 324 * 33 =
    // 10692 high.
    contentRectTransform->SetHeight(contentHeight * (contentMaxCount + 3));
    // 2340 / 324 is about 7.2, so 8 rows count as visible, and the 4 extra ones bring the ring to
    // 12.
    visibleContentCount = static_cast<int>(std::ceil(kTallestView / contentHeight));
    totalContentCount = visibleContentCount + extraSize;
    GenerateAchieveItem();
    scrollRect->OnDragBegan.Add(this, &UpgradeUIController::TouchScroll);
    initialized = true;
}

void UpgradeUIController::GenerateAchieveItem() {
    for (int index = 0; index < totalContentCount; ++index) {
        const auto row = treehList.emplace_back(scene::Instantiate(*rowParent, UpgradeTechTree::Build));
        row->Initialized(index + 1);
    }
    // Matches the grades just given out, which start at 1, so the first scroll check does not lay
    // out the same window again.
    currentStartIndex = 0;
}

void UpgradeUIController::SetOnUI_CustomSortingOrder() {
    if (!initialized) Initialized();
    if (!IsOpen()) SetOnPanelImmediate_CustomSortingOrder();
    TopUIController::Instance()->SetTopUI(TopUIController::TopState::TraitTab);
    // The flag is handled and saved first; the popup opens from the save's callback.
    if (Taken().is_new_trait_notice) {
        NewTraitDataArchive::Instance()->NoticeNewTraitAutoSetting();
        BFNetworkManager::Instance()->SaveData(
            this, [this] { ShowAutoSettingNotice(); }, true);
    }
    StartRoutine(FixScrollPosition());
    RefreshUI();
    RefreshVerticalGauge();
}

void UpgradeUIController::ShowAutoSettingNotice() {
    // With no trait of either kind taken, there is nothing to tell the player about.
    if (Taken().normal_trait_grade == 0 && Taken().special_trait_grade == 0) return;
    DefaultPopup::Instance()
        ->SetTitle("account_link_title")
        .SetBody("ui_notice_trait_auto_info")
        .SetOkButton("button_ok", true, {})
        .SetOffCloseButton()
        .SetOnUI();
}

Routine UpgradeUIController::FixScrollPosition() {
    TouchScroll();
    scrollRect->StopMovement();
    SimpleInfoUI->HideImmediately();
    SetOnOffTraitInfo(false, {});
    co_await WaitFrame();

    // Far up the tree, only the last few rows are scrolled past.
    constexpr int kLongestRun = 4;
    // If the next special grade is 12, rowsBelow is 10. The content jumps to row 6 and scrolls the
    // last 4 rows in 0.2 * ln(11), about 0.48 seconds.
    const int rowsBelow = std::max(NewTraitDataArchive::Instance()->NextSpecialTraitGrade() - 2, 0);
    contentRectTransform->SetAnchoredPosition({0, -contentHeight * std::max(rowsBelow - kLongestRun, 0)});
    // Up to 2 rows the tree simply rests at its bottom, where the line above has put it, and the
    // strip can appear at once.
    if (rowsBelow <= 2) {
        SimpleInfoUI->ShowUI();
        co_return;
    }
    ScrollToRow(rowsBelow, 0.2f * std::log(rowsBelow + 1.f)).OnComplete([this] {
        // A trait may have been opened during the scroll, and its detail panel must not share the
        // screen with the strip.
        if (!isTraitInfoOn) SimpleInfoUI->ShowUI();
    });
}

Tween UpgradeUIController::ScrollToRow(int rowsBelow, float seconds) {
    // The content moves down to reveal higher rows, hence the negative target. The limit keeps its
    // top edge from dropping below that of the view: content of 10692 in a view of 2340 moves at
    // most 8352.
    const float farthest = contentRectTransform->Size().y - scrollRect->GetNode().Size().y;
    return tween::AnchorMoveY(contentRectTransform, -std::min(contentHeight * rowsBelow, farthest), seconds).RealTime();
}

void UpgradeUIController::TouchScroll() { tween::Kill(contentRectTransform); }

void UpgradeUIController::OnFrame() {
    if (!IsOpen()) return;
    // Rows are looked at again only in frames where the position has changed.
    if (const float value = scrollRect->VerticalPosition(); value != currentScrollValue) {
        currentScrollValue = value;
        RequestRefreshTrait_Immediately();
    }
    if (!isTraitInfoOn) FadeSummaryWhileScrolling();
}

void UpgradeUIController::FadeSummaryWhileScrolling() {
    const float currentVelocityY = scrollRect->velocity.y;
    // Acts only on the change between moving and standing still. ShowUI and HideUI restart their
    // fades, so calling them in each frame would keep a fade from finishing.
    if (currentVelocityY == 0 && prevVelocityY != 0) SimpleInfoUI->ShowUI();
    if (currentVelocityY != 0 && prevVelocityY == 0) SimpleInfoUI->HideUI();
    prevVelocityY = currentVelocityY;
}

void UpgradeUIController::RequestRefreshTrait_Immediately() {
    // The position is clamped because it can leave the range 0 to 1 when the list is pulled past
    // an end. With 30 grades and 8 visible, 0.5 gives 11 rows below, so the window starts at index
    // 9 and holds grades 10 to 21.
    const float rowsBelow = std::clamp(currentScrollValue, 0.f, 1.f) * (contentMaxCount - visibleContentCount);
    const int start = std::max(static_cast<int>(std::ceil(rowsBelow)) - extraSize / 2, 0);
    if (start == std::exchange(currentStartIndex, start)) return;

    // The rows form a ring, so that only those which left the window change their grade.
    for (int index = start; index < std::min(start + totalContentCount, contentMaxCount); ++index) {
        // In a ring of 12, moving the window from index 0 to 2 puts grades 13 and 14 into slots 0
        // and 1, which held grades 1 and 2. The other rows already show the right grade and are
        // left alone.
        auto& row = *treehList[index % totalContentCount];
        if (row.trait_grade != index + 1) row.Initialized(index + 1);
    }
}

void UpgradeUIController::RefreshUI() {
    const int grade = Taken().normal_trait_grade;
    const float fullHeight = contentRectTransform->Size().y;
    // At the highest grade the background fills the whole content, including the room above the
    // last row.
    active_bgRectTransform->SetHeight(grade < NewTraitConfig::MaxTraitGrade ? TopOfGrade(grade) : fullHeight);

    const int limit = TraitRules::LimitGrade();
    levelLimitLine->SetActive(grade < limit);
    levelLimitLine->SetAnchoredPosition({0, TopOfGrade(limit)});
    // The highest account level opens the whole tree: the room above its last grade is no locked level.
    levelLimit_bgRectTransform->SetHeight(limit < NewTraitConfig::MaxTraitGrade ? fullHeight - TopOfGrade(limit) : 0);

    for (const auto& row : treehList) row->RefreshUI();
    TraitInfo->RefreshUI();
}

// Sets the gauges without animation. It stays apart from RefreshUI because that runs just before
// UpgradeTrait, which needs the old heights to grow from.
void UpgradeUIController::RefreshVerticalGauge() {
    gauge_column_full->SetHeight(GaugeHeight(Taken().normal_trait_grade));
    gauge_column_special_full->SetHeight(GaugeHeight(Taken().special_trait_grade));
}

// The item may be empty when closing, but must be set when opening.
void UpgradeUIController::SetOnOffTraitInfo(bool isOn, Ref<UpgradeTraitItem> item) {
    isTraitInfoOn = isOn;
    currentSelectedTraitItem = item;
    // The panel must be active before Initialized is called on it below, since its RefreshUI does
    // nothing while inactive.
    TraitInfo->SetActive(isOn);
    if (!isOn) {
        SelectedTraitId = -1;
        SimpleInfoUI->ShowUI();
        return;
    }
    const auto& trait = item->Trait();
    SelectedTraitId = trait.trait_id;
    TraitInfo->Initialized(trait.trait_id);
    // The panel follows the trait's row: grade 3 gives a height of 269 + 512 + 324 * 2 = 1429.
    TraitInfo->GetNode().SetAnchoredPosition({trait.IsSpecial() ? special_posX : normal_posX,
                                              info_posY + first_item_posY + item_posY * (trait.trait_grade - 1)});
    SimpleInfoUI->HideUI();
}

void UpgradeUIController::UpgradeTrait(bool normalTrait) {
    TouchScroll();
    if (currentSelectedTraitItem) {
        currentSelectedTraitItem->UpgradeFx(normalTrait);
        const int grade = normalTrait ? Taken().normal_trait_grade : Taken().special_trait_grade;
        // The first grade has a gauge height of 0 and lies at the bottom, so there is nothing to
        // grow or scroll to.
        if (grade > 1) {
            GrowGauge(*gauge_column_full, Taken().normal_trait_grade);
            GrowGauge(*gauge_column_special_full, Taken().special_trait_grade);
            // The delay belongs to the content node, so TouchScroll cancels a scroll that is still
            // waiting as well as one that is running.
            tween::Delay(contentRectTransform, 0.3f, [this, grade] { ScrollToRow(grade - 1, 0.4f); }).RealTime();
        }
    }
    SimpleInfoUI->RefreshUI();
}

Ref<UpgradeTechTree> UpgradeUIController::GetTraitInfo(int grade) const {
    // The search goes by the grade a row shows now, because scrolling changes which slot holds
    // which grade. Callers have to expect an empty result.
    const auto* row = FindIf(treehList, [grade](const auto& each) { return each->trait_grade == grade; });
    return row ? *row : Ref<UpgradeTechTree>();
}

}  // namespace bf
