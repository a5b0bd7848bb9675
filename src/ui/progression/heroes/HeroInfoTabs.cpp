/*
 * Fills the two tabs of the hero screen: a list of abilities whose texts carry numbers from the
 * trait table, and a demonstration. For each ability, RefreshUI finds the hero's recipe in
 * kAbilityValues, ValuesOf turns it into finished strings, and SetAbility puts them into the
 * localized text. A recipe names the source and format of each number, so it has to agree with
 * both the trait rows and the placeholders in the texts.
 */
#include "ui/progression/heroes/HeroInfoTabs.h"

#include "config/heroes/HeroTraitConfig.h"
#include "core/QuenUtility.h"
#include "core/localization/LocalizedTMP.h"
#include "data/roster/HeroDataArchive.h"
#include "preview/PreviewManager.h"
#include "support/text/NumberFormat.h"
#include "ui/progression/widgets/Progression.h"

namespace bf {
namespace {

using Enums::HeroType;
using Trait = HeroTraitConfig::Trait;

// Bounds both the recipe table and the list: a further ability needs a new entry for every hero in
// kAbilityValues.
constexpr int kAbilityCount = 11;

/// How a number in an ability's text is made from the ability's row.
enum Value {
    kNone,
    /// `factor_1`: rounded, as it is, and as a percentage.
    kWhole,
    kExact,
    kPercent,
    /// `factor_cool`: rounded, and as it is.
    kCooldown,
    kExactCooldown,
    /// `factor_2`: rounded, and by how much it is below the first ability's.
    kPeriod,
    kPeriodSaved,
};

// One hero's recipe, matched to the trait rows by position, so reordering either one puts wrong
// numbers into the texts.
struct AbilityValues {
    HeroType hero;
    /// The first ability can have two numbers, and each later one has one at most.
    Value first[2];
    // Shifted by one against the trait rows: later[0] belongs to the second ability and later[9]
    // to the eleventh.
    Value later[kAbilityCount - 1];
};

// clang-format off
constexpr AbilityValues kAbilityValues[] = {
    {HeroType::Hero_Knight,    {kExactCooldown, kExact},
     {kWhole, kWhole, kWhole,   kExact, kWhole,    kExact,       kWhole, kWhole,    kExact, kWhole}},
    {HeroType::Hero_Whirlwind, {kCooldown, kWhole},
     {kWhole, kWhole, kExact,   kWhole, kWhole,    kExact,       kWhole, kCooldown, kWhole, kWhole}},
    {HeroType::Hero_Archer,    {kPercent, kNone},
     {kWhole, kExact, kPercent, kExact, kExact,    kWhole,       kExact, kWhole,    kWhole, kExact}},
    {HeroType::Hero_Wizard,    {kCooldown, kPercent},
     {kWhole, kWhole, kPercent, kExact, kPercent,  kExact,       kWhole, kCooldown, kWhole, kPercent}},
    {HeroType::Hero_Kreek,     {kCooldown, kPercent},
     {kWhole, kWhole, kPercent, kWhole, kCooldown, kWhole,       kWhole, kPercent,  kWhole, kWhole}},
    {HeroType::Hero_Seraph,    {kPeriod, kWhole},
     {kWhole, kWhole, kWhole,   kWhole, kNone,     kPeriodSaved, kExact, kWhole,    kNone,  kWhole}},
};
// clang-format on

std::string Write(Value value, const Trait& trait, const Trait& firstTrait) {
    const auto rounded = [](float number) { return ToText(QuenUtility::RoundToInt(number)); };
    switch (value) {
        case kWhole: return rounded(trait.factor_1);
        case kExact: return FormatShortest(trait.factor_1);
        // A factor of 0.25 is written as 25; any percent sign has to come from the text.
        case kPercent: return rounded(100 * trait.factor_1);
        case kCooldown: return rounded(trait.factor_cool);
        case kExactCooldown: return FormatShortest(trait.factor_cool);
        case kPeriod: return rounded(trait.factor_2);
        // If the first ability's factor_2 is 8 and this one's is 6.5, the number written is 1.5.
        case kPeriodSaved: return FormatGrouped(firstTrait.factor_2 - trait.factor_2, 1);
        case kNone: break;
    }
    return {};
}

/// `index` counts from 0.
Texts ValuesOf(const AbilityValues& recipe, const std::vector<Trait>& traits, int index) {
    // Index 0 reads both slots of `first`, and index 5 reads only later[4]. For Hero_Seraph that
    // is kNone, so its sixth ability gets no numbers.
    const auto values = index == 0 ? std::span<const Value>(recipe.first) : std::span(&recipe.later[index - 1], 1);
    Texts texts;
    for (const Value value : values) {
        // Left out rather than added as an empty string, because SetAbility asks for as many
        // placeholders as there are values.
        if (value != kNone) texts.push_back(Write(value, traits[index], traits.front()));
    }
    return texts;
}

}  // namespace

void HeroInfoUI_AbilityInformation::SetAbility(HeroType heroType, int abilityIndex, int level, const Texts& values,
                                               bool isActive) {
    // The archer's texts have keys of their own: its third ability's key ends in
    // "_ability_3_ver2".
    const char* revision = heroType == HeroType::Hero_Archer ? "_ver2" : "";
    descriptionTMP->LocalizeByKey(fmt::format("hero_{}_ability_{}{}", ToInt(heroType), abilityIndex, revision),
                                  LocalizationManager::Placeholders(values.size()), values);
    SetInformation(level, isActive);
}

void HeroInfoUI_AbilityInformation::SetInformation(int level, bool isActive) {
    // Kept on the row because AutoScroll later compares it with the hero's level.
    requireLevel = level;
    levelTMP->Localize("raid_boss_lv", level);
    SetLook(isActive);
}

void HeroInfoUI_AbilityTab::RefreshUI(HeroType heroType) {
    const int level = HeroDataArchive::Instance()->HeroDict.at(heroType).level;
    const auto* traits = HeroTraitConfig::TraitDict.Find(heroType);
    const auto* recipe = FindIf(kAbilityValues, [&](const auto& row) { return row.hero == heroType; });
    // A hero without traits or without a recipe gets an empty list, and traits beyond the eleventh
    // are ignored, since the recipe has no entry for them.
    const int count = traits && recipe ? std::min(Count(*traits), kAbilityCount) : 0;

    // Every redraw builds the list again, so the old rows must go first or they would appear
    // twice.
    ClearRows();
    for (int index = 0; index < count; ++index) {
        // Gives levels 1, 3, 6 and so on up to 30; without the lower bound the first ability would
        // ask for level 0.
        const int requireLevel = std::max(1, 3 * index);
        AddRow().SetAbility(heroType, index + 1, requireLevel, ValuesOf(*recipe, *traits, index),
                            level >= requireLevel);
    }
    AutoScroll(level);
}

void HeroInfoUI_AbilityTab::AutoScroll(int level) {
    // Rows stand in rising order of level, so the first match from the back is the ability gained
    // last. At level 7 that is the row for level 6.
    const auto latest = std::find_if(rows.rbegin(), rows.rend(), [&](auto row) { return row->requireLevel <= level; });
    if (latest == rows.rend()) return ResetScroll();
    ScrollDownTo((*latest)->GetNode());
}

void HeroInfoUI_PreviewTab::RefreshUI(int heroNumber) {
    captionText->LocalizeByKey(progression::NewestKey(fmt::format("hero_info_{}", heroNumber)));
    PreviewManager::Instance()->PlayPreview(PreviewManager::PreviewState::Hero, heroNumber);
    PreviewStart();
}

}  // namespace bf
