#include <gtest/gtest.h>

#include "core/localization/TMProHyperLink.h"
#include "platform/device/Preferences.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

using Language = LocalizationManager::LanguageType;
using platform::Preferences;

LocalizedTMP& NewText() { return *Ref<LocalizedTMP>(kit::Box(scene::Root()).Text()); }

TEST(Localization, FollowsTheDeviceUntilThePlayerChooses) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LANG"}) setenv(name, "fr_FR.UTF-8", 1);
    EXPECT_EQ(LocalizationManager::Instance()->GetText("text_buy"), "Acheter");
    EXPECT_FALSE(Preferences::HasKey(LocalizationManager::LanguageKey));

    LocalizationManager::Instance()->ChangeLanguage(Language::German);
    scene::Shutdown();
    EXPECT_EQ(LocalizationManager::Instance()->GetText("text_buy"), "Kaufen");
}

TEST(Localization, RepeatsEachLookUpInTheNewLanguage) {
    LocalizationManager::Instance()->ChangeLanguage(Language::English);
    auto& numbers = NewText().LocalizeByKey("text_chapter_stage_num", {"*", "@"}, {"3", "7"});
    auto& nested = NewText().LocalizedByReplaceKey("text_free_count", "*", "text_buy", "@", "2");
    auto& missing = NewText().LocalizeByKey("no_such_key");
    auto& unset = NewText();
    NewText().LocalizeByKey("text_ok").GetNode().Destroy();
    scene::RunFrame(0);
    EXPECT_EQ(numbers.Text()->Text(), "Stage 3-7");

    LocalizationManager::Instance()->ChangeLanguage(Language::German);
    EXPECT_EQ(numbers.Text()->Text(), "Stufe 3-7");
    EXPECT_EQ(nested.Text()->Text(), "Kaufen/2");
    EXPECT_EQ(missing.CurrentKey(), "nodata");
    EXPECT_EQ(unset.Text()->Text(), "");
}

TEST(Localization, TurnsBracesIntoMarkupAndMakesLinksTappableOnce) {
    auto& text = NewText();
    for (int i = 0; i < 2; ++i) text.SetText("[RichText]{link=terms}{b}Terms{/b}{/link}");
    EXPECT_EQ(text.Text()->Text(), "<link=terms><b>Terms</b></link>");
    EXPECT_EQ(text.GetNode().GetAllInChildren<TMProHyperLink>().size(), 1u);
}

}  // namespace
}  // namespace bf
