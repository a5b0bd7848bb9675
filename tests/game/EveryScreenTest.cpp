#include "core/localization/LocalizationManager.h"
#include "drive/openers/Openers.h"
#include "engine/render/Screen.h"
#include "harness/GameTest.h"

namespace bf {
namespace {

/// The screens are dealt out over this many tests, which run side by side.
constexpr int kShares = 8;

class EveryScreen : public GameTest, public testing::WithParamInterface<int> {
protected:
    static void ExpectReadable(const std::string& where) {
        for (const UiItem& item : Items()) {
            EXPECT_FALSE(item.overflow) << where << ": too long: " << item.path << ": " << item.text;
            EXPECT_NE(item.text, "nodata") << where << ": no text for " << item.path;
        }
    }
};

TEST_P(EveryScreen, OpensAndFitsInEveryLanguageOnShortAndTallWindows) {
    using Language = LocalizationManager::LanguageType;
    const Progress veteran{.chapter = 3, .stage = 5, .ownsEverything = true, .cardLevel = 4};
    StartAt(veteran);
    const auto names = ScreenNames();
    for (size_t index = GetParam(); index < names.size(); index += kShares) {
        StartAt(veteran);
        for (int language = 0; language < ToInt(Language::Count); ++language) {
            LocalizationManager::Instance()->ChangeLanguage(static_cast<Language>(language));
            OpenScreen(names[index]);
            Wait(0.6);
            for (const int height : {960, 1170}) {
                Screen::FitToWindow(540, height);
                Frames(2);
                ExpectReadable(
                    fmt::format("{} in {} at {}", names[index], EnumName(static_cast<Language>(language)), height));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Share, EveryScreen, testing::Range(0, kShares));

}  // namespace
}  // namespace bf
