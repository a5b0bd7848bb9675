/*
 * Names the diamond gifts for the shared view and counts granted diamonds toward quests.
 */
#include "ui/shop/currency/DiamondPackageItem.h"

#include "data/quests/QuestBoard.h"

namespace bf {

DiamondPackageItem::DiamondPackageItem()
    : CurrencyPackageItem({Enums::ProductType::Dia_Free, Enums::ProductType::Dia_Ads,
                           purchase::AdPlacement::ad_rewarded_get_diamond, "free_diamond_btn"}) {}

void DiamondPackageItem::Grant() {
    CurrencyPackageItem::Grant();
    // Progress is the amount, not the number of purchases: a heap of 80 advances it by 80.
    QuestBoard::AdvanceBoth(Enums::DailyChallengeType::GetDiamondFromShop, Amount().cnt);
    if (IsForAd()) SetGetDiaAdOffer();
}

}  // namespace bf
