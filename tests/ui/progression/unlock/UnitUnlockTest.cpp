#include "config/units/UnitConfig.h"
#include "core/rewards/InstantRewardUIController.h"
#include "data/roster/UnitDataArchive.h"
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

}  // namespace
}  // namespace bf
