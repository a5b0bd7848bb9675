/*
 * Shows a season reward in one of three forms: a cosmetic picture, the player's name in a colour
 * effect, or an ordinary item cell. FillFrom hands out pooled cells, and SetReward sets every part
 * anew, so nothing of a cell's former reward stays visible.
 */
#include "ui/gacha/album/CollectionRewardItem.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "data/player/PlayerDataArchive.h"
#include "ui/events/profile/TrophyInfoUIController.h"
#include "ui/events/profile/UserProfile.h"
#include "ui/gacha/odds/DropOdds.h"

namespace bf {

namespace {

using Enums::ItemIndex;

struct RewardLook {
    std::string captionKey;
    /// Empty for what is not shown as a picture of its own.
    Sprite picture = {};
};

RewardLook LookOf(const ItemCount& item) {
    const auto art = ItemSpriteContainer::Instance();
    switch (item.Kind()) {
        case ItemIndex::Cosmetic_Profile_Image: return {"collection_reward_image", art->profileImageDict[item.factor]};
        case ItemIndex::Cosmetic_Frame: return {"collection_reward_frame", art->frameDict[item.factor]};
        case ItemIndex::Cosmetic_Trophy: return {"collection_reward_trophy", art->trophyDict[item.factor]};
        // Has no picture because the effect is shown on the player's own name.
        case ItemIndex::Cosmetic_Name_Effect: return {"collection_reward_name_effect"};
        default: return {ItemTitleKey(item)};
    }
}

}  // namespace

void CollectionRewardItem::FillFrom(QuenPool<CollectionRewardItem>& pool, std::vector<Ref<CollectionRewardItem>>& cells,
                                    const RewardList& rewards) {
    pool.ReleaseAll(cells);
    for (const ItemCount& item : rewards) {
        const auto cell = cells.emplace_back(pool.Get());
        // Keeps the cells in the order of the rewards, whichever ones the pool returns.
        cell->GetNode().SetAsLastSibling();
        cell->SetReward(item);
    }
}

void CollectionRewardItem::OnCreate() {
    // Reads rewardData when tapped, so a reused cell opens its present trophy.
    OnTap(trophyButton, this, [this] { TrophyInfoUIController::Instance()->SetOnUI(rewardData.factor); });
}

void CollectionRewardItem::SetReward(const ItemCount& item) {
    rewardData = item;
    const RewardLook look = LookOf(item);
    // The form depends on the sprite, not only on the kind: a portrait, frame or trophy with an
    // empty sprite falls back to the item cell.
    const bool isPicture = static_cast<bool>(look.picture);
    const bool isName = item.Kind() == ItemIndex::Cosmetic_Name_Effect;
    captionText->LocalizeByKey(look.captionKey);
    trophyButton->SetActive(item.Kind() == ItemIndex::Cosmetic_Trophy);

    cosmeticImage->SetActive(isPicture);
    cosmeticImage->sprite = look.picture;
    reward_name_effect->SetActive(isName);
    if (isName) name_effect_reward->SetColorName(item.factor, PlayerDataArchive::Instance()->NickName);
    normal_reward->SetActive(!isPicture && !isName);
    normal_reward->SetReward(item);
}

}  // namespace bf
