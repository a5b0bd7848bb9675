#include "server/ServerSettings.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace bf::server {
namespace {

using nlohmann::json;

template <class T>
void Take(const json& object, const char* name, T& into, const std::filesystem::path& file) {
    if (!object.contains(name)) return;
    try {
        into = object.at(name).get<T>();
    } catch (const json::exception&) {
        throw std::runtime_error(fmt::format("{}: \"{}\" has the wrong type", file.string(), name));
    }
}

}  // namespace

ServerSettings ServerSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(fmt::format("{}: cannot be read", file.string()));
    std::stringstream text;
    text << in.rdbuf();
    const json document = json::parse(text.str(), nullptr, false);
    if (!document.is_object()) throw std::runtime_error(fmt::format("{}: not a JSON object", file.string()));
    static const std::vector<std::string> kKnown = {
        "listen",          "port",   "database_url", "database_connections",     "certificate_file", "key_file",
        "trusted_proxies", "limits", "page_folder",  "allow_plain_from_network", "saves_per_commit", "threads"};
    for (const auto& [name, value] : document.items())
        if (std::ranges::find(kKnown, name) == kKnown.end())
            throw std::runtime_error(fmt::format("{}: unknown setting \"{}\"", file.string(), name));

    ServerSettings settings;
    Take(document, "listen", settings.listen, file);
    Take(document, "port", settings.port, file);
    Take(document, "database_url", settings.databaseUrl, file);
    Take(document, "database_connections", settings.databaseConnections, file);
    Take(document, "saves_per_commit", settings.savesPerCommit, file);
    Take(document, "threads", settings.threads, file);
    Take(document, "certificate_file", settings.certificateFile, file);
    Take(document, "key_file", settings.keyFile, file);
    Take(document, "trusted_proxies", settings.trustedProxies, file);
    Take(document, "page_folder", settings.pageFolder, file);
    Take(document, "allow_plain_from_network", settings.allowPlainFromNetwork, file);
    if (document.contains("limits")) {
        const json& given = document["limits"];
        if (!given.is_object())
            throw std::runtime_error(fmt::format("{}: \"limits\" must be an object", file.string()));
        Limits& limits = settings.limits;
        const std::pair<const char*, double*> rates[] = {{"requests_per_second", &limits.requestsPerSecond},
                                                         {"request_burst", &limits.requestBurst},
                                                         {"sign_ins_per_minute", &limits.signInsPerMinute}};
        const std::pair<const char*, int*> counts[] = {
            {"connections_per_address", &limits.connectionsPerAddress},
            {"connections_per_device", &limits.connectionsPerDevice},
            {"accounts_per_address_per_hour", &limits.accountsPerAddressPerHour},
            {"subscriptions_per_connection", &limits.subscriptionsPerConnection},
            {"turns_per_address", &limits.turnsPerAddress},
            {"database_connections_per_client", &limits.databaseConnectionsPerClient},
            {"depth", &limits.depth},
            {"idle_seconds", &limits.idleSeconds},
            {"handshake_seconds", &limits.handshakeSeconds}};
        const std::pair<const char*, size_t*> sizes[] = {
            {"change_bytes", &limits.changeBytes},
            {"board_entry_bytes", &limits.boardEntryBytes},
            {"mail_bytes", &limits.mailBytes},
            {"channel_state_bytes", &limits.channelStateBytes},
            {"name_bytes", &limits.nameBytes},
            {"bytes_before_sign_in", &limits.bytesBeforeSignIn},
            {"bytes_per_second", &limits.bytesPerSecond},
            {"address_bytes_per_second", &limits.addressBytesPerSecond},
            {"answer_bytes_per_second", &limits.answerBytesPerSecond},
            {"address_answer_bytes_per_second", &limits.addressAnswerBytesPerSecond},
            {"outbox_bytes", &limits.outboxBytes}};
        size_t known = 0;
        for (const auto& [name, into] : rates) known += given.contains(name), Take(given, name, *into, file);
        for (const auto& [name, into] : counts) known += given.contains(name), Take(given, name, *into, file);
        for (const auto& [name, into] : sizes) known += given.contains(name), Take(given, name, *into, file);
        if (known != given.size()) throw std::runtime_error(fmt::format("{}: an unknown limit", file.string()));
    }
    if (settings.databaseUrl.empty())
        throw std::runtime_error(fmt::format("{}: \"database_url\" is missing", file.string()));
    if (settings.certificateFile.empty() != settings.keyFile.empty())
        throw std::runtime_error(fmt::format("{}: \"certificate_file\" and \"key_file\" go together", file.string()));
    if (!settings.pageFolder.empty() && !std::filesystem::is_directory(settings.pageFolder))
        throw std::runtime_error(fmt::format("{}: \"page_folder\" is not a folder", file.string()));
    if (settings.limits.bytesPerSecond == 0 || settings.limits.addressBytesPerSecond == 0 ||
        settings.limits.answerBytesPerSecond == 0 || settings.limits.addressAnswerBytesPerSecond == 0)
        throw std::runtime_error(fmt::format("{}: a limit of bytes a second must be above 0", file.string()));
    if (settings.databaseConnections < 1)
        throw std::runtime_error(fmt::format("{}: \"database_connections\" must be at least 1", file.string()));
    if (settings.limits.databaseConnectionsPerClient < 1)
        throw std::runtime_error(
            fmt::format("{}: \"database_connections_per_client\" must be at least 1", file.string()));
    if (settings.savesPerCommit < 1)
        throw std::runtime_error(fmt::format("{}: \"saves_per_commit\" must be at least 1", file.string()));
    if (settings.threads < 1)
        throw std::runtime_error(fmt::format("{}: \"threads\" must be at least 1", file.string()));
    return settings;
}

}  // namespace bf::server
