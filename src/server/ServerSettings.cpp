/*
 * Reads the server's JSON settings file into a `ServerSettings`, refusing the whole file at the
 * first thing wrong with it. `Load` gets the document from `Parse`, checks that it holds known
 * names alone, then lets the `Take` helpers overwrite the defaults of a fresh `ServerSettings` one
 * field at a time. Rules that join or test finished values, such as the certificate and its key,
 * come last, since they need the fields filled. Nothing is returned half read: a failure leaves as
 * a `std::runtime_error` whose text starts with the file's path.
 */
#include "server/ServerSettings.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace bf::server {
namespace {

using nlohmann::json;

/// Of the threads that carry connections, and of the pool's database connections, each a thread of its own: far
/// beyond what serves (six threads carried the most saves), and below where starting them fails.
constexpr long long kMostThreads = 1024;

// `Parse` ends its catch block with this call and no return, which is sound only because this
// never comes back.
[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error(fmt::format("{}: {}", file.string(), what));
}

template <class T>
void Take(const json& object, const char* name, T& into, const std::filesystem::path& file) {
    // A name the file leaves out keeps the value that `into` came with, so defaults survive. A
    // null counts as given and goes on to the conversion.
    if (!object.contains(name)) return;
    try {
        into = object.at(name).get<T>();
    } catch (const json::exception&) {
        Fail(file, fmt::format("\"{}\" has the wrong type", name));
    }
}

/// A whole number within its bounds: the JSON library would cast a fraction, a negative count or a port past 65535
/// into some other value that the server then ran with.
template <class T>
void TakeWhole(const json& object, const char* name, T& into, long long least, long long most,
               const std::filesystem::path& file) {
    // The bounds are not applied to a default: they hold for a value from the file only.
    if (!object.contains(name)) return;
    const json& given = object.at(name);
    if (!given.is_number()) Fail(file, fmt::format("\"{}\" has the wrong type", name));
    // Compared as a double, a count too large for `long long` is still seen as too large:
    // 18446744073709551615 becomes about 1.8e19 and fails a `most` of 1024, where casting it first
    // would have made it -1.
    const double value = given.get<double>();
    // The test is of how the number is written as well as its size: 8 passes for "threads", while
    // 8.0 and 1e1 are parsed as floating point and refused, though whole.
    if (!given.is_number_integer() || value < static_cast<double>(least) || value > static_cast<double>(most))
        Fail(file, fmt::format("\"{}\" is {}, where it must be a whole number from {} to {}", name, given.dump(), least,
                               most));
    // The bounds that a caller passes must fit `T`, as this cast does not check again.
    into = static_cast<T>(given.get<long long>());
}

/// A rate above 0.
void TakeRate(const json& object, const char* name, double& into, const std::filesystem::path& file) {
    // A whole number such as 5 converts too. The check below also runs when the name is absent, so
    // the default itself must be above 0.
    Take(object, name, into, file);
    if (!(into > 0)) Fail(file, fmt::format("\"{}\" must be above 0", name));
}

/// The file's text as one JSON value, or an error that says where it fails.
json Parse(const std::filesystem::path& file) {
    std::error_code status;
    // A folder may open as a stream on Linux and then yield no text, which would be reported as an
    // empty file. With `status` passed, a failed lookup does not throw but falls through to the
    // open below, which gives the reason.
    if (std::filesystem::is_directory(file, status)) Fail(file, "is a folder, not a settings file");
    std::ifstream in(file);
    if (!in) Fail(file, fmt::format("cannot be read: {}", std::strerror(errno)));
    std::stringstream text;
    text << in.rdbuf();
    // These four are the blanks that JSON allows between values, so a file of nothing else is
    // called empty rather than a syntax error.
    if (text.str().find_first_not_of(" \t\r\n") == std::string::npos) Fail(file, "is empty");
    try {
        return json::parse(text.str());
    } catch (const json::parse_error& error) {
        // The library's own prefix, "[json.exception.parse_error.101] ", tells the operator nothing; what it last
        // read may be the database's password, which the log must never hold: the line and column say where.
        std::string message = error.what();
        const size_t start = message.find("] ");
        if (start != std::string::npos) message.erase(0, start + 2);
        Fail(file, "is not JSON: " + message.substr(0, message.find("; last read: ")));
    }
}

}  // namespace

