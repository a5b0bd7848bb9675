#pragma once

#include "core/Enums.h"
#include "core/Singleton.h"
#include "core/assets/AssetTable.h"
#include "engine/render/Sprite.h"

namespace bf {

using IntIconDictionary = AssetTable<Sprite>;

/// Hands out the game's pictures by id: `unitPieceDict[unitId]`, `GetRewardIcon(ItemIndex::Gold)`. Each table builds a
/// sprite's name from the id (content/art/NAMES.md) and falls back to a more general picture, so none is ever empty.
class ItemSpriteContainer : public MySingleton<ItemSpriteContainer> {
public:
    ItemSpriteContainer();

    // Units, by unit id. A, B and C are the promotion levels 0, 1 and 2.
    IntIconDictionary unit_A_imageDict;
    IntIconDictionary unit_B_imageDict;
    IntIconDictionary unit_C_imageDict;
    IntIconDictionary unit_A_frameDict;
    IntIconDictionary unit_B_frameDict;
    IntIconDictionary unit_C_frameDict;
    IntIconDictionary unit_shardDict;
    IntIconDictionary unitExpDict;
    IntIconDictionary unitFrameDict;
    IntIconDictionary unitPieceDict;
    IntIconDictionary unitPieceFrameDict;
    Sprite GetUnitAImage(AssetKey key) const { return unit_A_imageDict[key]; }
    Sprite GetUnitBImage(AssetKey key) const { return unit_B_imageDict[key]; }
    Sprite GetUnitCImage(AssetKey key) const { return unit_C_imageDict[key]; }
    Sprite GetUnitAFrame(AssetKey key) const { return unit_A_frameDict[key]; }
    Sprite GetUnitBFrame(AssetKey key) const { return unit_B_frameDict[key]; }
    Sprite GetUnitCFrame(AssetKey key) const { return unit_C_frameDict[key]; }
    Sprite GetUnitShard(AssetKey key) const { return unit_shardDict[key]; }
    Sprite GetUnitFrame(AssetKey key) const { return unitFrameDict[key]; }

    // Heroes, by hero type
    IntIconDictionary heroImageIconDict;
    IntIconDictionary heroFrameIconDict;
    IntIconDictionary heroPieceDict;
    IntIconDictionary heroPieceFrameDict;

    // Skills, by skill
    IntIconDictionary skillIconDict;
    IntIconDictionary traitSkillIconDict;
    IntIconDictionary skillFrameDict;
    IntIconDictionary skillImageDict;
    IntIconDictionary skillPieceDict;
    IntIconDictionary skillPieceFrameDict;
    IntIconDictionary skillExpDict;
    IntIconDictionary skillExpFrameDict;
    Sprite GetSkillIcon(AssetKey key) const { return skillIconDict[key]; }
    Sprite GetTraitSkillIcon(AssetKey key) const { return traitSkillIconDict[key]; }

    // Items, by item kind
    IntIconDictionary rewardIconDict;
    IntIconDictionary reward2xIconDict;
    IntIconDictionary rewardFrameDict;
    IntIconDictionary rewardChestIconDict;
    Sprite GetRewardIcon(AssetKey key) const { return rewardIconDict[key]; }
    Sprite GetReward2xIcon(AssetKey key) const { return reward2xIconDict[key]; }
    Sprite GetRewardFrame(AssetKey key) const { return rewardFrameDict[key]; }
    Sprite GetRewardChestIcon(AssetKey key) const { return rewardChestIconDict[key]; }

    // Heaps, by their size from 1
    IntIconDictionary goldFrameDict;
    IntIconDictionary diaFrameDict;
    Sprite GetGoldFrame(AssetKey key) const { return goldFrameDict[key]; }
    Sprite GetDiaFrame(AssetKey key) const { return diaFrameDict[key]; }

    // Traits, by trait type; those of the tree by the key that BFR::Constants::GetTraitIcon builds
    IntIconDictionary traitIconDict;
    IntIconDictionary normalTraitIconDict;
    IntIconDictionary specialTraitIconDict;
    Sprite GetTraitIcon(AssetKey key) const { return traitIconDict[key]; }
    Sprite GetNormalTraitIcon(AssetKey key) const { return normalTraitIconDict[key]; }
    Sprite GetSpecialTraitIcon(AssetKey key) const { return specialTraitIconDict[key]; }

    /// The features of the lobby, by `RewardFxManager::Contents`.
    IntIconDictionary contentIconDict;

    // By the ids of the design data
    IntIconDictionary choiceIconDict;
    IntIconDictionary specialChoiceIconDict;
    IntIconDictionary bossTraitIconDict;
    IntIconDictionary stageGoalIconDict;
    IntIconDictionary chapterArtworkDict;
    IntIconDictionary profileImageDict;
    IntIconDictionary frameDict;
    IntIconDictionary nameEffectDict;
    IntIconDictionary trophyDict;
    IntIconDictionary bookIconDict;
    IntIconDictionary collectionIconDict;
    Sprite GetChoiceIcon(AssetKey key) const { return choiceIconDict[key]; }
    Sprite GetSpecialChoiceIcon(AssetKey key) const { return specialChoiceIconDict[key]; }
    Sprite GetBookIcon(AssetKey key) const { return bookIconDict[key]; }
    Sprite GetCollectionIcon(AssetKey key) const { return collectionIconDict[key]; }

    /// A unit's picture, plain or framed, at a promotion level.
    Sprite GetUnitImage(int unitId, int promotion) const;
    Sprite GetUnitFrame(int unitId, int promotion) const;

    /// Any item, plain or framed. A card or a piece shows whose it is, by its factor.
    Sprite GetItemIcon(AssetKey kind, int factor) const;
    Sprite GetItemFrame(AssetKey kind, int factor) const;
};

}  // namespace bf
