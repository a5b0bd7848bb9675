/*
 * Checks which language the game speaks and that everything shown follows it: texts, number marks,
 * links and fonts. The choice comes from the stored preference, else from the device, which the
 * tests imitate through environment variables. Labels register their lookup with
 * LocalizationManager, and ChangeLanguage makes them repeat it. One path, TextBeforeStart, works
 * from a folder alone, before the manager's usual start.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/QuenUtility.h"
#include "core/UnlimitInt.h"
#include "core/localization/TMProHyperLink.h"
#include "engine/text/Fonts.h"
#include "platform/Files.h"
#include "platform/ScratchFolder.h"
#include "platform/device/Preferences.h"
#include "support/text/NumberFormat.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

using Language = LocalizationManager::LanguageType;
using platform::Preferences;

LocalizedTMP& NewText() { return *Ref<LocalizedTMP>(kit::Box(scene::Root()).Text()); }

TEST(Localization, FollowsTheDeviceUntilThePlayerChooses) {
    // All three are set so that the machine's own settings cannot decide the result, whichever of
    // them is read first.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LANG"}) setenv(name, "fr_FR.UTF-8", 1);
    EXPECT_EQ(LocalizationManager::Instance()->GetText("text_buy"), "Acheter");
    // Following the device must not store anything, or a later change of the device's language
    // would go unnoticed.
    EXPECT_FALSE(Preferences::HasKey(LocalizationManager::LanguageKey));

    LocalizationManager::Instance()->ChangeLanguage(Language::German);
    // Ends the running scene with its singletons, so the next Instance() has to read the stored
    // choice as a new start would.
    scene::Shutdown();
    EXPECT_EQ(LocalizationManager::Instance()->GetText("text_buy"), "Kaufen");

    // English is the first language: a choice of it is a choice all the same.
    LocalizationManager::Instance()->ChangeLanguage(Language::English);
    // English is stored as 0, so the default of -1 is needed to tell a stored choice from a
    // missing one.
    EXPECT_EQ(Preferences::GetInt(LocalizationManager::LanguageKey, -1), 0);
    scene::Shutdown();
    EXPECT_EQ(LocalizationManager::Instance()->GetText("text_buy"), "Buy");
}

// A label keeps its key and arguments rather than the finished text. That is what lets it be
// written again in another language without its owner's help.
TEST(Localization, RepeatsEachLookUpInTheNewLanguage) {
    LocalizationManager::Instance()->ChangeLanguage(Language::English);
    auto& numbers = NewText().LocalizeByKey("text_chapter_stage_num", {"*", "@"}, {"3", "7"});
    // The replacement text_buy is itself a key, so it must be looked up again as well: Kaufen/2 in
    // German.
    auto& nested = NewText().LocalizedByReplaceKey("text_free_count", "*", "text_buy", "@", "2");
    // The number is passed as a function and formatted anew at each lookup; a ready string would
    // keep its English point.
    auto& figure = NewText().Localize(
        "text_free_count", [] { return FormatUpTo(6.8, 1); }, 2);
    auto& missing = NewText().LocalizeByKey("no_such_key");
    auto& unset = NewText();
    // A destroyed label has to drop out of the labels that ChangeLanguage visits below.
    NewText().LocalizeByKey("text_ok").GetNode().Destroy();
    scene::RunFrame(0);
    EXPECT_EQ(numbers.Text()->Text(), "Stage 3-7");
    EXPECT_EQ(figure.Text()->Text(), "6.8/2");

    LocalizationManager::Instance()->ChangeLanguage(Language::German);
    // Read without a frame in between: the change reaches the labels at once.
    EXPECT_EQ(numbers.Text()->Text(), "Stufe 3-7");
    EXPECT_EQ(nested.Text()->Text(), "Kaufen/2");
    EXPECT_EQ(figure.Text()->Text(), "6,8/2");
    EXPECT_EQ(missing.CurrentKey(), "nodata");
    EXPECT_EQ(unset.Text()->Text(), "");
}

// A German or French player reads "1,234" as one and a bit, and a score of 48,200 as 48.2.
TEST(Localization, WritesNumbersInTheMarksOfTheLanguageShown) {
    struct Case {
        Language language;
        const char* grouped;
        const char* share;
        const char* shortened;
    };
    // French groups by a no-break space, which keeps a number on one line. Since it is a character
    // of its own, the test below also asks whether the fonts have it.
    const Case cases[] = {
        {Language::English, "1,234,567.5", "6.8", "12.3M"},
        {Language::Korean, "1,234,567.5", "6.8", "12.3M"},
        {Language::Japanese, "1,234,567.5", "6.8", "12.3M"},
        {Language::Chinese_Traditional, "1,234,567.5", "6.8", "12.3M"},
        {Language::Chinese_Simplified, "1,234,567.5", "6.8", "12.3M"},
        {Language::German, "1.234.567,5", "6,8", "12,3M"},
        {Language::French, "1\u00A0234\u00A0567,5", "6,8", "12,3M"},
    };
    for (const auto& [language, grouped, share, shortened] : cases) {
        LocalizationManager::Instance()->ChangeLanguage(language);
        EXPECT_EQ(FormatGrouped(1234567.5, 1), grouped) << EnumName(language);
        EXPECT_TRUE(Fonts::Covers(grouped)) << EnumName(language);
        EXPECT_EQ(QuenUtility::GetPercentString(0.068f), share) << EnumName(language);
        EXPECT_EQ(UnlimitInt::CountToString(12'345'678, 7), shortened) << EnumName(language);
        // The short form of a battle's numbers is written in English marks in every language, and reads back.
        EXPECT_EQ(UnlimitInt::NumberToString(12'300'000), "12.3M") << EnumName(language);
        EXPECT_EQ(UnlimitInt::StringToNumber(UnlimitInt::NumberToString(1500)), 1500) << EnumName(language);
    }
}

TEST(Localization, TurnsBracesIntoMarkupAndMakesLinksTappableOnce) {
    auto& text = NewText();
    // Setting the same text twice must leave a single TMProHyperLink, or one tap could be answered
    // twice.
    for (int i = 0; i < 2; ++i) text.SetText("[RichText]{link=terms}{b}Terms{/b}{/link}");
    EXPECT_EQ(text.Text()->Text(), "<link=terms><b>Terms</b></link>");
    EXPECT_EQ(text.GetNode().GetAllInChildren<TMProHyperLink>().size(), 1u);
}

/// A second game refused its data folder says so before it has loaded the game: in the language stored in that folder's
/// preferences, else the device's, else English, and in letters that the game's faces draw.
TEST(Localization, TellsWhatComesBeforeTheStartInThePlayersChoiceElseTheDevicesElseEnglish) {
    struct Case {
        // Empty means that the folder has no preferences file at all, which differs from a file
        // that cannot be read.
        std::optional<std::string> preferences;
        const char* locale;
        const char* inLanguage;
        FontRegion font;
    };
    // Only a whole, readable file with a number in range decides. The unclosed 2 would be
    // Japanese, yet the device's zh_TW wins; "5" as a string and 42 are passed over in the same
    // way. With the locale C there is no device language either, which leaves English.
    const Case cases[] = {
        {R"({"LocalizationIndex": 2})", "de_DE.UTF-8", "データフォルダー", FontRegion::Japanese},
        {R"({"LocalizationIndex": 4})", "C", "数据文件夹", FontRegion::SimplifiedChinese},
        {std::nullopt, "ko_KR.UTF-8", "데이터 폴더", FontRegion::Korean},
        {"{\"LocalizationIndex\": 2", "zh_TW.UTF-8", "資料夾", FontRegion::TraditionalChinese},
        {R"({"LocalizationIndex": "5"})", "fr_FR.UTF-8", "dossier de données", FontRegion::Korean},
        {R"({"LocalizationIndex": 42})", "de_AT", "Datenordner", FontRegion::Korean},
        {"\xff\xfe", "C", "data folder", FontRegion::Korean},
    };
    for (const Case& start : cases) {
        SCOPED_TRACE(start.inLanguage);
        const platform::ScratchFolder folder;
        if (start.preferences)
            platform::WriteFileAtomically(folder.path / platform::PreferenceFile::kName, *start.preferences);
        setenv("LC_ALL", start.locale, 1);
        const auto said = LocalizationManager::TextBeforeStart(folder.path, "data_folder_held");
        ASSERT_TRUE(said);
        EXPECT_THAT(said->text, testing::HasSubstr(start.inLanguage));
        // The placeholder is still in the text, for the caller to fill in.
        EXPECT_THAT(said->text, testing::HasSubstr("*"));
        EXPECT_EQ(said->font, start.font);
        // Set before the question below, since which letters can be drawn depends on the region's
        // face.
        Fonts::Region = said->font;
        EXPECT_TRUE(Fonts::Covers(said->text));
    }
    EXPECT_FALSE(LocalizationManager::TextBeforeStart("/nonexistent", "no_such_key"));
}

}  // namespace
}  // namespace bf
