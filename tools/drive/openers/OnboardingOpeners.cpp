/*
 * Pairs the names of onboarding, quest and unlock screens with actions that open them. Some of
 * these change the player's data on the way: the master card screen adds currency to the wallet,
 * and the seven-day popup fills in a sample event if none is loaded. The announcement screens are
 * covered by templates whose argument is the thing being announced.
 */
#include "config/units/NewCardConfig.h"
#include "data/quests/SevenDaysQuestDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "drive/openers/Openers.h"
#include "drive/openers/SevenDaysSample.h"
#include "ui/events/quests/ChallengeClearNotificationUIController.h"
#include "ui/events/seven_days/SevenDaysQuestPopupUIController.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/lobby/onboarding/ContentsOpenGuideUIController.h"
#include "ui/lobby/onboarding/ContentsOpenUIController.h"
#include "ui/progression/enhance/EnhanceUIController.h"
#include "ui/progression/master_card/UseMasterCardUIController.h"
#include "ui/progression/unlock/UnitUnlockUIController.h"

namespace bf {
namespace {

// The parameter is auto so that one template takes a unit, a hero or a skill; the type of the
// value then picks the matching SetOnUI. Being a template argument, the value needs no capture,
// and the instance goes into the table as a plain function.
template <auto Kind>
void Announce() {
    UnitUnlockUIController::Instance()->SetOnUI(Kind);
}

template <Enums::Dungeon Dungeon>
void AnnounceDungeon() {
    ContentsOpenUIController::Instance()->SetOnUI(Dungeon, {}, {});
}

void OpenCastle() {
    // The tab is chosen before SetOnUI, so the screen is already on the castle when it opens.
    EnhanceUIController::Instance()->CurrentTab = EnhanceUIController::EnhanceTab::Castle;
    EnhanceUIController::Instance()->SetOnUI();
}

void OpenSevenDays() {
    // A maxDay of 0 means that no event is loaded. Staging sets it to 7, so a second opening skips
    // this step and keeps the progress made since, and an event already present is never
    // overwritten.
    if (SevenDaysQuestDataArchive::Instance()->maxDay == 0) StageSevenDaysEvent();
    SevenDaysQuestPopupUIController::Instance()->SetOnUI();
}

void ShowQuestBanners() {
    const auto banner = ChallengeClearNotificationUIController::Instance();
    // The two text lists go together by position: "*" stands for "100" here, and below "*" stands
    // for "1" and "@" for "4". Keep them equally long.
    banner->SetOnUI_Challenge(Enums::ChallengeClearType::TotalEnergyConsumed, {"*"}, {"100"}, 100, 100);
    banner->SetOnUI_SevenDays(Enums::AttendantQuestType::GameClear, {"*", "@"}, {"1", "4"}, 1, 1);
}

void OfferMasterCards() {
    constexpr int kPlenty = 1000;
    // Adds to the balance and does not set it, so opening the screen twice leaves 2000 more of
    // both currencies.
    WalletDataArchive::Of(Enums::ItemIndex::Normal_Master_Card).Add(kPlenty, "driver");
    WalletDataArchive::Of(Enums::ItemIndex::Gold).Add(kPlenty, "driver");
    // Uses the first card in the config as the target, so the card table must not be empty.
    UseMasterCardUIController::Instance()->SetOnUI(NewCardConfig::CardDict.front().first, Enums::Tier::Normal, {});
}

}  // namespace

Openers OnboardingOpeners() {
    return {
        {"UpgradeUIController", [] { BottomTabUIController::Instance()->SetTab(BottomTabUIController::Tab::Enhance); }},
        {"EnhanceUIController:castle", OpenCastle},
        {"UseMasterCardUIController", OfferMasterCards},
        {"SevenDaysQuestPopupUIController", OpenSevenDays},
        {"ChallengeClearNotificationUIController", ShowQuestBanners},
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
