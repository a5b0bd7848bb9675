#include "config/account/VersionConfig.h"
#include "core/localization/LocalizationManager.h"
#include "core/sound/SfxController.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/TextInput.h"
#include "platform/Files.h"
#include "services/publisher/Tessaline.h"
#include "ui/events/PassScreenTest.h"
#include "ui/lobby/settings/ChangeNickNameUIController.h"
#include "ui/lobby/settings/NicknameRules.h"
#include "ui/lobby/settings/SettingPopupUIController.h"

namespace bf {

namespace {

TEST(Nickname, KeepsLettersAndDigitsOfAnyScript) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.b", "a b"},
        {"!", ""},
        {" Zoë7<", "Zoë7"},
        {"용감한。기사", "용감한 기사"},
        {"a\xFF\xE3z", "a  z"},
        // A mark stays on its letter: a Thai tone over a vowel, Arabic and Hebrew vowels, an accent typed apart.
        {"น้ำใจ", "น้ำใจ"},
        {"สมศักดิ์", "สมศักดิ์"},
        {"مُحَمَّد ٣", "مُحَمَّد ٣"},
        {"שָׁלוֹם", "שָׁלוֹם"},
        {"Zoe\u0308", "Zoe\u0308"},
        {"\u0E48ก", "ก"},
        {"a.\u0301b", "a  b"},
        // Up to three: a Hebrew letter's dot, dagesh and vowel stay, a pile beyond them goes.
        {"שָּׁלוֹם", "שָּׁלוֹם"},
        {"\u0E01\u0E34\u0E48\u0E49\u0E4A\u0E4B\u0E01", "\u0E01\u0E34\u0E48\u0E49\u0E01"},
        {"a\u0301\u0302\u0303\u0304\u0306\u0307b", "a\u0301\u0302\u0303b"},
        // What writing leaves unseen is a blank, though it counts as a letter or a mark: the Hangul fillers, and the
        // selectors and joiners that stand on a letter.
        {"\u3164\u3164", ""},
        {"\uFFA0Zo\u115F\u1160e", "Zo  e"},
        {"ad\uFE0Fmin", "ad min"},
        {"Ad\u034Fmin\U000E0101", "Ad min"}};
    for (const auto& [typed, kept] : cases) EXPECT_EQ(NicknameRules::Filter(typed), kept);
    // While typing, a blank at the end waits for the next word.
    EXPECT_EQ(NicknameRules::Filter(" Zoë7<", true), "Zoë7 ");
}

TEST(Nickname, HasTwoToTenCharactersAndNoForbiddenWord) {
    const NicknameRules rules("toad,öl");
    for (const char* name : {"ab", "abcdefghij", "가나다라마바사아자차"}) EXPECT_TRUE(rules.Allows(name)) << name;
    for (const char* name : {"가", "abcdefghijk", "myTOADs", "ÖLkanne"}) EXPECT_FALSE(rules.Allows(name)) << name;
    // Each mark is a character of its own, as the length counts them.
    EXPECT_TRUE(rules.Allows("สมศักดิ์"));
    EXPECT_FALSE(rules.Allows("สมศักดิ์สมศักดิ์"));
    // A name cut to its ten characters for a row keeps each letter with all its marks or leaves it out.
    EXPECT_EQ(rules.Shown("abcdefghiกี้"), "abcdefghi");
    EXPECT_EQ(rules.Shown("abcdefghก้x"), "abcdefghก้");
    // The list's entries are taken as they stand: an empty one, from a stray comma, is in every name.
    for (const char* list : {",toad", "toad,,öl", "öl,"}) EXPECT_FALSE(NicknameRules(list).Allows("Rowan")) << list;
    EXPECT_TRUE(NicknameRules(" toad").Allows("mytoads"));
}

class SettingsScreen : public PassScreenTest {
protected:
    void OpenSettings() {
        Go("menu/open");
        Go("menu/settings");
    }

    /// Taps the field at one end, where the caret goes.
    void TapName(bool atStart) {
        const Rect field = ScreenReader::Item("ChangeNickNameUIController/name").rect;
        Tap(Screen::ToPixel(Vec2{atStart ? field.min.x + 4 : field.max.x - 4, field.Center().y}));
    }

    void TypeName(const std::string& name) {
        TapName(false);
        Type(std::string(20, '\b') + name + "\n");
    }

    void LinkTo(const char* account) {
        OpenSettings();
        Go("account");
        Go("Google");
        Go(account);
    }

    static Json Record(const std::string& user) { return DbGet("user_data_live/" + user + "/player"); }
};

