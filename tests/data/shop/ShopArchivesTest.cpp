/*
 * Drives the shop's archives through purchases, relaunches at chosen times and hand-written stored
 * records, then checks what the player owns, is offered or has left to run. A launch fixes the
 * clock and loads the record, a purchase or an archive call changes it, and a relaunch shows what
 * survives saving and loading. Tests that plant JSON with DbSet relaunch without saving, so that
 * the archives read the planted record instead of writing their own over it. Some tests also edit
 * the static config tables, and do so before the call that reads them.
 */
#include "data/shop/PurchaseDataArchive.h"

#include "config/battle/BattleConfig.h"
#include "config/rewards/ItemConfig.h"
#include "config/shop/AdsControllerConfig.h"
#include "config/shop/DailyShopConfig.h"
#include "config/shop/PurchaseConfig.h"
#include "config/shop/PurchasePackageConfig.h"
#include "config/units/PromotionConfig.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "data/FeatureTest.h"
#include "data/player/PlayerDataArchive.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/quests/SevenDaysQuestDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/shop/DailyShopDataArchive.h"
#include "data/time/Calendar.h"
#include "ui/shop/offers/upgrade/UnitUpgradePackageUIController.h"

namespace bf {
namespace {

using Enums::ItemIndex;
using Enums::ProductType;

class Shopping : public FeatureTest {
protected:
    // Asked for at each use and not kept in a variable, so that no test goes on with an archive
    // from before a relaunch.
    static Ref<PurchaseDataArchive> Purchases() { return PurchaseDataArchive::Instance(); }
};

TEST_F(Shopping, EveryProductCanBeBoughtAndOnlyPaidOnesCount) {
    Launch();
    int paid = 0;
    for (const auto& [product, row] : PurchaseConfig::ProductDict) {
        Buy(product);
        // The comparison adds 1 for a paid row and 0 for any other, so free and ad products are
        // bought too but must leave purchase_cnt alone.
        paid += row.pay_type == Enums::PayType::Paid;
    }
    const Json bought = ToJson(Purchases()->GetResponsePurchaseData());
    EXPECT_EQ(bought["purchase_cnt"], paid);
    EXPECT_TRUE(Purchases()->IsDay3PackagePurchased());
    EXPECT_EQ(Purchases()->PurchasedChapterPassCount(), 8);
    EXPECT_THAT(Purchases()->PurchasableHeroPackage(), testing::IsEmpty());
    // The whole response is compared as JSON, so a field that is lost or altered between saving
    // and loading fails here even if no line above names it.
    Relaunch();
    EXPECT_EQ(ToJson(Purchases()->GetResponsePurchaseData()), bought);
}

TEST_F(Shopping, AdGoldFollowsTheBestStage) {
    Launch();
    // Stage 9 of chapter 1 is the last one cleared, yet the reward expected below is that of stage
    // 10, the next one to play. The balance is compared as a difference because the player may
    // already hold gold.
    ClearStagesUpTo(1, 9);
    const int before = Balance(ItemIndex::Gold);
    Buy(ProductType::Gold_Ads);
    EXPECT_EQ(Balance(ItemIndex::Gold) - before,
              BattleConfig::GetStage({Enums::StageDifficulty::Normal, 1, 10}).gold_ads_reward);
}

TEST_F(Shopping, ALimitCountsTheDisplacedProductsEvenInALoop) {
    Launch();
    auto& first = PurchaseConfig::ProductDict.at(ProductType::No_Ads);
    // No_Ads and Speed are made to displace each other, so following displace_id from either one
    // leads back to it. The count has to stop there and take each product once: one No_Ads gives 1
    // of 2, and one Speed then brings it to 2 of 2.
    first.purchase_max = 2;
    first.displace_id = ProductType::Speed;
    PurchaseConfig::ProductDict.at(ProductType::Speed).displace_id = ProductType::No_Ads;
    Buy(ProductType::No_Ads);
    EXPECT_FALSE(Purchases()->IsMaxPurchased(ProductType::No_Ads));
    Buy(ProductType::Speed);
    EXPECT_TRUE(Purchases()->IsMaxPurchased(ProductType::No_Ads));
}

TEST_F(Shopping, TheHighestFinishedChapterWithoutItsPackageIsOffered) {
    Launch();
    EXPECT_FALSE(Purchases()->IsPurchasableChapterPackage());
    ClearStagesUpTo(3, 20);
    // Chapter 2 is bought first to leave a gap. Chapter 3 is then still the highest without a
    // package; once it is bought too, the answer must skip chapter 2 and fall to 1, and after that
    // nothing is left to offer.
    Buy(ProductType::Chapter_Package_2_B);
    EXPECT_EQ(Purchases()->GetHighestChapterPackage(), 3);
    Buy(ProductType::Chapter_Package_3_B);
    EXPECT_EQ(Purchases()->GetHighestChapterPackage(), 1);
    Buy(ProductType::Chapter_Package_1_B);
    EXPECT_FALSE(Purchases()->IsPurchasableChapterPackage());
}

TEST_F(Shopping, AUnitsOffersOpenInTurnAndNeverTwice) {
    constexpr int kUnit = 19;
    Launch();
    // Restarts one second after the offer's own end. The end is read before the relaunch begins,
    // and at() throws if the offer was never opened.
    const auto letExpire = [&](ProductType offer) {
        Relaunch(Purchases()->UpgradePackageDict.at(offer).expired_time.AddSeconds(1));
    };
    // Puts the unit at the given promotion and at the level that forPromotion requires, asks for
    // an offer, and returns the one now on sale. The two arguments are separate so that a unit can
    // stand at promotion 1 with only the level for promotion 1, or already with that for promotion
    // 2.
    const auto offerAt = [&](int promotion, int forPromotion) {
        auto* card = CardDataArchive::Instance()->FindByUnit(kUnit);
        card->promotion_level.SetValue(promotion);
        card->level.SetValue(
            PromotionConfig::PromotionDict.at(UnitConfig::UnitDict.at(kUnit).unit_tier).at(forPromotion).need_level);
        Purchases()->AddUpgradePackage(false, kUnit);
        return Purchases()->GetUnitUpgradePackage(kUnit);
    };

    // The player must own the unit first, as offerAt dereferences its card without a check.
    ItemConfig::ReceiveReward(ItemIndex::Unit, kUnit, "test");
    EXPECT_EQ(offerAt(0, 1), ProductType::LvUp_Unit_19_1);
    // The level already meets what promotion 1 needs, yet only the level offer has opened; the
    // promotion offer waits until that one has run out.
    EXPECT_EQ(Purchases()->UpgradePackageDict.size(), 1);
    letExpire(ProductType::LvUp_Unit_19_1);
    EXPECT_EQ(offerAt(0, 1), ProductType::Promotion_Unit_19_1);
    letExpire(ProductType::Promotion_Unit_19_1);
    // Both offers of this step are spent, so the same state yields nothing more. Only the rise to
    // promotion 1 on the next line opens the second pair.
    EXPECT_EQ(offerAt(0, 1), ProductType::None);
    EXPECT_EQ(offerAt(1, 1), ProductType::LvUp_Unit_19_2);
    letExpire(ProductType::LvUp_Unit_19_2);
    EXPECT_EQ(offerAt(1, 2), ProductType::Promotion_Unit_19_2);
}

// A player whose clock ran months ahead, and who put it right, sees a unit's offer count down its own hours from then,
// not the months between as well.
TEST_F(Shopping, AnOfferMadeWhileTheClockRanAheadLastsItsOwnHoursOnceTheClockIsPutRight) {
    constexpr int kUnit = 19;
    Launch("2026-09-10T09:00:00Z");
    ItemConfig::ReceiveReward(ItemIndex::Unit, kUnit, "test");
    Purchases()->AddUpgradePackage(ProductType::LvUp_Unit_19_1);
    const TimeSpan lasts = TimeSpan::FromHours(PurchaseConfig::ProductDict.at(ProductType::LvUp_Unit_19_1).time_limit);
    const auto left = [&] {
        return Purchases()->UpgradePackageDict.at(ProductType::LvUp_Unit_19_1).expired_time - calendar::Now();
    };

    // The clock goes back 92 days. An end date kept as stored would leave the offer those 92 days
    // on top of its own hours.
    Relaunch("2026-06-10T09:00:00Z");
    EXPECT_EQ(Purchases()->GetUnitUpgradePackage(kUnit), ProductType::LvUp_Unit_19_1);
    EXPECT_LE(left().TotalHours(), lasts.TotalHours());
    // The lower bound allows six minutes for time that passes around the relaunch, and also rules
    // out an offer that was cut short or dropped.
    EXPECT_GT(left().TotalHours(), lasts.TotalHours() - 0.1);
    Relaunch(calendar::Now() + lasts + TimeSpan::FromMinutes(1));
    EXPECT_EQ(Purchases()->GetUnitUpgradePackage(kUnit), ProductType::None);
}

// A bought membership brings its dungeon tickets before its diamonds; one that the start-up carries over from the
// retired month without ads brings its diamonds first, and both last to their own end.
TEST_F(Shopping, AMembershipGrantsItsTicketsAndItsDiamondsInItsOwnOrder) {
    Launch();
    // Lists the income events since the last call, in the order they were logged, each as its name
    // and its extra1 text. Other events are skipped, and a missing field reads as empty text.
    const auto incomes = [&] {
        std::vector<std::string> sources;
        for (const Json& event : TakeAnalytics()) {
            const std::string name = event.value("name", "");
            if (name.ends_with("_income")) sources.push_back(name + " " + event.value("extra1", ""));
        }
        return sources;
    };
    const std::vector<std::string> tickets = {"yellow_ticket_income vip_reward", "green_ticket_income vip_reward",
                                              "blue_ticket_income vip_reward"};
    const std::string diamonds = "diamond_income purchase_<Monthly_Vip>";
    auto& membership = Purchases()->PurchaseDict.at(ProductType::Monthly_Vip);

    // Throws away what the launch logged, so that the first list holds the purchase alone.
    TakeAnalytics();
    membership.BuyPackage();
    std::vector<std::string> expected = tickets;
    expected.push_back(diamonds);
    EXPECT_EQ(incomes(), expected);
    EXPECT_EQ(membership.purchase_end_date, calendar::Now() + BFR::Constants::VIP_Days);

    const DateTime carriedTo = calendar::Now().AddDays(12);
    // With an end date passed in, the membership ends on that very date: the 12 days replace the
    // end set by the first purchase and are not added to it.
    membership.BuyPackage(carriedTo);
    expected = {diamonds};
    expected.insert(expected.end(), tickets.begin(), tickets.end());
    EXPECT_EQ(incomes(), expected);
    EXPECT_EQ(membership.purchase_end_date, carriedTo);
}

// A unit's offer that an earlier catalogue held stays in the player's record through a load and a save, whether its
// time has run out or not, and is not put on sale while the catalogue lacks its product.
TEST_F(Shopping, AnOfferOfAProductTheCatalogueNoLongerListsIsKeptButNotSold) {
    Launch();
    const Json withdrawn =
        Json::parse(R"([{"product_id": 9001, "expired_time": "2026-06-01T09:00:00Z", "is_noti": true},
                                            {"product_id": 9002, "expired_time": "2026-06-20T09:00:00Z", "is_noti": true}])");
    DbSet(UserPath("upgrade_packages"), withdrawn);
    RelaunchWithoutSaving();
    // Empty although the second entry's time has not run out, because neither product id is in the
    // catalogue.
    EXPECT_TRUE(UnitUpgradePackageUIController::LiveOffers().empty());

