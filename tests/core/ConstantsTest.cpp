/*
 * Pins the lookups and number formats that other code builds keys, prices and labels from. Most
 * tests are tables of input and expected output, so a new case is usually a new row. The product
 * and trait tests run on the PlayerSession fixture, because their answers draw on the player's
 * data or on shared containers.
 */
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "core/QuenUtility.h"
#include "core/UnlimitInt.h"
#include "core/assets/ItemSpriteContainer.h"
#include "data/PlayerSession.h"

namespace bf {
namespace {

using namespace BFR::Constants;
using enum Enums::ProductType;

TEST(Constants, BuildKeysNumeralsVersionsAndColours) {
    EXPECT_EQ(GetCollectionName(3, 205), "collection_3_5");
    // 205 becomes 5 but 100 stays 100, so a plain remainder by 100, which would give 0 here, does
    // not do.
    EXPECT_EQ(GetCollectionName(3, 100), "collection_3_100");
    EXPECT_EQ(GetRomanNum(1994), "MCMXCIV");
    EXPECT_EQ(GetRomanNum(-1), "");
    // The parts are weighted and added, with no limit on the middle one: 1 x 1000 + 14 x 100 =
    // 2400.
    EXPECT_EQ(GetVersion("1.14.0"), 2400);
    EXPECT_EQ(GetVersion("2.0.0"), 2000);
    EXPECT_EQ(GetVersion(""), 0);
    EXPECT_EQ(HexToColor("#FF8000"), Color::Hex(0xff8000));
    // Three-digit colours are not expanded; text of an unsupported form gives white.
    EXPECT_EQ(HexToColor("F80"), Color::White());
    // Channels are cut, not rounded: 0.5 x 255 = 127.5 becomes 7F.
    EXPECT_EQ(ColorToHex({1, 0.5f, 0, 1}), "FF7F00");
}

using Products = test::PlayerSession;

// A product with no newer variant maps to itself, and so does one that already is the variant on
// sale; calling the function on its own result for those changes nothing.
TEST_F(Products, MapToTheirCurrentVariants) {
    const std::pair<Enums::ProductType, Enums::ProductType> discounts[] = {
        {Chapter_Package_1, Chapter_Package_1_B},       {Chapter_Package_8, Chapter_Package_8_B},
        {Chapter_Package_8_B, Chapter_Package_8_B},     {Chapter_Pass_1_B, Chapter_Pass_1_C},
        {All_Chapter_Pass_B, All_Chapter_Pass_C},       {Hero_Package_Bundle_5, Hero_Package_Bundle_5_B},
        {Hero_Package_Bundle_4, Hero_Package_Bundle_4}, {Interstitial_NoAds, Interstitial_NoAds},
    };
    for (const auto& [product, onSale] : discounts) EXPECT_EQ(GetDiscountProduct(product), onSale) << EnumName(product);

    EXPECT_EQ(GetProductByVersion(Day3_Package_3_d3), Day3_Package_3_d3_B);
    // The variant depends on the version the player downloaded: at 2199 the earlier package is
    // still the right one, while the fixture's own value gives the B variant.
    PlayerDataArchive::Instance()->DownloadVersion = 2199;
    EXPECT_EQ(GetProductByVersion(Day3_Package_3_d3), Day3_Package_3_d3);
}

// The blocks are promotion and level-up, each with a _1 and a _2 half; the flag true stands for _1
// and false for _2. A unit without a package gives None, and a product that belongs to no unit
// falls back to Knight.
TEST_F(Products, OfUnitsFormFourBlocks) {
    EXPECT_EQ(GetPromotionPackage(28, false), Promotion_Unit_28_2);
    EXPECT_EQ(GetLevelUpPackage(11, true), LvUp_Unit_11_1);
    EXPECT_EQ(GetLevelUpPackage(10, true), None);
    // Level-up packages share the animation names of the promotions.
    EXPECT_EQ(GetAnimNameByPackage(LvUp_Unit_7_2), "promotion_unit_7_2");
    EXPECT_EQ(GetUnitTypeByPackage(Promotion_Unit_21_1), Enums::UnitType::Destroyer);
    EXPECT_EQ(GetUnitTypeByPackage(Spin_Token_1), Enums::UnitType::Knight);
    EXPECT_TRUE(IsLevelUpPackage(LvUp_Unit_28_1, true));
    // It is a level-up package, but of the other half, so the flag does not match.
    EXPECT_FALSE(IsLevelUpPackage(LvUp_Unit_7_2, true));
    EXPECT_FALSE(IsPromotionPackage(Spin_Token_1, false));
}

using TraitIcons = test::PlayerSession;

// The trait tree asks the picture registry by one number that tells the grade, the kind and, for skills, which skill.
TEST_F(TraitIcons, AreAskedForByTheKeyOfGradeKindAndSkill) {
    using enum Enums::Trait;
    using enum Enums::TraitGrade;
    auto& icons = ItemSpriteContainer::Instance()->traitIconDict;
    // Kept to be put back at the end: the replacement below holds a reference to the local keys,
    // which must not outlive this test in the shared container.
    const IntIconDictionary packaged = icons;
    std::vector<int> keys;
    // Answers every key with an empty sprite and notes it, so the test sees what was asked for
    // without needing pictures.
    icons = IntIconDictionary([&](int key) {
        keys.push_back(key);
        return Sprite();
    });
    const struct {
        Enums::TraitGrade grade;
        Enums::Trait type;
        Enums::Skill skill;
        int level;
    } cases[] = {
        {High, Skill_Unlock, Enums::Skill::Freeze, 0},          {High, Skill_Unlock, Enums::Skill::Freeze, 1},
        {Normal, Skill_Enhance, Enums::Skill::Meteor, 2},       {High, Play_Skill_Repeat, Enums::Skill::Attack, 1},
        {Normal, Fortress_Hp_Up, Enums::Skill::None, 1},        {High, Fortress_Hp_Up, Enums::Skill::None, 1},
        {High, Hero_Immediately_Summon, Enums::Skill::None, 1}, {Normal, Unit_Hp_Up, Enums::Skill::None, 1}};
    for (const auto& trait : cases)
        GetTraitIcon(trait.grade, trait.type, trait.skill, Enums::UnitType::None, trait.level);
    icons = packaged;
    // High adds 1000, and skill traits add a group in the ten thousands: Freeze is 11002 at level
    // 0 and 21002 at level 1. Eight calls leave seven keys, since Unit_Hp_Up with no unit type
    // asks this registry for nothing.
    EXPECT_THAT(keys, testing::ElementsAre(11002, 21002, 30001, 41004, 9, 1009, 1020));
}

// The results match adding a half and cutting toward zero: -2.7 + 0.5 = -2.2 gives -2, where
// rounding to the nearest would give -3.
TEST(QuenUtility, RoundsHalvesUpButTruncatesNegatives) {
    const std::pair<float, int> cases[] = {{0.5f, 1}, {2.49f, 2}, {2.5f, 3}, {-0.5f, 0}, {-2.7f, -2}};
    for (const auto& [value, rounded] : cases) EXPECT_EQ(QuenUtility::RoundToInt(value), rounded) << value;
}

TEST(QuenUtility, WritesPercentagesAndFindsMondays) {
    // A whole percentage has no decimal, while a fractional one keeps its single decimal even when
    // that is zero: 3.03 is written 3.0 and 0.04 is written 0.0.
    const std::pair<float, const char*> percentages[] = {{0.3f, "30"},     {0.5f, "50"},     {0.125f, "12.5"},
                                                         {0.0303f, "3.0"}, {0.0004f, "0.0"}, {12.34f, "1234"}};
    for (const auto& [ratio, text] : percentages) EXPECT_EQ(QuenUtility::GetPercentString(ratio), text) << ratio;
    // Weighted differently from Constants' GetVersion: 100000 + 12 x 10000 + 3 x 1000 = 223000.
    // The two numbers cannot be compared.
    EXPECT_EQ(QuenUtility::GetVersionNumber("1.12.3"), 223000);
    // This date is itself a Monday and yields the one a week later; the time of day is dropped.
    EXPECT_EQ(QuenUtility::GetNextMonday({2026, 3, 2, 9, 30}), DateTime(2026, 3, 9));
    EXPECT_EQ(QuenUtility::GetNextMonday({2026, 3, 8, 23, 59}), DateTime(2026, 3, 9));
}

TEST(UnlimitInt, ShortensNumbersAndReadsThemBack) {
    // A half rounds up as everywhere else in the game: 11125 is 11.125K, written 11.13K.
    const std::pair<double, const char*> cases[] = {{0, "0"},          {100, "100"},       {1500, "1.5K"},
                                                    {999999, "1000K"}, {1234567, "1.23M"}, {2e12, "2Z1"},
                                                    {11125, "11.13K"}, {1625e6, "1.63B"}};
    for (const auto& [number, text] : cases) EXPECT_EQ(UnlimitInt::NumberToString(number), text);
    EXPECT_EQ(UnlimitInt::GetShortScaleIndex(53), "MK");
    EXPECT_EQ(UnlimitInt::StringToNumber("1.5K"), 1500);
    EXPECT_THROW(UnlimitInt::StringToNumber("3Q"), std::invalid_argument);
}

// A count with no more digits than its figures is written in full; a longer one is cut, never
// rounded up, so 1'999 reads 1.9K and not 2K. 123 stays whole even in two figures, since there is
// no scale below a thousand. The sign does not count as a figure.
TEST(UnlimitInt, WritesACountExactlyWhileItFitsAndElseCutsItShort) {
    struct Case {
        int64_t count;
        int figures;
        const char* text;
    };
    const Case cases[] = {
        {0, 5, "0"},          {99'999, 5, "99999"},    {100'000, 5, "100K"},     {999'999, 5, "999K"},
        {1'009'999, 5, "1M"}, {1'239'999, 5, "1.23M"}, {12'399'999, 7, "12.3M"}, {2'147'483'647, 7, "2.14B"},
        {1'999, 3, "1.9K"},   {123, 2, "123"},         {-1'500, 3, "-1.5K"},     {2'000'000'000'000, 5, "2Z1"}};
    for (const auto& [count, figures, text] : cases) {
        EXPECT_EQ(UnlimitInt::CountToString(count, figures), text) << count << " in " << figures;
    }
}

}  // namespace
}  // namespace bf
