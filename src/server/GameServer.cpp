#include "server/GameServer.h"

#include <fmt/format.h>
#include <libpq-fe.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <set>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/database/PgConnection.h"
#include "server/Hub.h"
#include "server/PageFiles.h"
#include "server/Pool.h"
#include "server/Requests.h"
#include "server/Session.h"
#include "server/Turns.h"
#include "support/log/Log.h"

namespace bf::server {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

/// Requests of all connections that wait for a database connection.
constexpr size_t kMaxWaiting = 4096;
constexpr auto kAcceptBackOff = std::chrono::milliseconds(100);

/// Runs a step of the start, its failure told as what it was for and the system's reason, without the library's
/// source location.
template <class Step>
void Naming(const std::string& what, Step step) {
    try {
        step();
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error(fmt::format("{}: {}", what, error.code().message()));
    }
}

/// What a database that answers says of settings that no wait mends: the wrong password, a role or a database that
/// does not exist, a login that its rules refuse.
constexpr std::string_view kRefusals[] = {"password authentication failed", "does not exist",
                                          "no pg_hba.conf entry",           "no password supplied",
                                          "is not permitted to log in",     "permission denied for database"};

/// A first connection to the database before the server takes any game: with a wrong password, a database that does
/// not exist or an address that is none, it would listen and answer every game that it cannot be served. A database
/// that is down or hung may come back, as it does once it runs, so that is told and waited for: the server starts, its
/// connections made again at each request.
void CheckDatabase(const std::string& address) {
    // A hung database holds the start no longer than this, the least that the database's client takes.
    constexpr int kCheckSeconds = 2;
    char* malformed = nullptr;
    PQconninfoOption* options = PQconninfoParse(address.c_str(), &malformed);
    PQconninfoFree(options);
    if (malformed) {
        const std::string reason = platform::RedactPassword(malformed, address);
        PQfreemem(malformed);
        throw std::runtime_error(fmt::format("\"database_url\" is no database address: {}", reason));
    }
    try {
        platform::PgConnection connection(address, kCheckSeconds);
    } catch (const platform::PgError& error) {
        const std::string_view reason = error.what();
        if (std::ranges::any_of(
                kRefusals, [&](std::string_view refusal) { return reason.find(refusal) != std::string_view::npos; }))
            throw std::runtime_error(fmt::format("the database of \"database_url\" refuses it: {}", reason));
        log::Warn("the database of \"database_url\" cannot be reached, and the games are told so until it can: {}",
                  reason);
    }
}

/// Ends the connections whose devices' secrets have ended, of the players that a notice names, or of every player as
/// the feed begins, since the notices of the while before went unheard: the database says which devices hold their
/// secrets no longer. Where it cannot say, a notice's players have all their connections ended, as any may be one of
/// those; at the feed's beginning, as of a database of an older set-up, none is, and each is left to its next request,
/// which the database refuses.
void EndGoneDevices(Hub& hub, platform::PgConnection& feed, const std::set<std::string>* players) {
    const std::vector<Hub::Device> signedIn = hub.SignedIn(players);
    if (signedIn.empty()) return;
    nlohmann::json devices = nlohmann::json::array();
    for (const auto& [user, secret] : signedIn) devices.push_back({user, secret});
    std::vector<Hub::Device> ended;
    try {
        for (const auto& row : feed.Run("SELECT api.ended_devices($1::jsonb)", {devices.dump()}))
            if (const size_t place = row.at(0) ? std::stoul(*row.at(0)) : signedIn.size(); place < signedIn.size())
                ended.push_back(signedIn[place]);
    } catch (const platform::PgError& failure) {
        if (failure.lost) throw;
        log::Warn("looking for the devices whose secrets have ended: {}", failure.what());
        if (players) ended = signedIn;
    }
    hub.EndSignedIn(ended);
}

}  // namespace