    ItemConfig::ReceiveReward(ItemIndex::Unit, 19, "test");
    Purchases()->AddUpgradePackage(ProductType::LvUp_Unit_19_1);
    EXPECT_EQ(UnitUpgradePackageUIController::LiveOffers(), std::vector{ProductType::LvUp_Unit_19_1});
    // This relaunch does save, so the record read next is one the archive has written itself, with
    // the new offer beside the two withdrawn ones.
    Relaunch();
    const Json stored = DbGet(UserPath("upgrade_packages"));
    // Stops the test here if an entry was dropped, since the loop below indexes the first two.
    // They must also keep their places ahead of the new offer.
    ASSERT_EQ(stored.size(), 3) << stored.dump();
    for (const std::string field : {"product_id", "expired_time", "is_noti"}) {
        EXPECT_EQ(stored[0][field], withdrawn[0][field]);
        EXPECT_EQ(stored[1][field], withdrawn[1][field]);
    }
}

// A player who bought a privilege, or won a day without ads, while the clock ran a year ahead, and who put the clock
// right, holds it for its own days from then, not for the year between as well.
TEST_F(Shopping, APrivilegeBoughtWhileTheClockRanAheadLastsItsOwnDaysOnceTheClockIsPutRight) {
    Launch();
    for (const auto& [product, lasts] : {std::pair{ProductType::Monthly_Vip, BFR::Constants::VIP_Days},
                                         std::pair{ProductType::Reward_NoAds_5d, BFR::Constants::Reward_No_Ads_Days}}) {
        SCOPED_TRACE(EnumName(product));
        // Returns a copy looked up afresh, which suits reading after a relaunch. Changes have to
        // go to the dictionary itself, as the reward update below does, or they would be lost with
        // the copy.
        const auto entry = [&] { return Purchases()->PurchaseDict.at(product); };
        Relaunch("2027-06-10T09:00:00Z");
        Buy(product);
        Purchases()->PurchaseDict.at(product).UpdateLastRewardTime();
        Relaunch("2026-06-10T09:00:00Z");
        EXPECT_TRUE(Purchases()->IsPurchased(product));
        EXPECT_LE((entry().purchase_end_date - calendar::Now()).TotalDays(), lasts.TotalDays());
        // The day's reward, taken then, is due again tomorrow.
        Relaunch("2026-06-11T09:00:00Z");
        // ISO dates sort as text in date order, so comparing the strings compares the days. A
        // reward date left in 2027 would be later than today and would fail.
        EXPECT_LT(entry().last_reward_date.Date().ToIso(), calendar::Today().ToIso());
        // At most the full length was left a day ago, so one minute past another full length is
        // beyond the end in any case.
        Relaunch(calendar::Now() + lasts + TimeSpan::FromMinutes(1));
        EXPECT_FALSE(Purchases()->IsPurchased(product));
    }

    // The seven days' day without ads, won then.
    const auto player = [] { return PlayerDataArchive::Instance(); };
    const TimeSpan day = TimeSpan::FromSeconds(SevenDaysQuestDataArchive::NoAdsCoreRewardDuration);
    Relaunch("2027-06-10T09:00:00Z");
    player()->SetTemporaryNoAds();
    Relaunch("2026-06-10T09:00:00Z");
    EXPECT_LE((player()->TemporaryNoAdsEndTime - calendar::Now()).TotalDays(), day.TotalDays());
    Relaunch(calendar::Now() + day + TimeSpan::FromMinutes(1));
    EXPECT_FALSE(player()->IsTemporaryNoAds);
}

// The week-long promotion offer, begun while the clock ran a year ahead, ends a week after the clock was put right.
TEST_F(Shopping, ThePromotionOfferBegunWhileTheClockRanAheadLastsItsOwnWeekOnceTheClockIsPutRight) {
    const auto player = [] { return PlayerDataArchive::Instance(); };
    const TimeSpan week = TimeSpan::FromDays(PlayerDataArchive::PromotionOfferDays);
    Launch("2027-06-10T09:00:00Z");
    CardDataArchive::Instance()->FindByUnit(2)->level.SetValue(15);
    player()->SetPromotionPackageExpiredTime();
    // Without a running offer the dates checked below would mean nothing, so the test stops here
    // if the call began none.
    ASSERT_TRUE(player()->IsSetPromotionPackageExpiredTime);
    Relaunch("2026-06-10T09:00:00Z");
    EXPECT_LE((player()->PromotionPackageExpiredTime - calendar::Now()).TotalDays(), week.TotalDays());
    // The upper bound alone would also pass for an offer that had already ended.
    EXPECT_GT(player()->PromotionPackageExpiredTime, calendar::Now());
}

TEST_F(Shopping, APackageCountsDownInUtcAndOwesItsFreeProduct) {
    // The zone is nine hours ahead of UTC. If the stored 11:00Z were taken for local time it would
    // fall at 02:00Z, seven hours before the launch, instead of two hours after it.
    UseTimeZone("KST-9");
    Launch("2026-06-10T09:00:00Z");
    DbSet(UserPath("packages"),
          Json::parse(
              R"([{"package_id": 1, "is_showed": true, "expired_time": "2026-06-10T11:00:00Z"}, {"package_id": 9}])"));
    RelaunchWithoutSaving();
    TimeSpan left;
    // Added before Settle, so that the countdown sent while the game settles reaches it. The
    // second stored package has only an id, so loading must also cope with absent fields.
    Purchases()->OnTimePackageMinRemainTime.Add(Owner::Process(), [&](TimeSpan time) { left = time; });
    Settle();
    EXPECT_NEAR(left.TotalHours(), 2, 0.05);

    const auto& package = Purchases()->PackageDict.at(Enums::PackageType::Shard_1);
    const auto& products = PurchasePackageConfig::PackageDict.at(package.package_type).purchase_ids;
    // The first product is made a paid one so that buying it is what makes the next product owed;
    // until then the package owes nothing.
    PurchaseConfig::ProductDict.at(products[0]).pay_type = Enums::PayType::Paid;
    EXPECT_EQ(package.NotReceivedFreeProduct(), ProductType::None);
    Buy(products[0]);
    EXPECT_EQ(package.NotReceivedFreeProduct(), products[1]);
}

// A package put on sale whose time has run out, one never put on sale and one whose products are all bought are none
// of them on sale: the shop hears of no package, of no end and of no package that ends first.
TEST_F(Shopping, WithoutAPackageOnSaleTheCountdownNamesNone) {
    Launch("2026-06-10T09:00:00Z");
    const char* stored = R"([{"package_id": 1, "is_showed": true, "expired_time": "2026-06-10T08:59:00Z"},
        {"package_id": 2, "is_showed": true, "expired_time": "2026-06-11T09:00:00Z"}])";
    DbSet(UserPath("packages"), Json::parse(stored));
    RelaunchWithoutSaving();
    // What is bought is the product that GetDiscountProduct gives for each listed one, and that
    // must count as buying out the package, which would otherwise run for another day.
    for (ProductType product : PurchasePackageConfig::PackageDict.at(Enums::PackageType::Shard_2).purchase_ids)
        Buy(BFR::Constants::GetDiscountProduct(product));
    // The list and the type start with a package that must not be reported, so the checks pass
    // only if the handlers are really called with the empty answers. TimeSpan::Max stands for no
    // end.
    std::vector<Enums::PackageType> onSale{Enums::PackageType::Shard_1};
    TimeSpan left;
    Enums::PackageType endsFirst = Enums::PackageType::Shard_1;
    Purchases()->OnActivePackageCount.Add(Owner::Process(), [&](const auto& packages) { onSale = packages; });
    Purchases()->OnTimePackageMinRemainTime.Add(Owner::Process(), [&](TimeSpan time) { left = time; });
    Purchases()->OnActiveMinTimePackage.Add(Owner::Process(), [&](Enums::PackageType type) { endsFirst = type; });
    Settle();
    EXPECT_TRUE(onSale.empty());
    EXPECT_EQ(left, TimeSpan::Max());
    EXPECT_EQ(endsFirst, Enums::PackageType::None);
}

