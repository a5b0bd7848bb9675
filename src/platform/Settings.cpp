/*
 * Turns a JSON settings file into a `Settings` object. `Load` looks up each key in one table and
 * stores its text through the member pointer found there, then checks the values that have rules
 * of their own. What it finds wrong is thrown as an error that starts with the file's path.
 */
#include "platform/Settings.h"

#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/Files.h"

namespace bf::platform {
namespace {

// A key that the file leaves out keeps the member's default; a key without a line here makes the
// load fail.
const std::map<std::string, std::string Settings::*> kEntries = {
    {"database_file", &Settings::databaseFile},
    {"server_url", &Settings::serverUrl},
    {"time_page", &Settings::timePage},
    {"ip_echo_page", &Settings::ipEchoPage},
    {"store_page", &Settings::storePage},
    {"support_page", &Settings::supportPage},
    {"privacy_page", &Settings::privacyPage},
    {"terms_page", &Settings::termsPage},
    {"terms_page_korean", &Settings::termsPageKorean},
    {"device_kind", &Settings::deviceKind},
    {"app_key", &Settings::appKey},
    {"app_secret", &Settings::appSecret},
    {"google_web_client_id", &Settings::googleWebClientId},
    {"google_provider_id", &Settings::googleProviderId},
    {"apple_provider_id", &Settings::appleProviderId},
    {"api_development_host", &Settings::apiDevelopmentHost},
    {"api_live_host", &Settings::apiLiveHost},
    {"api_game_key", &Settings::apiGameKey},
    {"certificate_file", &Settings::certificateFile},
};

}  // namespace

Settings Settings::Load(const std::filesystem::path& file) {
    Settings settings;
    const auto problem = [&](const std::string& what) {
        return std::runtime_error(fmt::format("{}: {}", file.string(), what));
    };
    std::optional<std::string> text;
    try {
        text = ReadFileIfPresent(file);
    } catch (const std::system_error& error) {
        throw problem(error.code().message());
    }
    // `asRead` stays unset here, so `Platform::PutBackBeside` writes no settings file where none
    // was read.
    if (!text) return settings;

    // With exceptions turned off, malformed text gives a discarded value, which the object check
    // below refuses too.
    const auto document = nlohmann::json::parse(*text, nullptr, false);
    if (!document.is_object()) throw problem("not a JSON object");
    for (const auto& [name, value] : document.items()) {
        const auto entry = kEntries.find(name);
        // Not in the table, so it must be caught before the check for unknown names.
        if (name == "database_url")
            throw problem("a game no longer reaches the database itself: name the game server as \"server_url\"");
        if (entry == kEntries.end()) throw problem(fmt::format("unknown setting \"{}\"", name));
        if (!value.is_string()) throw problem(fmt::format("\"{}\" must be a text", name));
        settings.*(entry->second) = value.get<std::string>();
    }
    // Joined to the data folder, an empty name would give the folder itself.
    if (settings.databaseFile.empty()) throw problem("\"database_file\" must name a file");
    // Any other address would be told, at each try, as a server that cannot be reached.
    const std::string& server = settings.serverUrl;
    if (!server.empty() && !server.starts_with("ws://") && !server.starts_with("wss://"))
        throw problem("\"server_url\" must be a ws:// or wss:// address");
    // Keeps the exact text, untouched by what the platform later fills into the members.
    settings.asRead = std::move(text);
    return settings;
}

}  // namespace bf::platform
