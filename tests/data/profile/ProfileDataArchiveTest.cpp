/*
 * Checks how cosmetics are owned, equipped and flagged as new, with profile frames as the example.
 * Frame 201 is owned from the start and is what the player falls back to when the equipped frame
 * expires or is unknown to the table. Owning and wearing are separate: an expired frame is taken
 * off but stays owned.
 */
#include "data/profile/ProfileDataArchive.h"

#include "config/account/ProfileCosmeticConfig.h"
#include "data/FeatureTest.h"
#include "data/cloud/BFNetworkManager.h"
#include "support/collections/Lists.h"

namespace bf {
namespace {

using Cosmetics = FeatureTest;
constexpr auto kFrame = Enums::ItemIndex::Cosmetic_Frame;

// Looks the archive up at every call, so it can also be used after a relaunch.
int EquippedFrame() { return ProfileDataArchive::Instance()->GetEquippedCosmeticIndex(kFrame); }

TEST_F(Cosmetics, ASeasonalFrameStaysOwnedButIsTakenOffWhenItExpires) {
    constexpr int kSeasonal = 290;
    Launch("2026-06-10T09:00:00Z");
    const auto profile = ProfileDataArchive::Instance();
    EXPECT_TRUE(profile->IsOwned(kFrame, 201));
    EXPECT_FALSE(profile->profileData.HasNewCosmetic(kFrame));
    const auto isProfileMarked = [] { return Contains(BFNetworkManager::Instance()->DirtyKeys(), "profile"); };
    ASSERT_FALSE(isProfileMarked());
    profile->AddCosmetic(kFrame, 201);
    EXPECT_FALSE(isProfileMarked());
    // An item kind that is no cosmetic still marks the profile for saving, but gives no ownership.
    profile->AddCosmetic(Enums::ItemIndex::Gold, 201);
    EXPECT_TRUE(isProfileMarked());
    EXPECT_FALSE(profile->IsOwned(Enums::ItemIndex::Gold, 201));

    ProfileCosmeticConfig::profileDict[kSeasonal].item_idx = kFrame;
    ProfileCosmeticConfig::profileDict[kSeasonal].expiration_date = DateTime(2026, 6, 11);
    profile->AddCosmetic(kFrame, kSeasonal);
    profile->profileData.ChangeCosmetic(kFrame, kSeasonal);
    profile->RefreshExpireCoroutine();
    // A minute before the date the frame is still worn; 00:00 on the date itself already counts as
    // expired.
    PlayUntil("2026-06-10T23:59:00Z");
    EXPECT_EQ(EquippedFrame(), kSeasonal);
    EXPECT_TRUE(profile->profileData.HasNewCosmetic(kFrame));

    PlayUntil("2026-06-11T00:00:00Z");
    EXPECT_EQ(EquippedFrame(), 201);
    EXPECT_FALSE(profile->profileData.HasNewCosmetic(kFrame));
    // Adding it again keeps the first acquire date, which shows that the frame was still owned.
    profile->AddCosmetic(kFrame, kSeasonal);
    EXPECT_THAT(profile->GetResponseData().profile_frame.back().acquire_date, testing::StartsWith("2026-06-10 09:00:"));
}

TEST_F(Cosmetics, AnEquippedIdThatTheTableLacksGivesWayToTheDefault) {
    Launch();
    // The unknown id is accepted here and replaced only at the next load.
    ProfileDataArchive::Instance()->profileData.ChangeCosmetic(kFrame, 299999);
    Relaunch();
    EXPECT_EQ(EquippedFrame(), 201);
}

}  // namespace
}  // namespace bf