ServerSettings ServerSettings::Load(const std::filesystem::path& file) {
    const json document = Parse(file);
    if (!document.is_object()) Fail(file, "not a JSON object");
    // A new setting needs its name here and a `Take` call below: with the call alone the file is
    // refused, and with the name alone the value is accepted and ignored.
    static const std::vector<std::string> kKnown = {
        "listen",          "port",   "database_url", "database_connections",     "certificate_file", "key_file",
        "trusted_proxies", "limits", "page_folder",  "allow_plain_from_network", "saves_per_commit", "threads"};
    // Runs before any value is read, so a misspelt name stops the load instead of leaving its
    // default quietly in force.
    for (const auto& [name, value] : document.items())
        if (std::ranges::find(kKnown, name) == kKnown.end())
            throw std::runtime_error(fmt::format("{}: unknown setting \"{}\"", file.string(), name));

    ServerSettings settings;
    Take(document, "listen", settings.listen, file);
    TakeWhole(document, "port", settings.port, 0, 65535, file);
    Take(document, "database_url", settings.databaseUrl, file);
    TakeWhole(document, "database_connections", settings.databaseConnections, 1, kMostThreads, file);
    TakeWhole(document, "saves_per_commit", settings.savesPerCommit, 1, std::numeric_limits<int>::max(), file);
    TakeWhole(document, "threads", settings.threads, 1, kMostThreads, file);
    Take(document, "certificate_file", settings.certificateFile, file);
    Take(document, "key_file", settings.keyFile, file);
    Take(document, "trusted_proxies", settings.trustedProxies, file);
    Take(document, "page_folder", settings.pageFolder, file);
    Take(document, "allow_plain_from_network", settings.allowPlainFromNetwork, file);
    if (document.contains("limits")) {
        // `operator[]` on a const document requires the key to exist, which the `contains` above
        // ensures.
        const json& given = document["limits"];
        if (!given.is_object())
            throw std::runtime_error(fmt::format("{}: \"limits\" must be an object", file.string()));
        // A reference, so that the pointers in the tables below write straight into `settings`.
        Limits& limits = settings.limits;
        const std::pair<const char*, double*> rates[] = {{"requests_per_second", &limits.requestsPerSecond},
                                                         {"request_burst", &limits.requestBurst},
                                                         {"sign_ins_per_minute", &limits.signInsPerMinute}};
        // A count of 0 would refuse every game what it counts, but for new players, which a closed group may want.
        const std::tuple<const char*, int*, int> counts[] = {
            {"connections_per_address", &limits.connectionsPerAddress, 1},
            {"connections_per_device", &limits.connectionsPerDevice, 1},
            {"accounts_per_address_per_hour", &limits.accountsPerAddressPerHour, 0},
            {"subscriptions_per_connection", &limits.subscriptionsPerConnection, 1},
            {"turns_per_address", &limits.turnsPerAddress, 1},
            {"database_connections_per_client", &limits.databaseConnectionsPerClient, 1},
            {"depth", &limits.depth, 1},
            {"idle_seconds", &limits.idleSeconds, 1},
            {"handshake_seconds", &limits.handshakeSeconds, 1}};
        // These share a least of 1 and are capped at the largest `long long`, the type in which
        // `TakeWhole` carries its bounds.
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
            {"outbox_bytes", &limits.outboxBytes},
            {"request_memory_bytes", &limits.requestMemoryBytes}};
        std::vector<std::string> known;
        // Each loop records a name whether or not the file gives it, so a new row in a table is
        // enough for a limit to be both read and known.
        for (const auto& [name, into] : rates) TakeRate(given, name, *into, file), known.emplace_back(name);
        for (const auto& [name, into, least] : counts)
            TakeWhole(given, name, *into, least, std::numeric_limits<int>::max(), file), known.emplace_back(name);
        for (const auto& [name, into] : sizes)
            TakeWhole(given, name, *into, 1, std::numeric_limits<long long>::max(), file), known.emplace_back(name);
        // Comes after the values, as `known` is complete only then; a bad value is thus reported
        // before a misspelt name.
        for (const auto& [name, value] : given.items())
            if (std::ranges::find(known, name) == known.end()) Fail(file, fmt::format("unknown limit \"{}\"", name));
    }
    // Refuses a "database_url" given as an empty text as well.
    if (settings.databaseUrl.empty())
        throw std::runtime_error(fmt::format("{}: \"database_url\" is missing", file.string()));
    // Both empty or both set passes; one alone does not. The files themselves are not opened here.
    if (settings.certificateFile.empty() != settings.keyFile.empty())
        throw std::runtime_error(fmt::format("{}: \"certificate_file\" and \"key_file\" go together", file.string()));
    // An empty "page_folder" skips the check. A relative one is resolved against the process's
    // working directory, not the settings file's folder.
    if (!settings.pageFolder.empty() && !std::filesystem::is_directory(settings.pageFolder))
        throw std::runtime_error(fmt::format("{}: \"page_folder\" is not a folder", file.string()));
    return settings;
}

}  // namespace bf::server
