#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include "server/ServerSettings.h"

namespace bf::server {

class Hub;
class Turns;
class Pool;
class Requests;
class PageFiles;

/// What every connection of the process uses.
struct Shared {
    const ServerSettings& settings;
    Hub& hub;
    Turns& turns;
    Pool& pool;
    const Requests& requests;
    const PageFiles& page;
};

/// Serves one accepted connection, over TLS when `tls` is given, until it ends.
void StartSession(const Shared& shared, boost::asio::ip::tcp::socket socket, boost::asio::ssl::context* tls);

}  // namespace bf::server
