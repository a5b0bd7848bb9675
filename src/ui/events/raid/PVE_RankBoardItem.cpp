/*
 * Fills one leaderboard row: the place as a medal or a number, the profile, the score and the team
 * as a line of pooled slots, heroes first and then units. SetUI decides between the filled and the
 * empty look, and for a filled row goes on to ShowPlace and SetRankData. The score stays in a
 * field so that a language change can format it again without the entry.
 */
#include "ui/events/raid/PVE_RankBoardItem.h"

#include "core/assets/ItemSpriteContainer.h"
#include "core/localization/LocalizationManager.h"
#include "core/panel/Controls.h"
#include "core/widgets/SpriteChangeController.h"
#include "support/text/NumberFormat.h"
#include "ui/events/profile/UserProfile.h"
#include "ui/events/raid/RaidRewards.h"
#include "ui/events/raid/RankEntry.h"

namespace bf {

// A card's level counts from 0 and reads from 1; a hero's counts from 1, as its own screens show it.
void PVE_UnitSlot::SetUnitSlot(int unitId, int level, int promotion) {
    slotImage->sprite = ItemSpriteContainer::Instance()->GetUnitFrame(unitId, promotion);
    levelTMP->Localize("lv_text_nospace_count", level + 1);
}

void PVE_UnitSlot::SetHeroSlot(Enums::HeroType heroType, int level) {
    slotImage->sprite = ItemSpriteContainer::Instance()->heroFrameIconDict[heroType];
    levelTMP->Localize("lv_text_nospace_count", level);
}

void PVE_RankBoardItem::SetUI(bool isMine, int rankingIndex, const RankingDataArchive::ResponseData* rankingData) {
    // A missing entry and a negative score both leave the row empty; a score of 0 fills it. The
    // early return below also keeps a null entry from being dereferenced.
    const bool hasScore = rankingData && rankingData->score >= 0;
    rankObject->SetActive(hasScore);
    rankDataIsNullObject->SetActive(!hasScore);
    // The controller may be null, for a row whose background does not follow its place.
    if (bgSpriteController) bgSpriteController->SetSprite(RankLineLook(rankingIndex));
    if (!hasScore) return;
    ShowPlace(rankingIndex);
    SetRankData(isMine, *rankingData);
}

void PVE_RankBoardItem::ShowPlace(int rankingIndex) {
    const bool hasMedal = rankingIndex < kMedalCount;
    medalSpriteController->SetActive(hasMedal);
    medalSpriteController->SetSprite(rankingIndex);
    rankNumberText->SetActive(!hasMedal);
    // Places count from 0 inside and from 1 on screen, so index 9 reads 10.
    rankNumberText->SetText(ToText(rankingIndex + 1));
}

void PVE_RankBoardItem::SetRankData(bool isMine, const RankingDataArchive::ResponseData& rankingData) {
    const RankEntry entry(rankingData);
    if (isMine) {
        userProfile->RefreshProfile();
    } else {
        const auto& profile = entry.profile;
        userProfile->RefreshProfile(profile.equipped_profile_image_idx, profile.equipped_profile_frame_idx,
                                    profile.equipped_name_effect_idx, profile.equipped_trophy_idx, entry.nickname);
    }
    score = entry.score;
    ShowScore();
    LocalizationManager::Instance()->OnLanguageChanged.AddOnce(this, &PVE_RankBoardItem::ShowScore);

    // Rows are filled again at each refresh, so the former team's slots go back to the pool before
    // NextSlot takes new ones.
    unitSlotPool.ReleaseAll(unitSlots);
    for (const auto& hero : entry.heroes) NextSlot().SetHeroSlot(static_cast<Enums::HeroType>(hero.idx), hero.lv);
    for (const auto& unit : entry.units) NextSlot().SetUnitSlot(unit.idx, unit.lv, unit.promotion_lv);
}

void PVE_RankBoardItem::ShowScore() { scoreText->SetText(FormatGrouped(score)); }

PVE_UnitSlot& PVE_RankBoardItem::NextSlot() {
    const auto slot = unitSlots.emplace_back(unitSlotPool.Get());
    slot->GetNode().SetAsLastSibling();
    return *slot;
}

}  // namespace bf
