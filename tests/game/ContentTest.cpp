// Whatever the code or the design data names must be in the baked content.

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "config/account/ProfileCosmeticConfig.h"
#include "config/battle/BattleConfig.h"
#include "config/dungeons/RaidConfig.h"
#include "config/heroes/HeroConfig.h"
#include "config/rewards/CollectionConfig.h"
#include "config/shop/PurchasePackageConfig.h"
#include "config/skills/SkillConfig.h"
#include "config/traits/NewTraitConfig.h"
#include "config/traits/TraitConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "core/assets/ItemSpineContainer.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/localization/LocalizationManager.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/Fonts.h"
#include "engine/text/LineBreaks.h"
#include "harness/GameTest.h"
#include "support/content/ContentPath.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"

namespace bf {
namespace {

// A name found in a source line, with the bare file name to point to it in a failure message.
struct Mention {
    std::string name;
    std::string file;
};

/// What the pattern's first group matches anywhere in the game's sources.
std::vector<Mention> FindInSources(const std::string& pattern) {
    // One expression is run over a great many lines, so the slower construction that optimize asks
    // for pays off in the matching.
    const std::regex expression(pattern, std::regex::optimize);
    std::vector<Mention> mentions;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(BF_SOURCES)) {
        std::ifstream file(entry.path());
        // The iterator yields folders too. The regular-file test stands before getline, so nothing
        // is read from them.
        for (std::string line; entry.is_regular_file() && std::getline(file, line);) {
            // The patterns used here all need a quote, so a line without one is dropped before the
            // costly match. A "///" anywhere drops the whole line, code before it included. Since
            // lines are matched one at a time, a call and its key are found only when they share a
            // line.
            if (line.find('"') == line.npos || line.starts_with("#include") || line.find("///") != line.npos) continue;
            for (std::sregex_iterator match(line.begin(), line.end(), expression), end; match != end; ++match)
                mentions.push_back({match->str(1), entry.path().filename()});
        }
    }
    // A name that occurs twice is listed twice, so a failure is reported for each place that uses
    // it.
    return mentions;
}

/// The placeholders of a text with their counts: "*", "@", "#", "<s>" and each "{n}".
std::multiset<std::string> PlaceholdersOf(const std::string& text) {
    static const std::regex placeholder(R"re(\*|@|#|<s>|\{\d+\})re");
    std::multiset<std::string> found;
    // "{0} of {1}, {0}" gives "{0}" twice and "{1}" once: the number is part of the entry, and
    // repeats are kept.
    for (std::sregex_iterator match(text.begin(), text.end(), placeholder), end; match != end; ++match)
        found.insert(match->str());
    return found;
}

class Content : public GameTest {
protected:
    Content() { StartAt({1, 4}); }
};

TEST_F(Content, HasEverySpriteThatTheSourcesName) {
    // The name has one slash and ends in a letter or a digit. A prefix that is completed at run
    // time, such as "collection/book_", ends in an underscore and is not taken, nor is a format
    // string with braces in it.
    const auto mentions = FindInSources(R"re("([a-z_]+/[a-z0-9_]*[a-z0-9])")re");
    // A pattern that matches nothing would leave the loop below with nothing to check, and the
    // test would pass without having looked at a single name.
    ASSERT_FALSE(mentions.empty());
    for (const auto& [name, file] : mentions) {
        // Other strings have this shape too, so a name counts as a sprite's only if its folder
        // holds sprites: "items/unknown" asks for the names under "items/", slash included.
        const bool namesASheet = !Sprite::Names(name.substr(0, name.find('/') + 1)).empty();
        EXPECT_TRUE(!namesASheet || Sprite::Exists(name)) << name << " in " << file;
    }
}

TEST_F(Content, HasEveryTextThatTheSourcesName) {
    // Calls that take the key as their first argument. The groups here and in kKeySecond do not
    // capture, which leaves the key as the first group, the one that FindInSources returns.
    constexpr char kKeyFirst[] =
        R"re((?:\.Text|GetText|GetTextKey|LocalizeByKey|>Format|Ribbon|Header|Badge|Stat|Bubble)\()re";
    // Calls that take the key second. The argument before it may hold no comma or parenthesis, or
    // the call is not matched.
    constexpr char kKeySecond[] = R"re((?:\.Button|\.AdButton|\.Tab|\bPopup)\([^,()]+, )re";
    // A key has an underscore inside and does not end in one, and its closing quote is followed by
    // a comma or a parenthesis. So "skill_" is passed over, as is a string that more is added to
    // with a plus. The pattern goes through fmt::format, so a literal brace in it would have to be
    // doubled.
    const auto mentions = FindInSources(fmt::format(R"re((?:{}|{})"(\w+_\w*[^_"])"[,)])re", kKeyFirst, kKeySecond));
    ASSERT_FALSE(mentions.empty());
    for (const auto& [key, file] : mentions)
        EXPECT_TRUE(LocalizationManager::Instance()->ContainsKey(key)) << key << " in " << file;
}

TEST_F(Content, HasEveryTextInEveryLanguageWithTheSamePlaceholders) {
    std::map<std::string, YAML::Node> languages;
    for (const auto& file : std::filesystem::directory_iterator(ContentPath("text")))
        languages.emplace(file.path().stem(), YAML::LoadFile(file.path()));
    // A new language file needs this count raised.
    ASSERT_EQ(languages.size(), 7u);
    const YAML::Node english = languages.at("en");
    for (const auto& [language, texts] : languages) {
        // The loop below asks for each English key in this language, so with equal counts there is
        // no room left for a key that English lacks.
        EXPECT_EQ(texts.size(), english.size()) << language << " has texts that English lacks";
        for (const auto& entry : english) {
            const std::string key = entry.first.Scalar();
            // The node is const here, so looking up a missing key does not add it to the
            // language's texts.
            const YAML::Node text = texts[key];
            ASSERT_TRUE(text.IsScalar() && !text.Scalar().empty()) << key << " in " << language;
            const auto placeholders = PlaceholdersOf(text.Scalar());
            // Counts are compared and order is not, so a translation may turn "{0} of {1}" into
            // "{1}: {0}".
            EXPECT_EQ(placeholders, PlaceholdersOf(entry.second.Scalar())) << key << " in " << language;
            // A text fills each placeholder once, so a second "*", "@" or "#" is a literal one that would be filled
            // too.
            for (const char* mark : {"*", "@", "#"})
                EXPECT_LE(placeholders.count(mark), 1u) << key << " in " << language << " holds a literal " << mark;
        }
    }
}

TEST_F(Content, HasATextForEveryNameThatTheDataMakes) {
    const auto texts = LocalizationManager::Instance();
    // Listed by hand, since the tier loop below makes keys that end in the tier's number.
    std::vector<std::string> keys{"unit_select_tier_3_plus"};
    for (const auto& [type, hero] : HeroConfig::HeroDict) {
        const int number = ToInt(type);
        // The archer's info and features keys end in "_ver2", while the concept key has no such
        // ending for any hero.
        const char* revised = type == Enums::HeroType::Hero_Archer ? "_ver2" : "";
        keys.insert(keys.end(), {BFR::Constants::GetHeroNameKey(type), fmt::format("hero_concept_{}", number),
                                 fmt::format("hero_info_{}{}", number, revised),
                                 fmt::format("ui_hero_package_features_{}{}", number, revised)});
    }
    for (const auto& [skill, row] : SkillConfig::SkillDict) {
        const int number = ToInt(skill);
        keys.insert(keys.end(),
                    {BFR::Constants::GetSkillNameKey(skill), fmt::format("skill_{}_concept_info", number),
                     fmt::format("skill_{}_detail_info", number), fmt::format("skill_{}_info_ver2", number)});
    }
    // Cards of the same tier add the same key again, which only repeats a check. The lookup with
    // at() requires a unit for every card.
    for (const auto& [id, card] : NewCardConfig::CardDict)
        keys.push_back(fmt::format("unit_select_tier_{}", ToInt(UnitConfig::UnitDict.at(id).unit_tier)));
    for (const auto& [id, book] : CollectionConfig::BookDict) keys.push_back(BFR::Constants::GetAlbumBookName(id));
    for (const auto& [id, card] : CollectionConfig::ItemDict)
        keys.push_back(BFR::Constants::GetCollectionName(card.book_id, id));
    for (const auto& [id, mission] : CollectionConfig::MissionDict)
        keys.push_back(fmt::format("collection_mission_text_{}", id));
    for (const auto& [index, stage] : RaidConfig::StageDict) {
        // Stage 2 gives raid_main_boss_name_2, raid_main_boss_info_main_2 and
        // raid_main_boss_info_sub_2.
        for (const char* part : {"name", "info_main", "info_sub"})
            keys.push_back(fmt::format("raid_main_boss_{}_{}", part, index));
        for (int trait : stage.boss_trait_tag) keys.push_back(fmt::format("raid_main_boss_trait_{}", trait));
    }
    // Only ids above this one need a trophy text: 1001 asks for "profile_trophy_1001", 1000 asks
    // for nothing.
    constexpr int kNoTrophy = 1000;
    for (const auto& [id, cosmetic] : ProfileCosmeticConfig::profileDict) {
        if (id > kNoTrophy) keys.push_back(fmt::format("profile_trophy_{}", id));
    }
    for (int number = 1; number <= 7; ++number) keys.push_back(fmt::format("roulette_toke_product_title_{}", number));

    // The keys are gathered first and checked without stopping, so one run lists all that are
    // missing.
    for (const auto& key : keys) EXPECT_TRUE(texts->ContainsKey(key)) << key;
}

TEST_F(Content, HasAGlyphForEveryCharacterOfEveryLanguage) {
    // The languages are taken from the folder, so a new file is checked without a change here.
    for (const auto& language : std::filesystem::directory_iterator(ContentPath("text"))) {
        for (const auto& text : YAML::LoadFile(language.path()))
            EXPECT_TRUE(Fonts::Covers(text.second.Scalar())) << text.first.Scalar() << " in " << language.path();
    }
}

// The shop's, the quests' and the profile's countdowns stand side by side in a player's day: in each language they
// name hours, minutes and seconds with the same words, and the one with seconds reads as the hours and minutes of the
// others followed by the seconds of a minutes-and-seconds one.
TEST_F(Content, EveryCountdownNamesItsUnitsAsTheOthersOfItsLanguageDo) {
    using Language = LocalizationManager::LanguageType;
    const auto texts = LocalizationManager::Instance();
    for (int language = 0; language < ToInt(Language::Count); ++language) {
        // The texts below are formatted in the current language, so the change has to come before
        // them.
        texts->ChangeLanguage(static_cast<Language>(language));
        const std::string where = EnumName(static_cast<Language>(language));
        // The hours and the minutes differ, so the search for "58" below cannot stop at the hours.
        const std::string hoursMinutes = texts->Format("offer_expire_time", 23, 58);
        for (const char* key : {"collection_season_remaining_time", "costume_expire_hour"})
            EXPECT_EQ(texts->Format(key, 23, 58), hoursMinutes) << key << " in " << where;
        const std::string minutesSeconds = texts->Format("costume_expire_min", 58, 57);
        EXPECT_EQ(texts->Format("collection_season_remaining_min", 58, 57), minutesSeconds) << where;

        // Everything after the minutes' number. If the text were "23h 58m", this would be "m";
        // with "58m 57s" for minutes and seconds, the text expected below is "23h 58m" plus "
        // 57s".
        const std::string minuteWord = hoursMinutes.substr(hoursMinutes.find("58") + 2);
        // The cut below skips "58" and the minute word by length alone, which is right only if the
        // text begins with them.
        ASSERT_TRUE(minutesSeconds.starts_with("58" + minuteWord)) << minutesSeconds << " in " << where;
        EXPECT_EQ(texts->Format("shop_special_pu_time", 23, 58, 57),
                  hoursMinutes + minutesSeconds.substr(2 + minuteWord.size()))
            << where;
    }
}

// "Étourdit 2 s les ennemis" that wraps after its 2 leaves the next line to open with a bare "s": a number keeps to its
// unit with a space that holds them on one line.
TEST_F(Content, KeepsEveryNumberOnTheLineOfItsUnit) {
    // A placeholder or a digit, an ordinary space, then a unit that no further word character
    // follows: "2 s les" matches, "2 stages" does not. A no-break space is another character and
    // does not match.
    static const std::regex splittable(R"re([*@#\d] (s|min|h|j|Std\.|Min\.|Sek\.|T\.)(?!\w))re");
    for (const char* language : {"en", "de", "fr"}) {
        for (const auto& text : YAML::LoadFile(ContentPath(fmt::format("text/{}.yaml", language)))) {
            EXPECT_FALSE(std::regex_search(text.second.Scalar(), splittable))
                << text.first.Scalar() << " in " << language << ": " << text.second.Scalar();
        }
    }
}

// Each language names a stage, a level and a dungeon's level one way, and not with a word that it keeps for another
// of them: a French stage is an "étape" beside a card's "niveau", a German level a "Level" beside a "Stufe" to win, a
// Chinese level label "Lv." as on the hero's abilities. A text is taken as naming the thing when its English one does.
TEST_F(Content, NamesEachStageAndLevelAsTheRestOfItsLanguageDoes) {
    // One rule: where the English text matches the pattern in english, the text of the same key in
    // language must not match the one in word.
    struct Rival {
        const char* language;
        const char* english;
        const char* word;
    };
    const char* const kLevel = R"re(\blevels?\b|\bLv\b)re";
    // A language may have several rows. The last two apply only where the whole English text is a
    // label such as "Lv. *", so the words they forbid stay allowed in longer texts about levels.
    const Rival rivals[] = {
        {"fr", R"re(\bstages?\b)re", "niveau"},
        {"de", kLevel, R"re(stufe|\bSt\.|Ebene)re"},
        {"ko", kLevel, "단계"},
        {"tw", kLevel, "層"},
        {"cn", kLevel, "层"},
        {"tw", R"re(^Lv\. ?\*$)re", "級"},
        {"cn", R"re(^Lv\. ?\*$)re", "级"},
    };
    const auto english = YAML::LoadFile(ContentPath("text/en.yaml"));
    for (const Rival& rival : rivals) {
        // Case is ignored and "stufe" has no word bounds, so it is found as "Stufe" and at the end
        // of a compound as well.
        const std::regex names(rival.english, std::regex::icase), word(rival.word, std::regex::icase);
        for (const auto& text : YAML::LoadFile(ContentPath(fmt::format("text/{}.yaml", rival.language)))) {
            // This relies on English having each key of the other languages, which the placeholder
            // test above checks.
            if (!std::regex_search(english[text.first.Scalar()].Scalar(), names)) continue;
            EXPECT_FALSE(std::regex_search(text.second.Scalar(), word))
                << text.first.Scalar() << " in " << rival.language << ": " << text.second.Scalar();
        }
    }
}

// Japanese and Chinese write "！" and "：" at the width of their letters, as almost every text here does; a half-width
// "!" or ": " beside a kana or a hanzi stands out as a typing slip.
TEST_F(Content, PunctuatesJapaneseAndChineseAtTheWidthOfTheirLetters) {
    // Hiragana and katakana are the first range, the common ideographs the second. The full-width
    // marks lie outside both, so a "！" never counts as a letter here.
    const auto isKanaOrHanzi = [](char32_t letter) {
        return (letter >= U'\u3040' && letter <= U'\u30FF') || (letter >= U'\u4E00' && letter <= U'\u9FFF');
    };
    const auto isHalfWidthMark = [](char32_t letter) {
        return std::u32string_view(U"!?,:;").find(letter) != std::u32string_view::npos;
    };
    for (const char* language : {"ja", "tw", "cn"}) {
        for (const auto& text : YAML::LoadFile(ContentPath(fmt::format("text/{}.yaml", language)))) {
            // Decoded to whole letters first, since neighbouring bytes of UTF-8 would say nothing
            // about neighbouring letters.
            std::u32string letters;
            size_t at = 0;
            while (const auto letter = line_breaks::NextLetter(text.second.Scalar(), at)) letters += *letter;
            // Written as i + 1 < size because size() - 1 would wrap around to a huge number for an
            // empty text.
            for (size_t i = 0; i + 1 < letters.size(); ++i) {
                // Both orders count: a mark after a letter and a mark before one. A mark between
                // digits or Latin letters, as in "1:30", passes.
                const bool slip = (isKanaOrHanzi(letters[i]) && isHalfWidthMark(letters[i + 1])) ||
                                  (isHalfWidthMark(letters[i]) && isKanaOrHanzi(letters[i + 1]));
                EXPECT_FALSE(slip) << text.first.Scalar() << " in " << language << ": " << text.second.Scalar();
            }
        }
    }
}

TEST_F(Content, HasAFigureForEveryUnitAndHero) {
    const auto figures = ItemSpineContainer::Instance();
    for (const auto& [id, unit] : UnitConfig::UnitDict) {
        const SkeletonData* figure = figures->unitSpineDict[unit.resource_idx];
        // Stops the test, since the skins are looked up through this pointer.
        ASSERT_NE(figure, nullptr) << id;
        // A unit without a card needs a figure but not the three skins.
        if (!NewCardConfig::CardDict.contains(id)) continue;
        for (const char* skin : {"A", "B", "C"}) EXPECT_NE(figure->FindSkin(skin), nullptr) << id << skin;
    }
    for (const auto& [type, hero] : HeroConfig::HeroDict)
        EXPECT_NE(figures->heroSpineDict[type], nullptr) << EnumName(type);
}

TEST_F(Content, HasEveryClipThatTheShowcasesPlay) {
    std::vector<std::pair<std::string, std::string>> wanted;  // skeleton, clip
    // Tries each number as a product, whether or not the enum names it; an empty clip means that
    // there is nothing to play for it. A product numbered 1000 or more would not be reached.
    for (int product = 0; product < 1000; ++product) {
        if (auto clip = BFR::Constants::GetAnimNameByPackage(Enums::ProductType{product}); !clip.empty())
            wanted.emplace_back("promotion_art", std::move(clip));
    }
    // Has to stay ahead of the additions below, which would change the count. Offers that are
    // added or removed change the number.
    ASSERT_EQ(wanted.size(), 64u);  // level-up and promotion offers name the same 32 clips
    wanted.emplace_back("promotion_art", "promotion_unit_3_1");
    for (const auto& [type, package] : PurchasePackageConfig::PackageDict) {
        // Only odd types count, and each pair of numbers shares one clip number: 1 gives
        // hero_package_1, 3 gives hero_package_2, 5 gives hero_package_3.
        if (ToInt(type) % 2 == 1)
            wanted.emplace_back("hero_package_art", fmt::format("hero_package_{}", (ToInt(type) + 1) / 2));
    }
    for (const char* clip : {"03_knight", "07_rifleman", "15_shield_knight"})
        wanted.emplace_back("promotion_showcase", clip);
    for (const auto& [index, stage] : RaidConfig::StageDict)
        wanted.emplace_back("raid_boss_art", fmt::format("great_battle_{}", index));
    for (int chapter = 1; chapter <= BattleConfig::HighestChapter; ++chapter)
        wanted.emplace_back("chapter_artwork", MainMenuUIController::ArtworkClip(chapter));

    for (const auto& [skeleton, clip] : wanted) {
        const SkeletonData* art = SkeletonData::Find(skeleton);
        ASSERT_NE(art, nullptr) << skeleton;
        EXPECT_TRUE(art->HasClip(clip)) << skeleton << " lacks " << clip;
        // A clip that exists but is nearly empty would pass the check above, so its length is
        // checked too.
        EXPECT_GT(art->Duration(clip), 1) << skeleton << " " << clip;
    }
}

TEST_F(Content, HasAPictureOfItsOwnForEverythingThatCanBeOwned) {
    const auto expectSprite = [](const std::string& name) { EXPECT_TRUE(Sprite::Exists(name)) << name; };
    // An item whose icon equals "items/unknown" has no picture of its own, so the comparison is
    // with that sprite rather than a test that some sprite came back.
    for (const auto& [kind, item] : ItemConfig::ItemDict)
        EXPECT_NE(ItemSpriteContainer::Instance()->GetReward2xIcon(kind), Sprite("items/unknown")) << EnumName(kind);
    for (const auto& [id, card] : NewCardConfig::CardDict) expectSprite(fmt::format("portrait/unit_{}_piece", id));
    for (const auto& [id, book] : CollectionConfig::BookDict) expectSprite(fmt::format("collection/book_{}", id));
    for (const auto& [id, card] : CollectionConfig::ItemDict) expectSprite(fmt::format("collection/card_{}", id));
    for (const auto& [index, stage] : RaidConfig::StageDict) {
        for (int trait : stage.boss_trait_tag) expectSprite(fmt::format("boss_traits/trait_{}", trait));
    }
    const auto sprites = ItemSpriteContainer::Instance();
    const Sprite unknown("items/unknown");
    for (const auto& [skill, row] : SkillConfig::SkillDict) {
        // The loop goes over pointers, so the four tables are not copied.
        for (const auto* table :
             {&sprites->skillIconDict, &sprites->skillImageDict, &sprites->skillPieceDict, &sprites->skillExpDict})
            EXPECT_NE((*table)[skill], unknown) << EnumName(skill);
    }
    for (const auto& [id, trait] : NewTraitConfig::TraitDict) {
        // Special and normal traits keep their icons in separate tables, so a trait's type is
        // looked up only in the table of its own kind.
        const auto& icons = trait.IsSpecial() ? sprites->specialTraitIconDict : sprites->normalTraitIconDict;
        EXPECT_NE(icons[trait.trait_type], unknown) << "account trait " << id;
    }
    for (const auto& [id, trait] : TraitConfig::TraitDict) {
        using enum Enums::Trait;
        if (trait.trait_type == Unit_Atk_Up || trait.trait_type == Unit_Hp_Up)
            continue;  // shown by the unit's portrait
        const Sprite icon =
            BFR::Constants::GetTraitIcon(trait.trait_grade, trait.trait_type, trait.skill_id, trait.unit_id, 1);
        // An empty sprite differs from the unknown one, so it has to be ruled out separately.
        EXPECT_TRUE(icon && icon != unknown) << "trait " << id;
    }
    for (int chapter = 1; chapter <= BattleConfig::HighestChapter; ++chapter)
        expectSprite(fmt::format("chapters/chapter_{}", chapter));
    constexpr int kNoTrophy = 1000;
    for (const auto& [id, cosmetic] : ProfileCosmeticConfig::profileDict) {
        // The bounds are tested from the highest down, and each belongs to the kind below it: 1001
        // is a trophy, 301 a name_effect, 300 a frame, 200 an image. The id 1000 would come out as
        // a name_effect, but the next line leaves it out.
        const char* kind = id > kNoTrophy ? "trophy" : id > 300 ? "name_effect" : id > 200 ? "frame" : "image";
        if (id != kNoTrophy) expectSprite(fmt::format("profile/{}_{}", kind, id));
    }
}

}  // namespace
}  // namespace bf