TEST_F(SettingsScreen, TheFirstRenameIsFreeAndTheNextCostsDiamondsOnce) {
    Start({.chapter = 1, .stage = 8, .balances = {{Item::Diamond, 99}}});
    OpenSettings();
    Go("SettingPopupUIController/rename");
    TypeName("xAdminx");
    EXPECT_FALSE(IsTappable("ChangeNickNameUIController/change"));
    // Word by word, as a player types.
    TapName(false);
    for (const char* typed : {"\b\b\b\b\b\b\b", "용감한", " ", "기사", "!\n"}) Type(typed);
    Go("ChangeNickNameUIController/change");
    EXPECT_TRUE(Shows("용감한 기사"));
    EXPECT_FALSE(IsTappable("SettingPopupUIController/rename"));

    Open("ChangeNickNameUIController");
    TypeName("Rowan");
    TapName(true);
    Type("Sir.\n");
    DoubleTap("ChangeNickNameUIController/buy");
    Settle();
    Open("ChangeNickNameUIController");
    TypeName("Hazel");
    EXPECT_FALSE(IsTappable("ChangeNickNameUIController/buy"));
    Relaunch();
    EXPECT_EQ(PlayerDataArchive::Instance()->NickName, "Sir Rowan");
    EXPECT_EQ(Balance(Item::Diamond), 49);
}

// A player pastes names of letters that show nothing, which others would read as no name at all: none can be taken, and
// the next name typed can.
TEST_F(SettingsScreen, ANameOfLettersThatShowNothingCannotBeTaken) {
    Start({.chapter = 1, .stage = 8});
    OpenSettings();
    Go("SettingPopupUIController/rename");
    for (const char* name : {"\u3164\u3164\u3164", "\uFFA0\u115F", "\u3164Z\u3164"}) {
        TypeName(name);
        EXPECT_FALSE(IsTappable("ChangeNickNameUIController/change")) << name;
        EXPECT_TRUE(IsVisible("ChangeNickNameUIController/nickname_unavailable")) << name;
    }
    TypeName("\u3164Rowan\u3164");
    Go("ChangeNickNameUIController/change");
    EXPECT_EQ(PlayerDataArchive::Instance()->NickName, "Rowan");
}

// A player whose name is refused reads why under it, where every refusal said only that the name could not be used, and
// "Badminton", a name of nine letters, gave no hint of the forbidden word inside it.
TEST_F(SettingsScreen, ARefusedNameSaysWhy) {
    Start({.chapter = 1, .stage = 8, .balances = {{Item::Diamond, 49}}});
    const auto verdict = [] { return Text("ChangeNickNameUIController/nickname_unavailable"); };
    const auto text = [](const char* key) { return LocalizationManager::Instance()->GetText(key); };
    OpenSettings();
    Go("SettingPopupUIController/rename");
    const std::pair<const char*, const char*> refusals[] = {
        {"Z", "nickname_too_short"},           {"\U0001F600\U0001F600", "nickname_too_short"},
        {"Rowanberries", "nickname_too_long"}, {PlayerDataArchive::Instance()->NickName.c_str(), "nickname_same"},
        {"Badminton", "nickname_forbidden"},
    };
    for (const auto& [name, key] : refusals) {
        TypeName(name);
        EXPECT_TRUE(IsVisible("ChangeNickNameUIController/nickname_unavailable")) << name;
        EXPECT_EQ(verdict(), text(key)) << name;
    }
    TypeName("Rowan");
    EXPECT_FALSE(IsVisible("ChangeNickNameUIController/nickname_unavailable"));
    Go("ChangeNickNameUIController/change");

    // The next change costs 50 diamonds, of which the player has 49.
    Open("ChangeNickNameUIController");
    TypeName("Hazel");
    EXPECT_EQ(verdict(), text("nickname_no_diamonds"));
    LocalizationManager::Instance()->ChangeLanguage(LocalizationManager::LanguageType::German);
    EXPECT_EQ(verdict(), text("nickname_no_diamonds"));
    EXPECT_THAT(OverflowingTexts(), testing::IsEmpty());
    LocalizationManager::Instance()->ChangeLanguage(LocalizationManager::LanguageType::English);
}

TEST_F(SettingsScreen, TheLanguageSwitchesAtOnce) {
    Start({1, 8});
    OpenSettings();
    Go("language");
    Go("German");
    EXPECT_TRUE(Shows("Deutsch"));
    EXPECT_TRUE(Shows("Nutzungsbedingungen"));
}

/// The build's version with its code, and beside it the design data's own.
TEST_F(SettingsScreen, TheBuildsVersionAndTheDesignDatasAreShownSideBySide) {
    Start({1, 8});
    OpenSettings();
    std::vector<std::string> versions;
    for (const auto& item : ScreenReader::Items()) {
        if (item.text == VersionInfo::Line() || item.text == VersionConfig::versionConfigString)
            versions.push_back(item.text);
    }
    EXPECT_THAT(versions, testing::ElementsAre(VersionInfo::Line(), VersionConfig::versionConfigString));
}

