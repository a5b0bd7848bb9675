/*
 * Steps for stories that follow the calendar, built on the start, save and restart of the player
 * session. A launch or relaunch fixes the clock, starts the game, then enters the lobby, which
 * links the mail and lets the game settle. Database reads and writes also settle, because their
 * replies arrive only while the platform is stepped.
 */
#include "data/FeatureTest.h"

#include "data/cloud/FirebaseDBMgr.h"
#include "data/mail/MailDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/time/Calendar.h"
#include "data/time/ServerTimeManager.h"
#include "harness/ClocksTurnedBack.h"
#include "platform/Platform.h"
#include "platform/database/Database.h"
#include "services/account/FirebaseAuthMgr.h"

namespace bf {

void FeatureTest::Launch(Moment time) {
    StartAt(time);
    EnterLobby();
}

void FeatureTest::Relaunch() { Relaunch(calendar::Now()); }

void FeatureTest::Relaunch(Moment time) {
    Save();
    // Restart takes a span, so the target time becomes its distance from now: a target of 12:00 at
    // 09:00 closes the game for three hours.
    Restart(time - calendar::Now());
    EnterLobby();
}

void FeatureTest::RelaunchWithoutSaving() { RelaunchWithoutSaving(calendar::Now()); }

void FeatureTest::RelaunchWithoutSaving(Moment time) {
    Restart(time - calendar::Now());
    EnterLobby();
}

void FeatureTest::RelaunchAsNewPlayer() {
    Save();
    // The sign-in is kept in this file, not in the database. Without it the next start signs in a
    // new user, while the saved record of the earlier one stays.
    std::filesystem::remove(platform::Platform::Current().DataFile("sign_in.json"));
    RelaunchWithoutSaving();
}

void FeatureTest::EnterLobby() {
    MailDataArchive::Instance()->LinkMailData();
    Settle();
}

void FeatureTest::PlayUntil(Moment time) {
    ServerTimeManager::Instance()->SetClock(time);
    Settle();
}

void FeatureTest::Settle() {
    for (int frame = 0; frame < 100; ++frame) {
        // The platform steps before the frame, so a reply it delivers can be handled in the same
        // round. 100 rounds of 20 ms make the two seconds.
        platform::Platform::Current().Step(std::chrono::milliseconds(20));
        scene::RunFrame(0.02f);
    }
}

Json FeatureTest::DbGet(const std::string& path) {
    Json value;
    // The callback fills the local value while Settle runs. If no reply came, the result would be
    // a null Json.
    platform::Platform::Current().database->Read(path, [&](const auto& result) { value = ParseJson(result.json); });
    Settle();
    return value;
}

void FeatureTest::DbSet(const std::string& path, const Json& value) {
    platform::Platform::Current().database->Write(path, value.dump(),
                                                  [](const auto& result) { EXPECT_FALSE(result.error); });
    Settle();
}

std::string FeatureTest::UserPath(const std::string& key) {
    // An empty key gives the record itself, without a trailing slash.
    return FirebaseDBMgr::rootPath + "/" + FirebaseAuthMgr::UserId() + (key.empty() ? "" : "/" + key);
}

// The qualifier is needed: the bare name would find this member again and recurse without end.
void FeatureTest::UseTimeZone(const char* zone) { bf::UseTimeZone(zone); }

void FeatureTest::ClearStagesUpTo(int chapter, int stage) {
    ClearThrough({Enums::StageDifficulty::Normal, chapter, stage});
}

void FeatureTest::Buy(Enums::ProductType product) {
    PurchaseDataArchive::Instance()->PurchaseDict.at(product).BuyPackage();
}

}  // namespace bf