TEST_F(Shopping, ADailySlotSellsOnceAndTheAdSlotAsOftenAsItsTableAllows) {
    Launch();
    const auto shop = DailyShopDataArchive::Instance();
    EXPECT_TRUE(shop->RefreshDailyShop_Slot());
    for (auto& [number, slot] : shop->DailyShopDict) {
        // Twenty tries go well past an ordinary slot's single sale, so the surplus ones must be
        // refused without being counted.
        for (int i = 0; i < 20; ++i) slot.BuyProduct();
        EXPECT_TRUE(slot.is_buy) << number;
    }
    const int adViews = AdsControllerConfig::AdsControllerDict.at(Enums::AdsType::DailyShopAdsProduct).use;
    // The challenge counts sales and not tries: one from each of five ordinary slots, plus the ad
    // slot's allowance. With an allowance of 3, for example, the progress would be 8 and not 120
    // for six slots.
    EXPECT_EQ(ChallengeDataArchive::Instance()
                  ->CurrentChallengeDict.at(Enums::ChallengeClearType::DailyShopPurchaseCount)
                  .current_challenge_progress,
              5 + adViews);
}

TEST_F(Shopping, DailyPiecesGoToTheirOwnerAndLeaveTheShopOnceNeedless) {
    Launch();
    constexpr int kPieces = 90001;
    // Indexing adds a new row to the table, which both slots then share, so that one can be bought
    // while the other stays unsold.
    auto& product = DailyShopConfig::DailyShopDict[kPieces];
    product.include_type = ItemIndex::Hero_Piece;
    product.include_item = {ToInt(Enums::HeroType::Hero_Seraph), 1};
    auto& slots = DailyShopDataArchive::Instance()->DailyShopDict;
    slots.at(1).product_idx = slots.at(2).product_idx = kPieces;

    slots.at(1).BuyProduct();
    auto& hero = HeroDataArchive::Instance()->HeroDict.at(Enums::HeroType::Hero_Seraph);
    EXPECT_EQ(hero.piece, 1);
    // Unlocking the hero makes further pieces needless. The check then replaces the product in
    // unsold slot 2, while slot 1 keeps what was bought from it.
    hero.Unlock();
    DailyShopDataArchive::Instance()->CheckSlotData();
    EXPECT_EQ(slots.at(1).product_idx, kPieces);
    EXPECT_NE(slots.at(2).product_idx, kPieces);
}

}  // namespace
}  // namespace bf
