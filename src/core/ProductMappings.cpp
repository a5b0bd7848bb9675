/*
 * Maps shop products to one another and to units by arithmetic on their stored numbers. Price and
 * series variants shift a whole run of products by a fixed distance, while a unit offer is split
 * into a block and a position in the unit list, and built again from the two. Both ways hold only
 * while the enum numbers inside these runs stay consecutive and in the same order.
 */
#include <fmt/format.h>

#include <span>

#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "data/player/PlayerDataArchive.h"
#include "data/popups/AutoPopupDataArchive.h"
#include "services/publisher/Tessaline.h"
#include "support/collections/Lists.h"

namespace bf::BFR::Constants {
namespace {

using Enums::ProductType;
using enum Enums::ProductType;

/// A run of consecutive products that another run of the same length replaces.
struct Variant {
    // Both ends belong to the run; the replacement stands for the first, and the others follow in
    // order.
    ProductType first;
    ProductType last;
    ProductType replacement;
};

constexpr Variant kSecondDay3Series[] = {{Day3_Package_1_d1, Day3_Package_3_d3, Day3_Package_1_d1_B}};

// The passes start from their _B products, so a plain Chapter_Pass_1 lies in no run and comes back
// unchanged.
constexpr Variant kCurrentPrices[] = {
    {Chapter_Package_1, Chapter_Package_8, Chapter_Package_1_B},
    {Chapter_Pass_1_B, All_Chapter_Pass_B, Chapter_Pass_1_C},
    {Hero_Package_Zair, Hero_Package_Bundle_5, Hero_Package_Zair_B},
};

ProductType Replace(ProductType type, std::span<const Variant> variants) {
    for (const auto& [first, last, replacement] : variants) {
        // Keeps the distance from the start of the run: Chapter_Package_3 is 65, 2 after 63, so it
        // becomes 159 + 2 = 161, Chapter_Package_3_B.
        if (type >= first && type <= last) return ProductType{ToInt(replacement) + ToInt(type) - ToInt(first)};
    }
    return type;
}

ProductType NoAdsVariant() {
    if (!interstitial_sale_control) return Interstitial_NoAds;
    const int timesOffered = AutoPopupDataArchive::Instance()->interstitialNoAdsPopupCountAfterInterstitialAd;
    // The limit is inclusive: were it 3, counts 0 to 2 would give _B and 3 would give _C.
    return timesOffered >= Tessaline::gameConfig().interstitial_ads_sale ? Interstitial_NoAds_C : Interstitial_NoAds_B;
}

/// The unit offers are four blocks of products, each with one product for every unit of this list.
constexpr std::array kOfferUnits{7, 8, 9, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23, 28};
// The order must match the product numbers, because the value serves as the block's index.
enum class OfferBlock { Promotion1, Promotion2, LevelUp1, LevelUp2 };

struct UnitOffer {
    OfferBlock block;
    int unitId;
};

std::optional<UnitOffer> OfferOf(ProductType product) {
    if (product < Promotion_Unit_7_1 || product > LvUp_Unit_28_2) return std::nullopt;
    // Promotion_Unit_11_2 is 217, so the position is 19: 19 / 16 gives block 1, Promotion2, and 19
    // % 16 gives entry 3, unit 11.
    const int position = ToInt(product) - ToInt(Promotion_Unit_7_1);
    return UnitOffer{OfferBlock{position / Count(kOfferUnits)}, kOfferUnits[position % Count(kOfferUnits)]};
}

ProductType ProductOf(OfferBlock block, int unitId) {
    const int position = IndexOf(kOfferUnits, unitId);
    // A unit outside the list, such as 10, has no offer.
    if (position < 0) return None;
    return ProductType{ToInt(Promotion_Unit_7_1) + ToInt(block) * Count(kOfferUnits) + position};
}

bool IsInBlock(ProductType product, OfferBlock block) {
    const auto offer = OfferOf(product);
    return offer && offer->block == block;
}

OfferBlock PromotionBlock(bool isPackage1) { return isPackage1 ? OfferBlock::Promotion1 : OfferBlock::Promotion2; }

OfferBlock LevelUpBlock(bool isPackage1) { return isPackage1 ? OfferBlock::LevelUp1 : OfferBlock::LevelUp2; }

}  // namespace

ProductType GetProductByVersion(ProductType type) {
    const bool joinedLate = PlayerDataArchive::Instance()->DownloadVersion >= GetVersion(version_1_12_0);
    return joinedLate ? Replace(type, kSecondDay3Series) : type;
}

ProductType GetDiscountProduct(ProductType type) {
    return type == Interstitial_NoAds ? NoAdsVariant() : Replace(type, kCurrentPrices);
}

/// A product that is no unit offer asks the table for unit id 0, which answers as for any id it lacks.
Enums::UnitType GetUnitTypeByPackage(ProductType product) {
    const auto offer = OfferOf(product);
    return UnitConfig::GetUnitType(offer ? offer->unitId : 0);
}

std::string GetAnimNameByPackage(ProductType product) {
    const auto offer = OfferOf(product);
    // The remainder gives promotion and level-up offers the same name: LevelUp2 is 3, and 3 % 2 +
    // 1 is 2, as for Promotion2.
    return offer ? fmt::format("promotion_unit_{}_{}", offer->unitId, ToInt(offer->block) % 2 + 1) : "";
}

ProductType GetPromotionPackage(int unit_id, bool isPackage1) { return ProductOf(PromotionBlock(isPackage1), unit_id); }

ProductType GetLevelUpPackage(int unit_id, bool isPackage1) { return ProductOf(LevelUpBlock(isPackage1), unit_id); }

bool IsPromotionPackage(ProductType product, bool isPackage1) { return IsInBlock(product, PromotionBlock(isPackage1)); }

bool IsLevelUpPackage(ProductType product, bool isPackage1) { return IsInBlock(product, LevelUpBlock(isPackage1)); }

}  // namespace bf::BFR::Constants