struct GameServer::Parts {
    explicit Parts(ServerSettings given)
        : settings(std::move(given)),
          hub(settings.limits, page.Files()),
          turns(settings.limits.turnsPerAddress),
          requests(settings.limits),
          pool(settings.databaseUrl, settings.databaseConnections, kMaxWaiting, requests, settings.savesPerCommit,
               settings.limits.databaseConnectionsPerClient),
          acceptor(context),
          notices(
              settings.databaseUrl,
              // The connections of the devices that ended are closed before any change after their end is told.
              [this](const std::vector<std::string>& paths, platform::PgConnection& feed) {
                  if (const auto players = Hub::DevicesEndedOf(paths); !players.empty())
                      EndGoneDevices(hub, feed, &players);
                  hub.Broadcast(paths);
              },
              [this](platform::PgConnection& feed) { EndGoneDevices(hub, feed, nullptr); }) {
        if (!settings.certificateFile.empty()) {
            tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
            tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                             asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                             asio::ssl::context::no_tlsv1_1);
            Naming("\"certificate_file\" " + settings.certificateFile,
                   [&] { tls->use_certificate_chain_file(settings.certificateFile); });
            Naming("\"key_file\" " + settings.keyFile,
                   [&] { tls->use_private_key_file(settings.keyFile, asio::ssl::context::pem); });
        }
        boost::system::error_code unparsed;
        const asio::ip::address address = asio::ip::make_address(settings.listen, unparsed);
        if (unparsed) throw std::runtime_error(fmt::format("\"listen\" is not an IP address: \"{}\"", settings.listen));
        const tcp::endpoint endpoint(address, static_cast<uint16_t>(settings.port));
        Naming(fmt::format("cannot listen on {}:{}", settings.listen, settings.port), [&] {
            acceptor.open(endpoint.protocol());
            acceptor.set_option(asio::socket_base::reuse_address(true));
            acceptor.bind(endpoint);
            acceptor.listen(asio::socket_base::max_listen_connections);
        });
        Accept();
    }

    /// Out of descriptors, or any other fault of accepting, the listener waits a moment rather than trying again at
    /// once for as long as the fault lasts, and says so once.
    void Accept() {
        acceptor.async_accept(asio::make_strand(context), [this](boost::system::error_code error, tcp::socket socket) {
            if (error == asio::error::operation_aborted) return;
            if (!error) {
                starved = false;
                // An answer goes out whole at once, never held back for the acknowledgement of the one before.
                boost::system::error_code unset;
                socket.set_option(tcp::no_delay(true), unset);
                StartSession({settings, hub, turns, pool, requests, page}, std::move(socket), tls.get());
                return Accept();
            }
            if (!std::exchange(starved, true))
                log::Warn("accepting a connection: {}; trying again every {} ms", error.message(),
                          kAcceptBackOff.count());
            backOff.expires_after(kAcceptBackOff);
            backOff.async_wait([this](boost::system::error_code error) {
                if (!error) Accept();
            });
        });
    }

    // In the order they may be taken apart: the pool's last answers still reach the context's connections.
    const ServerSettings settings;
    const PageFiles page{settings.pageFolder};
    Hub hub;
    Turns turns;
    const Requests requests;
    asio::io_context context;
    std::unique_ptr<asio::ssl::context> tls;
    Pool pool;
    tcp::acceptor acceptor;
    asio::steady_timer backOff{context};
    bool starved = false;
    Notices notices;
};

GameServer::GameServer(ServerSettings settings) {
    CheckDatabase(settings.databaseUrl);
    parts = std::make_unique<Parts>(std::move(settings));
}

GameServer::~GameServer() = default;

int GameServer::Port() const { return parts->acceptor.local_endpoint().port(); }

void GameServer::Run() {
    std::vector<std::thread> others;
    for (int index = 1; index < parts->settings.threads; ++index) others.emplace_back([this] { parts->context.run(); });
    parts->context.run();
    for (std::thread& thread : others) thread.join();
}

void GameServer::Stop() {
    asio::post(parts->context, [this] {
        parts->acceptor.close();
        parts->context.stop();
    });
}

}  // namespace bf::server
