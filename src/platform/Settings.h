#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace bf::platform {

/// The addresses and keys of the outside services, read from `settings.json` in the data folder.
/// The defaults need no network; docs/settings.md describes each entry.
struct Settings {
    std::string databaseFile = "database.sqlite";
    /// The game server's WebSocket address; when set, the shared world it serves keeps everything instead of the file.
    std::string serverUrl;
    std::string timePage;
    std::string ipEchoPage;
    std::string storePage;
    std::string supportPage;
    std::string privacyPage;
    std::string termsPage;
    std::string termsPageKorean;
    std::string deviceKind = "desktop";
    std::string appKey = "bracken";
    std::string appSecret;
    std::string googleWebClientId;
    std::string googleProviderId = "google.com";
    std::string appleProviderId = "apple.com";
    std::string apiDevelopmentHost = "localhost";
    std::string apiLiveHost = "localhost";
    std::string apiGameKey;
    std::string certificateFile;
    /// The file as it was read, when there was one: a data folder made again while the game runs gets it back.
    std::optional<std::string> asRead;

    /// The defaults when the file is missing. Throws, naming the entry, when it is malformed:
    /// running on defaults instead could open another database and look like lost progress.
    static Settings Load(const std::filesystem::path& file);
};

}  // namespace bf::platform
