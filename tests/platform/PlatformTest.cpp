/*
 * Runs the platform layer against real files, environment variables and a captured browser
 * callback instead of mocks. Most tests that touch the disk build a Platform, or a single class,
 * on a ScratchFolder of their own, so nothing carries over between them. A restart is played by
 * letting one Platform go out of scope and building the next on the same folder. Failed writes
 * come from FullDisk, whose limit holds for the whole process, so it is kept to a narrow scope.
 * The environment is shared by the whole process too.
 */
#include "platform/Platform.h"

#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Crypto.h"
#include "platform/Files.h"
#include "platform/FullDisk.h"
#include "platform/ScratchFolder.h"
#include "platform/Sha256.h"
#include "platform/device/DataFolder.h"
#include "platform/device/Device.h"
#include "platform/device/Preferences.h"
#include "platform/publisher/AnalyticsFile.h"
#include "platform/publisher/Publisher.h"

namespace bf::platform {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// The browser's own digest, against the standard's examples and the desktop's library at every length that ends on,
// beside or across a block's boundary, where the padding takes one block or two.
TEST(Sha256, MatchesTheStandardsExamplesAndTheSystemsLibraryAtEveryLength) {
    // Two digits for each byte, zero-padded: without the padding a byte below 16 would shorten the
    // text and no digest holding one would match.
    const auto hex = [](std::string_view bytes) { return fmt::format("{:02x}", fmt::join(Sha256(bytes), "")); };
    const std::pair<std::string_view, std::string_view> examples[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const auto& [bytes, digest] : examples) EXPECT_EQ(hex(bytes), digest) << bytes;
    std::string bytes;
    // The comparison comes before the append, so round n hashes exactly n bytes, starting with
    // none. Padding adds at least 9 bytes: 55 bytes still fill one 64-byte block, 56 need a
    // second.
    for (int length = 0; length <= 200; ++length) {
        EXPECT_EQ(hex(bytes), Sha256Hex(bytes)) << length << " bytes";
        // 37 is odd, so the values modulo 256 do not repeat within these lengths, and a byte taken
        // from the wrong place changes the digest.
        bytes += static_cast<char>(length * 37 + 11);
    }
}

TEST(Preferences, SurviveARestartAndAFailedWrite) {
    platform::ScratchFolder folder;
    {
        Platform platform({folder.path});
        Preferences::SetInt("BgmMute", 1);
        Preferences::SetString("Name", "Ada");
        Preferences::SetInt("Gone", 5);
        Preferences::DeleteKey("Gone");
        // With no room at all, the write of 2 fails. Declared after the Platform, it is destroyed
        // first, so the limit is already lifted when the Platform closes.
        test::FullDisk full;
        Preferences::SetInt("BgmMute", 2);
        // The running game sees the new value although it was not stored; the next Platform reads
        // the 1 that was stored last.
        EXPECT_EQ(Preferences::GetInt("BgmMute"), 2);
    }
    Platform platform({folder.path});
    EXPECT_EQ(Preferences::GetInt("BgmMute"), 1);
    EXPECT_EQ(Preferences::GetString("Name"), "Ada");
    // A key that holds text is no number, so the caller's default comes back.
    EXPECT_EQ(Preferences::GetInt("Name", -1), -1);
    EXPECT_FALSE(Preferences::HasKey("Gone"));
}

TEST(Settings, AMistakeIsNamedInsteadOfFallingBackToAnotherDatabase) {
    platform::ScratchFolder folder;
    const std::pair<const char*, const char*> cases[] = {
        {R"({"databse_file": "x"})", "databse_file"},
        {R"({"time_page": 3})", "time_page"},
        {R"({"database_file": "x")", "not a JSON object"},
        // A game server's address that no game could reach, which Retry after Retry would have told as an outage.
        {R"({"server_url": "http://example.org:8080"})", "\"server_url\" must be a ws:// or wss:// address"},
        {R"({"server_url": "example.org"})", "\"server_url\" must be a ws:// or wss:// address"}};
    for (const auto& [text, message] : cases) {
        WriteFileAtomically(folder / "settings.json", text);
        // Settings are read while the Platform is constructed, so the constructor itself has to
        // throw. Only a part of the message is matched, enough to show that it names the mistake.
        EXPECT_THAT([&] { Platform platform({folder.path}); }, ThrowsMessage<std::runtime_error>(HasSubstr(message)));
    }
}

// A player who made a folder where the settings file goes is told where it is and what is wrong with it.
TEST(Settings, AFolderInPlaceOfTheFileIsNamedWithWhereItIs) {
    platform::ScratchFolder folder;
    std::filesystem::create_directory(folder / "settings.json");
    const std::string named = (folder / "settings.json").string() + ": Is a directory";
    EXPECT_THAT([&] { Platform platform({folder.path}); }, ThrowsMessage<std::runtime_error>(HasSubstr(named)));
}

TEST(Publisher, TheDataFolderOverridesTheRemoteConfigurationFieldByField) {
    platform::ScratchFolder folder;
    // Each call replaces the override and builds a new Platform over the same built-in
    // configuration, so no result depends on the call before.
    const auto configWith = [&](const char* changes) {
        WriteFileAtomically(folder / "remote_config.json", changes);
        Platform platform({folder.path, R"({"game_settings": {"a": 1, "b": 2}})"});
        platform.publisher->Start("", false);
        return nlohmann::json::parse(platform.publisher->RemoteConfig())["game_settings"];
    };
    // Only b is overridden and a keeps its built-in 1. An override that cannot be parsed is
    // dropped whole, which leaves both built-in values.
    EXPECT_EQ(configWith(R"({"game_settings": {"b": 3}})"), R"({"a": 1, "b": 3})"_json);
    EXPECT_EQ(configWith("{broken"), R"({"a": 1, "b": 2})"_json);
}

TEST(AnalyticsFile, KeepsNothingWithoutConsentAndTheNewestLinesWithinItsCap) {
    platform::ScratchFolder folder;
    AnalyticsFile analytics(folder / "log", 1000);
    analytics.Record({"TrackScreen", {{"screen", "shop"}}});
    EXPECT_FALSE(std::filesystem::exists(folder / "log"));

    analytics.SetAllowed(true);
    // A line takes 55 to 57 bytes, so 200 of them come to about 11,000, far over the cap of 1000,
    // and older lines have to go. The line break in the value must stay escaped, or one record
    // would span two lines.
    for (int i = 0; i < 200; ++i) analytics.Record({"TrackEvent", {{"param1", i}, {"extra1", "two\nlines"}}});
    EXPECT_LE(std::filesystem::file_size(folder / "log"), 1000u);
    // file_size throws on a missing file, so this also requires that the older lines were moved to
    // log.1.
    EXPECT_LE(std::filesystem::file_size(folder / "log.1"), 1000u);
    EXPECT_THAT(*ReadFileIfPresent(folder / "log"),
                testing::EndsWith(R"({"call":"TrackEvent","param1":199,"extra1":"two\nlines"})"
                                  "\n"));
}

TEST(AnalyticsFile, KeepsEveryLineWholeWhenTheDiskFillsOrAnEarlierRunStoppedMidLine) {
    platform::ScratchFolder folder;
    const auto file = folder / "analytics.jsonl";
    AnalyticsFile analytics(file);
    analytics.SetAllowed(true);
    analytics.Record({"TrackScreen", {{"screen", "shop"}}});
    const std::string before = *ReadFileIfPresent(file);
    {
        // Room for 10 bytes of the next line: the write is cut short inside it, and Record has to
        // take those bytes away again.
        test::FullDisk full(before.size() + 10);
        analytics.Record({"TrackEvent", {{"name", "battle_win"}}});
    }
    EXPECT_EQ(*ReadFileIfPresent(file), before);

    // The temporary stream closes at the end of this statement, so the half line is on the file
    // before Record runs. Record must drop it, or the new line would be glued to it.
    std::ofstream(file, std::ios::app) << R"({"call":"TrackSoftIncome","am)";
    analytics.Record({"TrackEvent", {{"name", "battle_lose"}}});
    EXPECT_EQ(*ReadFileIfPresent(file), before + R"({"call":"TrackEvent","name":"battle_lose"})"
                                                 "\n");
}

// A player whose desktop names the data folder relatively, as a launcher or a hand-written profile may, finds the same
// progress whichever folder the game was started in, and nothing of the game lands in that folder.
TEST(DataFolder, IsTheSameWhereverTheGameIsStartedFrom) {
    // Copies the value, since a later setenv may invalidate what getenv returned, and keeps an
    // unset variable apart from an empty one.
    const auto read = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> before[] = {read("XDG_DATA_HOME"), read("HOME")};
    struct Case {
        const char* data;
        const char* home;
        const char* folder;  // empty when the game asks for one instead
    };
    const Case cases[] = {
        {"/srv/data", "/home/ada", "/srv/data/brackenfell"},
        {nullptr, "/home/ada", "/home/ada/.local/share/brackenfell"},
        {"", "/home/ada", "/home/ada/.local/share/brackenfell"},
        {"games/data", "/home/ada", "/home/ada/.local/share/brackenfell"},
        {"./data", "/home/ada", "/home/ada/.local/share/brackenfell"},
        {"games/data", "ada", ""},
        {nullptr, nullptr, ""},
    };
    const auto set = [](const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    };
    // The checks are EXPECT, not ASSERT: a failed case must not leave the test before the saved
    // variables are put back below.
    for (const Case& tried : cases) {
        set("XDG_DATA_HOME", tried.data);
        set("HOME", tried.home);
        const std::string named = fmt::format("XDG_DATA_HOME={} HOME={}", tried.data ? tried.data : "(unset)",
                                              tried.home ? tried.home : "(unset)");
        if (*tried.folder) {
            EXPECT_EQ(DefaultDataFolder(), std::filesystem::path(tried.folder)) << named;
        } else {
            EXPECT_THAT([] { DefaultDataFolder(); }, ThrowsMessage<std::runtime_error>(HasSubstr("--data"))) << named;
        }
    }
    set("XDG_DATA_HOME", before[0] ? before[0]->c_str() : nullptr);
    set("HOME", before[1] ? before[1]->c_str() : nullptr);
}

TEST(Device, OpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    Platform platform({.browser = [&](const std::string& url) { opened.push_back(url); }});
    // Only the https address may reach the callback, and unchanged: its $(b) is neither expanded
    // nor escaped.
    for (const char* url : {"", "--help", "file:///etc/passwd", "https://example.org/?a=$(b)"}) Device::OpenUrl(url);
    EXPECT_THAT(opened, testing::ElementsAre("https://example.org/?a=$(b)"));
}

TEST(Device, ReadsTheLanguageFromTheLocale) {
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"de_AT.UTF-8", SystemLanguage::German}, {"ko", SystemLanguage::Korean},
        {"kok_IN", SystemLanguage::Other},       {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Other},           {"C", SystemLanguage::Other}};
    for (const auto& [locale, language] : cases) {
        // LC_ALL outranks the other locale variables, so the machine's own settings do not matter.
        // kok_IN shows that the whole language code counts, not its first two letters.
        setenv("LC_ALL", locale, 1);
        EXPECT_EQ(Device::Language(), language) << locale;
    }
}

}  // namespace
}  // namespace bf::platform
