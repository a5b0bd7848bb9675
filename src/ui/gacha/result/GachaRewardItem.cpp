/*
 * Shows one reward in a cell, either as a plain item or as an album card, and can swap it later
 * for what a duplicate turns into. SetItem comes first, then TurnInto if needed.
 */
#include "ui/gacha/result/GachaRewardItem.h"

#include "engine/tween/Tween.h"
#include "ui/gacha/album/AlbumCardItem.h"

namespace bf {

void GachaRewardItem::SetItem(const ItemCount& reward) {
    const bool isCard = reward.Kind() == Enums::ItemIndex::Collection_Card;
    // Cells are reused, so an earlier puff must go; ChangeDuplicatedReward therefore turns it on
    // only after SetItem.
    duplicatedFx->SetActive(false);
    rewardItem->SetActive(!isCard);
    AlbumCard->SetActive(isCard);
    if (!isCard) return rewardItem->SetReward(reward);
    AlbumCard->Initialized(reward.factor);
    // The cell tells a new card by its tag alone: the rays of a new card belong to the album.
    AlbumCard->SetState(AlbumCardItem::State::Complete, false, false);
}

void GachaRewardItem::TurnInto(const ItemCount& replacement, float delay) {
    AlbumCard->SetOnOffNewTag(false);
    // Tied to the cell, so killing the cell's tweens cancels the swap. The replacement is captured
    // by value to outlive this call.
    tween::Delay(this, delay, [this, replacement] { ChangeDuplicatedReward(replacement); }).RealTime();
}

void GachaRewardItem::ChangeDuplicatedReward(const ItemCount& reward) {
    SetItem(reward);
    duplicatedFx->SetActive(true);
}

void GachaRewardItem::SetOnOff(bool on, float popSeconds) {
    SetActive(on);
    effectObject->SetActive(on);
    if (!on) return;
    GetNode().SetScale(0.3f);
    tween::Scale(GetNode(), 1.f, popSeconds).SetEase(Ease::OutBack).AlsoOwnedBy(this);
}

}  // namespace bf