TEST_F(SettingsScreen, AnAccountIsLinkedSwitchedToAndDeletedWithoutHarmToEitherRecord) {
    Start({.chapter = 2, .stage = 4, .balances = {{Item::Gold, 7777}}});
    const std::string first = User();
    LinkTo("Alder");
    EXPECT_EQ(User(), first);
    EXPECT_FALSE(IsOpen("ConnectAccountUIController"));

    // The same database, seen from a device on which nobody is signed in.
    ShutDown();
    platform::WriteFileAtomically(dataFolder / "sign_in.json",
                                  R"({"user_id": "", "providers": [], "users_created": 1})");
    Start({.chapter = 1, .stage = 8, .balances = {{Item::Gold, 11}}});
    const std::string second = User();
    ASSERT_NE(second, first);
    LinkTo("Alder");
    WaitForPanel("LinkedAccountUIController");
    EXPECT_TRUE(Shows("7777"));
    EXPECT_TRUE(Shows("Stage 2-4")) << "the last stage won in a row on the account linked first";
    EXPECT_FALSE(IsVisible("TopUIController/gold"));
    Wait(5);
    Go("LinkedAccountUIController/ok");
    Launch();
    EXPECT_EQ(User(), first);
    EXPECT_EQ(Balance(Item::Gold), 7777);

    Skip(3600);
    OpenSettings();
    for (const char* control : {"account", "ConnectAccountUIController/delete", "check",
                                "DeleteAccountUIController/delete", "SettingReauthUIController/Google", "Alder"}) {
        Go(control);
    }
    Back();
    Wait(3);
    EXPECT_TRUE(Shows("Account Deleted"));
    EXPECT_EQ(Record(first)["coin"], 7777);
    EXPECT_EQ(Record(second)["coin"], 11);
}

TEST_F(SettingsScreen, TheSoundSwitchStillClicksWhenTurnedOffAndIsSilentWhenTurnedOn) {
    Start({1, 8});
    OpenSettings();
    const auto click = [] { return SfxController::Instance()->Sfx_Button_Normal(); };
    for (const auto& [mutes, clickGain] : {std::pair{true, 1.0f}, {false, 0.0f}}) {
        TapWhenReady("SettingPopupUIController/sound", 5);
        EXPECT_EQ(PlayerDataArchive::IsSfxMute(), mutes);
        ASSERT_TRUE(click()->IsPlaying());
        EXPECT_EQ(click()->Gain(), clickGain) << (mutes ? "turned off" : "turned on");
        Wait(1);
        EXPECT_EQ(click()->Gain(), mutes ? 0 : 1);
    }
}

/// A visit to the settings counts once, however often the popup is asked to open; and once the free rename is spent,
/// its pen there neither opens the rename nor clicks: later names are bought on the profile screen.
TEST_F(SettingsScreen, AVisitCountsOnceAndASpentFreeRenameNeitherOpensNorClicks) {
    Start({1, 8});
    PlayerDataArchive::Instance()->IsFreeNickNameChanged = true;
    ForgetEvents();
    OpenSettings();
    SettingPopupUIController::Instance()->SetOnUI();
    int visits = 0;
    for (const auto& event : TakeEvents("TrackScreen")) visits += event.at("screen") == "settings";
    EXPECT_EQ(visits, 1);

    const auto click = SfxController::Instance()->Sfx_Button_Normal();
    click->Stop();
    Tap(ScreenReader::Item("SettingPopupUIController/rename").tapPoint);
    Wait(0.5);
    EXPECT_FALSE(click->IsPlaying());
    EXPECT_FALSE(IsOpen("ChangeNickNameUIController"));
}

TEST_F(SettingsScreen, ItsLinksOpenTheirPagesAndTheConsentIsAskedAgain) {
    platform::WriteFileAtomically(dataFolder / "settings.json", R"({"terms_page": "https://example.org/terms",
        "privacy_page": "https://example.org/privacy", "support_page": "https://example.org/help?topic=game"})");
    Start({1, 8});
    OpenSettings();
    for (const char* link : {"terms", "privacy", "help", "consent"}) Go(link);
    EXPECT_THAT(PagesOpened(), testing::ElementsAre("https://example.org/terms", "https://example.org/privacy",
                                                    "https://example.org/help?topic=game&extra=" + User()));
    WaitForPanel("ConsentSheet");
    Go("ConsentSheet/accept");
    EXPECT_TRUE(IsOpen("SettingPopupUIController"));
}

