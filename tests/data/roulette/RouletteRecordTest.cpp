#include "config/rewards/NewDropConfig.h"
#include "config/rewards/RouletteConfig.h"
#include "data/PlayerSession.h"
#include "data/drop/GuaranteedDataArchive.h"
#include "data/roulette/RouletteDataArchive.h"

namespace bf::test {
namespace {

using RouletteRecord = PlayerSession;
using testing::Contains;
using testing::Not;

Enums::RouletteType Configured() {
    return RouletteConfig::RouletteDict.at(RouletteConfig::CurrentRouletteDropType).roulette_type;
}

int PityOf(Enums::DropType roulette) {
    return GuaranteedDataArchive::Instance()->GuaranteedDict.ValueOr(NewDropConfig::GetGuaranteedIndex(roulette, 1));
}

/// A record as the roulette writes its two fields, of the unit on offer or of the one before it.
TEST_F(RouletteRecord, TheUnitOnOfferLoadsAsItWasAndAnotherStartsTheNewOneAfresh) {
    const auto roulette = RouletteConfig::CurrentRouletteDropType;
    const int configured = ToInt(Configured());
    for (const auto& [storedType, freeTokens, isFresh] :
         {std::tuple{configured, 1, false}, std::tuple{3 - configured, 1, true}}) {
        GuaranteedDataArchive::Instance()->GuaranteedDict[NewDropConfig::GetGuaranteedIndex(roulette, 1)] = 5;
        EditRecord([&, storedType = storedType, freeTokens = freeTokens](Json& record) {
            record["roulette"] = {{"current_roulette_type", storedType}, {"get_free_token_count", freeTokens}};
        });
        const auto& loaded = RouletteDataArchive::Instance()->RouletteData;
        EXPECT_EQ(loaded.CurrentRouletteType, Configured()) << storedType;
        EXPECT_EQ(loaded.GetFreeTokenCount, isFresh ? 0 : freeTokens) << storedType;
        EXPECT_EQ(PityOf(roulette), isFresh ? 0 : 5) << storedType;
        if (isFresh) {
            EXPECT_THAT(DirtyKeys(), Contains("roulette"));
        } else {
            EXPECT_THAT(DirtyKeys(), Not(Contains("roulette")));
        }
    }
}

/// A new player begins in the unit on offer with the free token to take, which the first start writes down, and a turn
/// of the rotation to the same unit takes nothing back.
TEST_F(RouletteRecord, ANewPlayerBeginsInTheUnitOnOfferWhichARotationToItselfLeavesAsItWas) {
    const auto archive = RouletteDataArchive::Instance();
    EXPECT_EQ(archive->RouletteData.CurrentRouletteType, Configured());
    EXPECT_EQ(archive->RouletteData.GetFreeTokenCount, 0);
    Save();
    const Json written = Stored().at("roulette");
    EXPECT_EQ(written.at("current_roulette_type"), ToInt(Configured())) << "written at the first start";
    EXPECT_EQ(written.at("get_free_token_count"), 0);

    const auto roulette = RouletteConfig::CurrentRouletteDropType;
    archive->GetFreeToken();
    GuaranteedDataArchive::Instance()->GuaranteedDict[NewDropConfig::GetGuaranteedIndex(roulette, 1)] = 5;
    Save();
    int changes = 0;
    archive->OnChangeRouletteType.Add(Owner::Process(), [&] { ++changes; });
    archive->SetCurrentRouletteType(Configured());
    EXPECT_EQ(archive->RouletteData.GetFreeTokenCount, 1);
    EXPECT_EQ(PityOf(roulette), 5);
    EXPECT_EQ(changes, 0);
    EXPECT_THAT(DirtyKeys(), Not(Contains("roulette")));
}

}  // namespace
}  // namespace bf::test
