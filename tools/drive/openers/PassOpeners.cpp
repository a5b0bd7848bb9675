/*
 * Pairs the names of pass, patrol, chapter and mail screens with actions that open them. The star
 * pass screens exist once per difficulty, so two small factories turn a difficulty into an action.
 * The store sheet entries open an offer and then call Buy on that same offer, and the remaining
 * ones pass sample rewards or levels straight to a controller.
 */
#include "core/Constants.h"
#include "data/time/Calendar.h"
#include "drive/openers/Openers.h"
#include "ui/events/chapter_packages/ChapterPackageUIController.h"
#include "ui/events/chapter_pass/ChapterInfoUIController.h"
#include "ui/events/chapter_pass/ChapterPassOffers.h"
#include "ui/events/mail/MailPopupUIController.h"
#include "ui/events/passes/AlreadyCollectedUIController.h"
#include "ui/events/patrol/PatrolUIController.h"
#include "ui/events/season_pass/SeasonPassPopups.h"
#include "ui/events/season_pass/SeasonPassUIController.h"
#include "ui/events/star_pass/AchievementUIController.h"
#include "ui/events/star_pass/PremiumPackageUiController.h"

namespace bf {

namespace {

using Enums::ItemIndex;
using Enums::StageDifficulty;

// One gift list serves the sample mail, the unclaimed season rewards and the patrol claim, so a
// change here alters all three screens.
const RewardList kRewards{{ItemIndex::Gold, 4800}, {ItemIndex::Diamond, 120}, {ItemIndex::Energy, 20}};

// Builds the mail in memory and hands it to the popup by value, so nothing has to be in the
// mailbox for the popup to open.
MailDataArchive::ResponseData SampleMail() {
    MailDataArchive::ResponseData mail;
    mail.id = "sample";
    mail.title = "Thank you, commander";
    mail.body = "The drawbridge was stuck for an hour this morning. Please accept these gifts for your patience.";
    mail.reward = kRewards;
    return mail;
}

// Of picks the controller that belongs to the difficulty. It is called inside the action, so the
// lookup happens on opening and not while the table is being built.
Action StarPass(StageDifficulty difficulty) {
    return [=] { AchievementUIController::Of(difficulty)->SetOnUI(); };
}

Action StarPassOffer(StageDifficulty difficulty) {
    // Reads currentPremiumPackageUI at the time of opening, so the action opens whichever package
    // the controller holds then.
    return [=] { AchievementUIController::Of(difficulty)->currentPremiumPackageUI->SetOnUI(); };
}

}  // namespace

Openers PassOpeners() {
    return {
        {"ChapterPassUnlockUIController", [] { ChapterPassUnlockUIController::Instance()->SetOnUI(1); }},
        {"ChapterPassUnlockUIController:3", [] { ChapterPassUnlockUIController::Instance()->SetOnUI(3); }},
        {"StoreSheet:chapter",
         [] {
             // The popup is put on chapter 3 before Buy, which takes no argument and so has to
             // rely on what the popup was opened with.
             ChapterPassUnlockUIController::Instance()->SetOnUI(3);
             ChapterPassUnlockUIController::Instance()->Buy();
         }},
        {"ChapterInfoUIController",
         [] { ChapterInfoUIController::Instance()->SetOnUI(StageDifficulty::Normal, 2, 5); }},
        {"ChapterPackageUIController", [] { ChapterPackageUIController::Instance()->SetOnUI(1); }},
        {"AlreadyCollectedUIController",
         [] { AlreadyCollectedUIController::Instance()->SetOnUI(Enums::UnitType::Knight); }},
        {"AchievementUIController", StarPass(StageDifficulty::Normal)},
        {"AchievementUIController:hard", StarPass(StageDifficulty::Hard)},
        {"PremiumPackageUiController", StarPassOffer(StageDifficulty::Normal)},
        {"PremiumPackageUiController:hard", StarPassOffer(StageDifficulty::Hard)},
        {"StoreSheet:hardpass",
         [] {
             // The second pair of parentheses runs the action at once. The line below then reaches
             // the same package through the same controller, so the purchase belongs to the offer
             // just opened.
             StarPassOffer(StageDifficulty::Hard)();
             AchievementUIController::Of(StageDifficulty::Hard)->currentPremiumPackageUI->Buy();
         }},
        {"SeasonPassEpicProductUIController",
         [] { SeasonPassEpicProductUIController::Instance()->SetOnUI(Enums::SeasonPassType::Diamond_Pass); }},
        {"SeasonPassUnclaimedRewardUIController",
         [] { SeasonPassUnclaimedRewardUIController::Instance()->SetOnUI(kRewards); }},
        {"UnlockConfirmUIController",
         [] {
             UnlockConfirmUIController::Instance()->SetOnUI({ItemIndex::Diamond, 80}, {});
         }},
        {"PatrolClaimUIController", [] { PatrolClaimUIController::Instance()->SetOnUI(kRewards); }},
        {"PatrolSweepUIController",
         [] {
             // Works out the yield from the patrol rates at the time of opening, over the longest
             // time a sweep covers, so the amounts change with the player's progress, unlike the
             // fixed gifts above.
             PatrolSweepUIController::Instance()->SetOnUI(
                 patrol::Yield(patrol::CurrentRates(), BFR::Constants::AutoSweepMaxTime));
         }},
        {"MailContentsPopupUIController", [] { MailContentsPopupUIController::Instance()->SetOnUI(SampleMail()); }},
    };
}

}  // namespace bf