// The consent tells the player where to change their mind later: by the word the menu's entry to that place bears.
TEST_F(SettingsScreen, TheConsentNamesTheSettingsAsTheMenuDoesInEveryLanguage) {
    using Language = LocalizationManager::LanguageType;
    const auto folded = [](std::string text) {
        for (char& letter : text) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        return text;
    };
    Start({1, 8});
    for (int language = 0; language < ToInt(Language::Count); ++language) {
        LocalizationManager::Instance()->ChangeLanguage(static_cast<Language>(language));
        Go("menu/open");
        const std::string entry = folded(Text("menu/settings"));
        Go("menu/settings");
        Go("consent");
        WaitForPanel("ConsentSheet");
        std::string body;
        for (const auto& item : Items()) {
            if (item.path.find("ConsentSheet/") != std::string::npos && item.text.size() > body.size())
                body = item.text;
        }
        EXPECT_THAT(folded(body), testing::HasSubstr(entry)) << EnumName(static_cast<Language>(language));
        Go("ConsentSheet/accept");
        Go("SettingPopupUIController/close");
    }
    LocalizationManager::Instance()->ChangeLanguage(Language::English);
}

TEST_F(SettingsScreen, ALinkWithoutAnAddressSaysSoAndClosesBackToTheSettings) {
    platform::WriteFileAtomically(dataFolder / "settings.json", R"({"terms_page": "https://example.org/terms"})");
    Start({1, 8});
    OpenSettings();
    for (const char* link : {"privacy", "help"}) {
        Go(link);
        ASSERT_TRUE(IsOpen("MissingPageSheet")) << link;
        Go("MissingPageSheet/ok");
        EXPECT_FALSE(IsOpen("MissingPageSheet"));
        EXPECT_TRUE(IsOpen("SettingPopupUIController"));
    }
    Go("terms");
    EXPECT_FALSE(IsOpen("MissingPageSheet"));
    EXPECT_THAT(PagesOpened(), testing::ElementsAre("https://example.org/terms"));
}

// On a slow phone the back key and a tap on the sheet's button just after it can come in the same frame, whose taps
// the game takes first: both were meant for the sheet.
TEST_F(SettingsScreen, TheBackKeyWithATapThatClosesASheetLeavesTheSettingsOpen) {
    Start({1, 8});
    OpenSettings();
    Go("privacy");
    ASSERT_TRUE(IsOpen("MissingPageSheet"));
    Wait(0.5);
    const Vec2 ok = ScreenReader::Item("MissingPageSheet/ok").tapPoint;
    Input::PostKey(Key::Back);
    Input::PostPointerDown(ok);
    Input::PostPointerUp(ok);
    Wait(0.5);
    EXPECT_FALSE(IsOpen("MissingPageSheet"));
    EXPECT_TRUE(IsOpen("SettingPopupUIController"));
    Back();
    Wait(0.5);
    EXPECT_FALSE(IsOpen("SettingPopupUIController"));
}

/// A phone signs in with Apple through its own sheet, a computer through the web; both link by the same taps.
class AppleLinking : public SettingsScreen, public testing::WithParamInterface<const char*> {};

TEST_P(AppleLinking, TakesTapsAndKeepsTheSameRecord) {
    platform::WriteFileAtomically(dataFolder / "settings.json", fmt::format(R"({{"device_kind": "{}"}})", GetParam()));
    Start({.chapter = 2, .stage = 4, .balances = {{Item::Gold, 321}}});
    const std::string user = User();
    OpenSettings();
    Go("account");
    Go("Apple");
    Go("Alder");
    Wait(3);
    EXPECT_FALSE(IsOpen("ConnectAccountUIController"));
    Go("account");
    EXPECT_TRUE(Shows("Linked with Apple"));
    EXPECT_FALSE(Shows("Linked with Google"));
    EXPECT_FALSE(IsTappable("ConnectAccountUIController/Apple"));
    EXPECT_TRUE(IsTappable("ConnectAccountUIController/Google"));

    Relaunch();
    EXPECT_EQ(User(), user);
    EXPECT_EQ(Balance(Item::Gold), 321);
    // Deleting asks to sign in again with the one linked provider.
    OpenSettings();
    for (const char* control :
         {"account", "ConnectAccountUIController/delete", "check", "DeleteAccountUIController/delete"}) {
        Go(control);
    }
    EXPECT_TRUE(IsTappable("SettingReauthUIController/Apple"));
    EXPECT_FALSE(IsVisible("SettingReauthUIController/Google"));
}

INSTANTIATE_TEST_SUITE_P(Devices, AppleLinking, testing::Values("desktop", "iphone"));

TEST_F(SettingsScreen, LinkingIsSuggestedAfterTheFirstPurchaseOnly) {
    StartAt({1, 8});
    Go("seasonPass");
    Purchase("SeasonPassEpicProductUIController/buy");
    Go("AccountLinkingUIController/no");
    Purchase("buy_legendary");
    EXPECT_FALSE(IsOpen("AccountLinkingUIController"));
}

}  // namespace

}  // namespace bf
