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

}  // namespace
}  // namespace bf::test
