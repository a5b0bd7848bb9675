/*
 * Shows the star rewards of one difficulty as a long list, with far fewer row views than rows.
 * Initialize sizes the content for all rows and builds the views; BindRows, run on scrolling and
 * by FocusMaximumAchievement, moves them to the rows in sight and binds them anew. Each
 * AchievementItem looks up its table row and its claim record by difficulty and row number, and
 * handles the claims of its free and premium rewards.
 */
#include "ui/events/star_pass/AchievementScrollViewController.h"

#include <cmath>

#include "config/quests/AchievementConfig.h"
#include "core/panel/Controls.h"
#include "data/stage/AchievementDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "support/collections/Lists.h"
#include "ui/events/passes/PassClaim.h"
#include "ui/events/star_pass/AchievementUIController.h"
#include "ui/events/star_pass/PremiumPackageUiController.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"

namespace bf {

namespace {

using State = PassRewardCell::State;

constexpr float kRowHeight = AchievementItem::kHeight;
/// Below the last row, for the bar at the foot of the screen.
constexpr float kSpareHeight = 300;

// Returns the archive's own record and not a copy, so a claim made through it changes the stored
// state.
AchievementDataArchive::AchievementData& RecordOf(Enums::StageDifficulty difficulty, int row) {
    return AchievementDataArchive::Instance()->AchievementDict.at(difficulty).at(row);
}

}  // namespace

// Bound once for the life of the view. Claim reads the row number at the tap, so the handlers stay
// right when scrolling gives the view another row.
void AchievementItem::OnCreate() {
    OnTap(reward_normal->button, this, [this] { Claim(true); });
    OnTap(reward_premium->button, this, [this] { Claim(false); });
}

void AchievementItem::Initialized(Enums::StageDifficulty shownDifficulty, int shownRow) {
    difficulty = shownDifficulty;
    achievement_idx = shownRow;
    RefreshUI();
}

void AchievementItem::RefreshUI() {
    // A number without a table row hides the view, and the return comes before StateOf, which
    // needs an existing record.
    const auto* row = AchievementConfig::AchievementDict.at(difficulty).Find(achievement_idx);
    SetActive(row != nullptr);
    if (!row) return;
    reward_normal->Show(row->rewards, StateOf(true));
    reward_premium->Show(row->rewards_premium, StateOf(false));
    star_obj->sprite = AchievementUIController::StarOf(difficulty);
    star_text->SetText(std::to_string(row->need_stars));
}

State AchievementItem::StateOf(bool isFree) const {
    const auto& record = RecordOf(difficulty, achievement_idx);
    // The free track counts as owned, so the package is asked about only for the premium one.
    return PassRewardCell::StateOf(true, isFree || AchievementUIController::IsPremiumOwned(difficulty),
                                   isFree ? record.isFree_received : record.isPremium_received);
}

// Taken is tested first and only explains the reward; Locked opens the premium package's offer.
// What remains goes on to the claim, whose callback redraws this row and the main menu.
void AchievementItem::Claim(bool isFree) {
    const State state = StateOf(isFree);
    if (state == State::Taken) return (isFree ? reward_normal : reward_premium)->Explain();
    if (state == State::Locked) return AchievementUIController::Of(difficulty)->currentPremiumPackageUI->SetOnUI();

    const auto& row = AchievementConfig::AchievementDict.at(difficulty).at(achievement_idx);
    auto& record = RecordOf(difficulty, achievement_idx);
    const auto grant = [&] { isFree ? record.GetReceived_FreeReward() : record.GetReceived_PremiumReward(); };
    ClaimPassReward(this, isFree ? row.rewards : row.rewards_premium, grant, [this] {
        RefreshUI();
        MainMenuUIController::Instance()->RefreshUI();
    });
}

void AchievementScrollViewController::Initialize(Enums::StageDifficulty difficulty) {
    // Once views exist, a further call does nothing, even with another difficulty: a list stays
    // with the one it was first given.
    if (!achievementItemList.empty()) return;
    stageDifficulty = difficulty;
    contentMaxCount = Count(AchievementConfig::AchievementDict.at(difficulty));
    // Rounded up to count a row that is partly in sight: a view 2.4 rows high gives 3.
    visibleContentCount = static_cast<int>(std::ceil(GetNode().Size().y / kRowHeight));

    const float rowsHeight = kRowHeight * static_cast<float>(contentMaxCount);
    contentRect->SetHeight(rowsHeight + kSpareHeight);
    // Half a row shorter than all the rows together, and held at 0 for an empty table.
    emptyGauge->SetHeight(std::max(0.f, rowsHeight - kRowHeight / 2));
    fillGauge->SetHeight(emptyGauge->Size().y);

    scene::BuildApart([&] {
        // The extra views cover rows just outside the sight; a short table gets no more views than
        // it has rows.
        for (int view = 0; view < std::min(visibleContentCount + extraSize, contentMaxCount); ++view) {
            achievementItemList.push_back(AchievementItem::Build(*contentRect));
        }
    });
    scrollRect->OnScrolled.Add(this, [this](Vec2) { BindRows(); });
}

void AchievementScrollViewController::FocusMaximumAchievement() {
    constexpr int kRowsAbove = 3;
    const int stars = std::min(StageDataArchive::Instance()->GetCurrentStarCount(stageDifficulty),
                               AchievementConfig::MaxNeedStar.ValueOr(stageDifficulty));
    // The first row that asks for at least the stars in hand: with needs of 10, 20 and 30, 15
    // stars lead to the row of 20. Capping the stars at the greatest need lets a player beyond it
    // still land on a row.
    const auto* focus = FindIf(AchievementConfig::AchievementDict.at(stageDifficulty),
                               [stars](const auto& row) { return row.second.need_stars >= stars; });
    // The distance that the content can scroll. The floor of 1 avoids dividing by zero or less
    // when everything fits.
    const float travel = std::max(1.f, contentRect->Size().y - GetNode().Size().y);
    // Row 10 scrolls seven row heights down, which leaves rows 8 and 9 above it. Rows 1 and 2 give
    // a negative value, clamped to the top below.
    const float down = focus ? kRowHeight * static_cast<float>(focus->first - kRowsAbove) / travel : 0;
    scrollRect->StopMovement();
    scrollRect->SetVerticalPosition(1 - std::clamp(down, 0.f, 1.f));
    // No first row is negative, so this makes BindRows bind even if the position has not changed.
    firstBoundRow = -1;
    BindRows();
}

void AchievementScrollViewController::BindRows() {
    const float down = std::clamp(1 - scrollRect->VerticalPosition(), 0.f, 1.f);
    // The scroll position is 1 at the top, hence the reversal above. With 50 rows, 8 of them
    // visible, halfway down gives 21. Half of the extra rows are then kept above that.
    const int top = static_cast<int>(std::ceil(down * static_cast<float>(contentMaxCount - visibleContentCount)));
    const int first = std::max(0, top - extraSize / 2);
    // Stores the new first row and leaves if it is the old one, so most small scroll steps cost no
    // binding.
    if (std::exchange(firstBoundRow, first) == first) return;

    const int views = Count(achievementItemList);
    for (int row = first; row < std::min(first + views, contentMaxCount); ++row) {
        // The remainder keeps a row in the same view while it stays in range. With 10 views, going
        // from first row 4 to 5 leaves rows 5 to 13 where they are, and the view of row 4 takes
        // row 14.
        AchievementItem& item = *achievementItemList[row % views];
        item.GetNode().SetAnchoredPosition({0, -kRowHeight * static_cast<float>(row)});
        // Rows count from 0 here for their position, but from 1 as keys of the table.
        item.Initialized(stageDifficulty, row + 1);
    }
}

Ref<Button> AchievementScrollViewController::FirstAchievementButton() const {
    // Takes the first view built, whichever row it is bound to; before Initialize has built any,
    // the result is empty.
    return achievementItemList.empty() ? Ref<Button>{} : achievementItemList.front()->reward_normal->button;
}

}  // namespace bf
