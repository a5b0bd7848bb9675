#include "config/units/UnitConfig.h"
#include "core/rewards/InstantRewardUIController.h"
#include "data/roster/UnitDataArchive.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Screen.h"
#include "harness/GameTest.h"
#include "ui/progression/unlock/UnitUnlockUIController.h"

namespace bf {
namespace {

using UnitUnlock = GameTest;
using enum Enums::ItemIndex;

/// The red dot on the lobby's tab of units, heroes and skills.
bool ArmyTabHasDot() {
    const Ref<Node> tab = ScreenReader::Item("BottomTabUIController/bgImage/units").node;
    for (const auto& corner : tab->Children()) {
        if (const auto dot = corner->Find("redDot")) return dot->IsActiveInHierarchy();
    }
    return false;
}

TEST_F(UnitUnlock, AnnouncesUnitsThenHeroesThenSkillsAndSavesAtTheEnd) {
    StartAt({1, 4});
    Wait(1);
    const int goblin = UnitConfig::GetUnitId(Enums::UnitType::Goblin);
    const RewardList pieces{{Skill_Piece, 999, 3}, {Hero_Piece, 999, 3}, {Unit_Piece, 999, goblin}};
    for (const auto& piece : pieces) ItemConfig::ReceiveReward(piece, "test");
    InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward, {}, pieces);
    WaitForPanel("UnitUnlockUIController");

    const int updatesBefore = updatesSent;
    for (const char* title : {"New Unit!", "New Hero!", "New Skill!"}) {
        Wait(0.5);
        // The new hero wants a look, and the lobby's tab says so as soon as he is announced.
        EXPECT_EQ(ArmyTabHasDot(), title != std::string_view("New Unit!")) << title;
        EXPECT_TRUE(Shows(title)) << title;
        EXPECT_FALSE(Shows("*") || Shows("@")) << title;
        EXPECT_EQ(updatesSent, updatesBefore);
        Tap("UnitUnlockUIController/close");
    }
    WaitForSaves();
    EXPECT_FALSE(IsOpen("UnitUnlockUIController"));

    Restart();
    Launch();
    const auto& stored = UnitDataArchive::Instance()->UnitDict.at(Enums::UnitType::Goblin);
    EXPECT_TRUE(stored.is_unlocked && !stored.is_new);
}

// The first chest brings a unit, announced over the chest's result, whose OK lies just under the announcement's own.
TEST_F(UnitUnlock, NothingOfTheChestsResultShowsThroughTheAnnouncement) {
    StartAt({.chapter = 1, .stage = 1, .balances = {{Silver_key, 1}}, .tutorialsDone = false});
    TapWhenReady("IntroAnimationUIController/skip");
    TapWhenReady("ContentsOpenGuideUIController/close");
    for (const char* next : {"ShopUIController", "UnitUnlockUIController"}) {
        TapWhenReady("TutorialUIController/hand");
        WaitForPanel(next);
    }
    Wait(1);
    ASSERT_TRUE(Shows("New Unit!"));
    // On the button's face, beside its label.
    const Rect button = Item("GachaResultUIController/close").rect;
    const Vec2 underneath = button.min + button.Size() * Vec2{0.15f, 0.5f};
    for (const UiItem& item : Items()) {
        const bool isAnnounced = item.path.starts_with("UnitUnlockUIController/bgImage/Popup/");
        ASSERT_FALSE(isAnnounced && item.rect.Contains(underneath)) << item.path << " stands over the result's OK";
    }
    // Beside it, on the announcement's backdrop.
    const Vec2 beside{4, underneath.y};
    const Bitmap picture = Picture();
    const auto colour = [&](Vec2 point) {
        const Vec2 pixel = Screen::ToPixel(point);
        return picture.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    };
    const auto [r, g, b, a] = colour(underneath);
    const auto [r0, g0, b0, a0] = colour(beside);
    EXPECT_LE(std::abs(r - r0) + std::abs(g - g0) + std::abs(b - b0), 1)
        << "the result's OK shows as " << +r << ' ' << +g << ' ' << +b << " on " << +r0 << ' ' << +g0 << ' ' << +b0;
}

}  // namespace
}  // namespace bf
