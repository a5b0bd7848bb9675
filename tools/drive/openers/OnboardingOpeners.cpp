#include "drive/openers/Openers.h"
#include "ui/lobby/onboarding/ContentsOpenGuideUIController.h"
#include "ui/lobby/onboarding/ContentsOpenUIController.h"
#include "ui/progression/unlock/UnitUnlockUIController.h"

namespace bf {
namespace {

template <auto Kind>
void Announce() {
    UnitUnlockUIController::Instance()->SetOnUI(Kind);
}

template <Enums::Dungeon Dungeon>
void AnnounceDungeon() {
    ContentsOpenUIController::Instance()->SetOnUI(Dungeon, {}, {});
}

}  // namespace

Openers OnboardingOpeners() {
    return {
        {"UnitUnlockUIController", Announce<Enums::UnitType::Wizard>},
        {"UnitUnlockUIController:hero", Announce<Enums::HeroType::Hero_Kreek>},
        {"UnitUnlockUIController:skill", Announce<Enums::Skill::Meteor>},
        {"ContentsOpenGuideUIController",
         [] { ContentsOpenGuideUIController::Instance()->SetOnUI(RewardFxManager::Contents::Shop, {}); }},
        {"ContentsOpenUIController", AnnounceDungeon<Enums::Dungeon::GoldRush>},
        {"ContentsOpenUIController:conqueror", AnnounceDungeon<Enums::Dungeon::Conqueror>},
        {"ContentsOpenUIController:boss", AnnounceDungeon<Enums::Dungeon::Boss>},
        {"ContentsOpenUIController:raid", AnnounceDungeon<Enums::Dungeon::Raid>},
    };
}

}  // namespace bf
