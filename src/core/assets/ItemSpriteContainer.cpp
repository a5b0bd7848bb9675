/*
 * Fills the picture tables with rules that turn an id into sprite names and take the first that
 * exists. A rule is built from a list of name patterns, with the key written either as a number or
 * as the lower-case name of an enumeration member. The constructor only stores the rules; a table
 * runs its rule at the first look-up of an id and remembers the result, fallbacks included. The
 * getters at the end choose a table by promotion level or item kind and then read it like any
 * other.
 */
#include "core/assets/ItemSpriteContainer.h"

#include "config/units/NewCardConfig.h"
#include "core/rewards/RewardFxManager.h"
#include "support/text/Strings.h"

namespace bf {
namespace {

using Enums::ItemIndex;
using Enums::Skill;

/// Sprite names with "{}" for the key, best first.
using Patterns = std::vector<std::string>;

// The order of the patterns decides: a specific picture has to stand before the general one, or it
// would never be reached. When no pattern matches, the last resort is "items/unknown".
Sprite FirstThatExists(const Patterns& patterns, const std::string& key) {
    for (const auto& pattern : patterns) {
        if (const Sprite sprite = Sprite::Find(ReplaceAll(pattern, "{}", key))) return sprite;
    }
    return Sprite("items/unknown");
}

IntIconDictionary ById(Patterns patterns) {
    // The patterns are captured by value because the table keeps the rule long after this call has
    // returned.
    return IntIconDictionary([patterns](int id) { return FirstThatExists(patterns, std::to_string(id)); });
}

template <class Enum>
Sprite Named(const Patterns& patterns, int value) {
    // Sprite names follow the enumeration's member names, so renaming a member also changes which
    // picture is looked for.
    return FirstThatExists(patterns, ToLower(EnumName(Enum{value})));
}

template <class Enum>
IntIconDictionary ByName(Patterns patterns) {
    return IntIconDictionary([patterns](int value) { return Named<Enum>(patterns, value); });
}

// For skin "B" and unit 7 this tries "portrait/unit_7_B", then the A picture, then the default
// one, and at last the general "items/unit".
IntIconDictionary UnitImage(const std::string& skin) {
    return ById({"portrait/unit_{}_" + skin, "portrait/unit_{}_A", "portrait/unit_{}_default", "items/unit"});
}

// A unit without any framed portrait shows its plain A portrait before the general frame is used,
// so it stays recognisable.
IntIconDictionary UnitFrame(const std::string& skin) {
    return ById({"portrait/unit_{}_" + skin + "_framed", "portrait/unit_{}_A_framed", "portrait/unit_{}_A",
                 "items/unit_framed"});
}

/// The last three digits of a key are the trait type or, in keys from 10000 up, the skill that the trait is about.
Sprite TreeTraitIcon(int key) {
    // Key 10012 gives the skill with value 12, and key 3005 the trait with value 5.
    return key >= 10000 ? Named<Skill>({"skills/{}"}, key % 1000) : Named<Enums::Trait>({"traits/{}"}, key % 1000);
}

// An unknown card gives unit 0, so the look-up still runs and can end at the table's general card
// picture.
int UnitOfCard(int cardId) {
    const auto* card = NewCardConfig::CardDict.Find(cardId);
    return card ? card->unit_id : 0;
}

}  // namespace

ItemSpriteContainer::ItemSpriteContainer() {
    unit_A_imageDict = UnitImage("A");
    unit_B_imageDict = UnitImage("B");
    unit_C_imageDict = UnitImage("C");
    unit_A_frameDict = UnitFrame("A");
    unit_B_frameDict = UnitFrame("B");
    unit_C_frameDict = UnitFrame("C");
    unit_shardDict = ById({"portrait/unit_{}_shard", "items/card"});
    // This copies the rule and not a link to the table: a later `Set` on one of the two does not
    // show in the other. The same holds for `traitSkillIconDict` below.
    unitExpDict = unit_shardDict;
    unitFrameDict = ById({"portrait/unit_{}_shard_framed", "portrait/unit_{}_A_framed", "items/card_framed"});
    unitPieceDict = ById({"portrait/unit_{}_piece", "items/unit_piece"});
    unitPieceFrameDict = ById({"portrait/unit_{}_piece_framed", "portrait/unit_{}_piece", "items/unit_piece_framed"});

    heroImageIconDict = ById({"portrait/hero_{}_default", "items/hero"});
    heroFrameIconDict = ById({"portrait/hero_{}_default_framed", "items/hero_framed"});
    heroPieceDict = ById({"portrait/hero_{}_piece", "items/hero_piece"});
    heroPieceFrameDict = ById({"portrait/hero_{}_piece_framed", "portrait/hero_{}_piece", "items/hero_piece_framed"});

    skillIconDict = ByName<Skill>({"skills/{}"});
    traitSkillIconDict = skillIconDict;
    skillFrameDict = ByName<Skill>({"skills/{}_framed", "skills/{}"});
    skillImageDict = ByName<Skill>({"skills/{}_large", "skills/{}"});
    skillPieceDict = ByName<Skill>({"skills/{}_piece", "items/skill_piece"});
    skillPieceFrameDict = ByName<Skill>({"skills/{}_piece_framed", "items/skill_piece_framed"});
    skillExpDict = ByName<Skill>({"skills/{}_exp", "items/skill_exp"});
    skillExpFrameDict = ByName<Skill>({"skills/{}_exp_framed", "items/skill_exp_framed"});

    // The small icon falls back to the full-size one before the small unknown picture, so an item
    // without small art still shows what it is.
    rewardIconDict = ByName<ItemIndex>({"items/{}_small", "items/{}", "items/unknown_small"});
    reward2xIconDict = ByName<ItemIndex>({"items/{}"});
    rewardFrameDict = ByName<ItemIndex>({"items/{}_framed", "items/{}", "items/unknown_framed"});
    rewardChestIconDict = ByName<ItemIndex>({"items/{}_chest", "items/{}"});

    goldFrameDict = ById({"items/gold_{}_framed", "items/gold_framed"});
    diaFrameDict = ById({"items/diamond_{}_framed", "items/diamond_framed"});

    // This table has no pattern list, since the key itself decides whether a skill or a trait
    // names the picture.
    traitIconDict = IntIconDictionary(&TreeTraitIcon);
    normalTraitIconDict = ByName<Enums::New_NormalTraitType>({"traits/{}"});
    specialTraitIconDict = ByName<Enums::New_SpecialTraitType>({"traits/{}"});

    contentIconDict = ByName<RewardFxManager::Contents>({"contents/{}"});

    choiceIconDict = ById({"choices/choice_{}"});
    specialChoiceIconDict = ById({"choices/special_{}"});
    bossTraitIconDict = ById({"boss_traits/trait_{}"});
    stageGoalIconDict = ById({"stage_goals/goal_{}"});
    // Chapters without artwork of their own borrow that of chapter 1.
    chapterArtworkDict = ById({"chapters/chapter_{}", "chapters/chapter_1"});
    profileImageDict = ById({"profile/image_{}", "items/cosmetic_profile_image"});
    frameDict = ById({"profile/frame_{}", "items/cosmetic_frame"});
    nameEffectDict = ById({"profile/name_effect_{}", "items/cosmetic_name_effect"});
    trophyDict = ById({"profile/trophy_{}", "items/cosmetic_trophy"});
    bookIconDict = ById({"collection/book_{}", "items/collection_card"});
    collectionIconDict = ById({"collection/card_{}", "items/collection_card"});
}

Sprite ItemSpriteContainer::GetUnitImage(int unitId, int promotion) const {
    // Levels below 0 count as A, and those above 2 as C. The choice yields the member table itself
    // and no copy, so what the look-up finds stays remembered for the next call.
    return (promotion <= 0 ? unit_A_imageDict : promotion == 1 ? unit_B_imageDict : unit_C_imageDict)[unitId];
}

Sprite ItemSpriteContainer::GetUnitFrame(int unitId, int promotion) const {
    return (promotion <= 0 ? unit_A_frameDict : promotion == 1 ? unit_B_frameDict : unit_C_frameDict)[unitId];
}

// The meaning of `factor` depends on the kind: a card id for cards, and for the other listed kinds
// the id of the unit, skill, hero or cosmetic.
Sprite ItemSpriteContainer::GetItemIcon(AssetKey kind, int factor) const {
    switch (ItemIndex{kind.id}) {
        // The shard table goes by unit, so the card id has to be translated first.
        case ItemIndex::Card: return unit_shardDict[UnitOfCard(factor)];
        case ItemIndex::Unit_Piece: return unitPieceDict[factor];
        case ItemIndex::Skill_Piece: return skillPieceDict[factor];
        case ItemIndex::Skill_Exp: return skillExpDict[factor];
        case ItemIndex::Hero_Piece: return heroPieceDict[factor];
        case ItemIndex::Cosmetic_Profile_Image: return profileImageDict[factor];
        case ItemIndex::Cosmetic_Frame: return frameDict[factor];
        case ItemIndex::Cosmetic_Trophy: return trophyDict[factor];
        // For the remaining kinds the picture depends on the kind alone, and `factor` is ignored.
        default: return reward2xIconDict[kind];
    }
}

// Pairs with `GetItemIcon`, but cosmetics have no case here: they get the frame of their kind,
// whichever one `factor` names.
Sprite ItemSpriteContainer::GetItemFrame(AssetKey kind, int factor) const {
    switch (ItemIndex{kind.id}) {
        case ItemIndex::Card: return unitFrameDict[UnitOfCard(factor)];
        case ItemIndex::Unit_Piece: return unitPieceFrameDict[factor];
        case ItemIndex::Skill_Piece: return skillPieceFrameDict[factor];
        case ItemIndex::Skill_Exp: return skillExpFrameDict[factor];
        case ItemIndex::Hero_Piece: return heroPieceFrameDict[factor];
        default: return rewardFrameDict[kind];
    }
}

}  // namespace bf
