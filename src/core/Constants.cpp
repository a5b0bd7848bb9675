/*
 * Implements the shared helpers that keep the list of open popups, build text keys, choose clips
 * and icons, and convert colors, versions and JSON. The popup functions change OpenUI and then
 * raise OpenUIChanged; the others leave the shared state of this namespace alone. Unit name keys
 * for a kind go through UnitConfig, so its table must be loaded first.
 */
#include "core/Constants.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

#include "config/units/UnitConfig.h"
#include "core/assets/ItemSpriteContainer.h"
#include "engine/skeleton/SkeletonData.h"
#include "support/collections/Lists.h"
#include "support/record/Json.h"
#include "support/text/Strings.h"

namespace bf::BFR::Constants {
namespace {

// Paired by index with RomanNumValue, in ascending order. The subtractive pairs such as IV and CM
// are entries of their own, which lets GetRomanNum work by plain subtraction.
constexpr std::array RomanNumSymbols{"I", "IV", "V", "IX", "X", "XL", "L", "XC", "C", "CD", "D", "CM", "M"};
constexpr std::array RomanNumValue{1, 4, 5, 9, 10, 40, 50, 90, 100, 400, 500, 900, 1000};
constexpr char kAllUnitsKey[] = "battle_select_pu_text_all";

std::string FirstClip(const SkeletonData* skeleton, std::initializer_list<const char*> wanted, const char* fallback) {
    // A null skeleton matches no clip and so yields the fallback, which is itself not checked
    // against the skeleton.
    const auto* found = FindIf(wanted, [&](const char* clip) { return skeleton && skeleton->HasClip(clip); });
    return found ? *found : fallback;
}

int TraitIconKey(Enums::Trait traitType, Enums::Skill skillType, int level) {
    switch (traitType) {
        // Skill icons sit in blocks of ten thousand. Skill 5 gives 10005 below level 1 and 20005
        // from level 1 on; enhancing it gives 30005 and repeating it 40005.
        case Enums::Trait::Skill_Unlock: return ToInt(skillType) + (level < 1 ? 10000 : 20000);
        case Enums::Trait::Skill_Enhance: return ToInt(skillType) + 30000;
        case Enums::Trait::Play_Skill_Repeat: return ToInt(skillType) + 40000;
        default: return ToInt(traitType);
    }
}

}  // namespace

void OpenPopup(Enums::PopupType type) {
    // A tab screen that is already listed adds no entry and raises no event. Other popups get one
    // entry for each opening.
    if (type == Enums::PopupType::BottomTab && Contains(OpenUI, type)) return;
    OpenUI.push_back(type);
    OpenUIChanged();
}

void ClosePopup(Enums::PopupType type) {
    // Removes one entry per call, so a popup opened twice stays listed until it is closed twice.
    RemoveFirst(OpenUI, type);
    OpenUIChanged();
}

std::string GetUnitNameKey(Enums::UnitType unitType) {
    if (unitType == Enums::UnitType::None) return kAllUnitsKey;
    return fmt::format("unit_name_{}", UnitConfig::GetUnitId(unitType, false));
}

std::string GetUnitNameKey(int unit_id) { return unit_id == 0 ? kAllUnitsKey : fmt::format("unit_name_{}", unit_id); }

std::string GetHeroNameKey(Enums::HeroType heroType) { return fmt::format("hero_name_{}", ToInt(heroType)); }

std::string GetSkillNameKey(Enums::Skill skill) { return fmt::format("skill_{}_name", ToInt(skill)); }

std::string GetSKillInfoKey(Enums::Skill skill) { return fmt::format("skill_{}_info", ToInt(skill)); }

std::string GetAlbumBookName(int bookId) { return fmt::format("collection_book_name_{}", bookId); }

std::string GetCollectionName(int bookId, int collectionId) {
    // Ids above 100 keep their last two digits: 205 becomes 5, while 100 stays 100.
    return fmt::format("collection_{}_{}", bookId, collectionId > 100 ? collectionId % 100 : collectionId);
}

std::string GetRomanNum(int num) {
    std::string numeral;
    // Takes the largest value that still fits, as often as it fits: 1994 becomes M, CM, XC, IV.
    // The descending order is what keeps the numeral short.
    for (int i = Count(RomanNumValue) - 1; i >= 0; --i) {
        for (; num >= RomanNumValue[i]; num -= RomanNumValue[i]) numeral += RomanNumSymbols[i];
    }
    return numeral;
}

std::string GetIdleUIAnimName(const SkeletonData* skeleton) { return FirstClip(skeleton, {"idle_UI"}, "idle"); }

std::string GetAttackUIAnimName(const SkeletonData* skeleton) {
    return FirstClip(skeleton, {"attack_UI", "attack_sample", "attack1", "attack_FX3"}, "attack");
}

std::string GetPromotionSkinName(int level) { return level == 0 ? "A" : level == 1 ? "B" : "C"; }

Sprite GetTraitIcon(Enums::TraitGrade traitGrade, Enums::Trait traitType, Enums::Skill skillType, Enums::UnitType,
                    int level) {
    // The range test relies on the order of the Trait enumerators; a trait outside it gets an
    // empty sprite.
    if (traitType < Enums::Trait::All_Unit_Atk_Up || traitType > Enums::Trait::Hero_Immediately_Summon) return {};
    const int base = traitGrade == Enums::TraitGrade::Normal ? 0 : 1000;
    return ItemSpriteContainer::Instance()->GetTraitIcon(base + TraitIconKey(traitType, skillType, level));
}

Color HexToColor(std::string_view hex) {
    const std::string digits = ReplaceAll(std::string(hex), "#", "");
    const char* const end = digits.data() + digits.size();
    uint32_t rgb = 0;
    // The parse must end exactly at the sixth digit, so "12G456" is rejected although it starts
    // with valid digits.
    const bool valid = digits.size() == 6 && std::from_chars(digits.data(), end, rgb, 16).ptr == end;
    return valid ? Color::Hex(rgb) : Color::White();
}

std::string ColorToHex(Color color) {
    // The cast cuts off the fraction, so 0.5 becomes 127, written 7F. Clamping first keeps each
    // channel at two digits.
    const auto byte = [](float channel) { return static_cast<int>(Clamp01(channel) * 255); };
    return fmt::format("{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b));
}

int GetVersion(std::string_view version) {
    if (version.empty()) return 0;
    const auto parts = Split(version, '.');
    const auto number = [&](size_t index) {
        // A missing or non-numeric part among the first three throws; further parts are ignored.
        const auto value = index < parts.size() ? ParseNumber<int>(parts[index]) : std::nullopt;
        if (!value) throw std::invalid_argument(fmt::format("\"{}\" is not a version", version));
        return *value;
    };
    return number(0) * 1000 + number(1) * 100 + number(2);
}

std::string IndentJson(std::string_view json) { return ParseJson(json).dump(4); }

}  // namespace bf::BFR::Constants
