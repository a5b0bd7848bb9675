#include "ui/gacha/result/GachaRewardItem.h"

#include "engine/tween/Tween.h"

namespace bf {

void GachaRewardItem::SetItem(const ItemCount& reward) {
    rewardItem->SetReward(reward);
    duplicatedFx->SetActive(false);
}

void GachaRewardItem::ChangeDuplicatedReward(const ItemCount& reward) {
    SetItem(reward);
    duplicatedFx->SetActive(true);
}

void GachaRewardItem::SetOnOff(bool on) {
    SetActive(on);
    effectObject->SetActive(on);
    if (!on) return;
    GetNode().SetScale(0.3f);
    tween::Scale(GetNode(), 1.f, 0.25f).SetEase(Ease::OutBack).AlsoOwnedBy(this);
}

}  // namespace bf
