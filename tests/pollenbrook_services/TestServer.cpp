/*
 * Runs an HTTPS and WebSocket server on a free loopback port, under a self-signed certificate it
 * writes to a file for clients to trust. A listener thread accepts connections and gives each a
 * thread of its own, which records every request and then sends the next reply or hands the
 * connection to the socket script. Replies, pause, script and recorded requests share one mutex,
 * so tests may change them while the server runs, with effect on requests that arrive later.
 * Destruction wakes the blocked threads by shutting their connections down, and joins them before
 * any descriptor is closed.
 */
#include "TestServer.h"

#include <openssl/x509v3.h>
#include <zlib.h>

#include <boost/asio/ssl.hpp>
#include <boost/beast.hpp>
#include <boost/beast/ssl.hpp>
#include <thread>

// An exception handed between threads is kept alive by a count inside the C++ runtime, where the thread sanitizer
// cannot see it, so that its last release would look like a race with an earlier read.
extern "C" const char* __tsan_default_suppressions() { return "race:exception_ptr::_M_release\n"; }

namespace pollenbrook {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Tcp = asio::ip::tcp;
using TlsStream = beast::ssl_stream<Tcp::socket&>;

// Makes a key and a certificate signed with it, gives both to the TLS context and writes just the
// certificate to the file. The file is complete on return, because freeing the BIO closes it.
void IssueCertificate(asio::ssl::context& tls, const std::string& file) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"),
                                                            EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509* x = certificate.get();
    X509_set_version(x, X509_VERSION_3);
    // Valid from an hour ago until an hour from now, so a clock that is slightly behind does not
    // refuse it.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, key.get());
    X509_NAME_add_entry_by_txt(X509_get_subject_name(x), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("test"), -1, -1, 0);
    X509_set_issuer_name(x, X509_get_subject_name(x));
    // The one name a client may connect to. A test that uses "localhost" counts on its absence.
    X509_EXTENSION* names = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(x, names, -1);
    // X509_add_ext stores a copy, so this one remains ours to free.
    X509_EXTENSION_free(names);
    // Has to follow every change to the certificate, as the signature covers all the fields set
    // above.
    X509_sign(x, key.get(), EVP_sha256());
    SSL_CTX_use_certificate(tls.native_handle(), x);
    SSL_CTX_use_PrivateKey(tls.native_handle(), key.get());
    std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new_file(file.c_str(), "w"), BIO_free);
    PEM_write_bio_X509(out.get(), x);
}

// Unpacks a request body in one call. An empty body gives an empty text; one that is not gzip, is
// cut short or unpacks to more than 65,536 bytes gives "(not gzip)", which a test then sees as the
// content.
std::string Gunzip(std::string packed) {
    std::string plain(1 << 16, '\0');
    z_stream stream{};
    // Adding 16 to the window bits makes zlib accept the gzip format and no other.
    inflateInit2(&stream, MAX_WBITS + 16);
    stream.next_in = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(plain.data());
    stream.avail_out = static_cast<uInt>(plain.size());
    const bool whole = inflate(&stream, Z_FINISH) == Z_STREAM_END;
    plain.resize(stream.total_out);
    inflateEnd(&stream);
    return whole || packed.empty() ? plain : "(not gzip)";
}

// Wraps the TLS stream by reference, so it must not outlive the Serve call that owns the stream.
struct SocketPeer : Peer {
    explicit SocketPeer(TlsStream& tls) : stream(tls) {}

    std::string Receive() override {
        beast::flat_buffer message;
        // Joins the fragments of one message. Pings and the client's close are answered from
        // within this read too, so a script that does not read leaves them unanswered.
        stream.read(message);
        return beast::buffers_to_string(message.data());
    }
    void Send(const Strings& fragments) override {
        // All the fragments form one message, and the last carries the final flag. It is found by
        // address, since fragments may have equal texts.
        for (const auto& fragment : fragments)
            stream.write_some(&fragment == &fragments.back(), asio::buffer(fragment));
    }
    std::string Close(const std::string& reason, int code) override {
        // Sends the close frame and waits for the client's, dropping messages that come in
        // between. Afterwards reason() holds what the client answered.
        stream.close({static_cast<beast::websocket::close_code>(code), reason});
        const auto& answer = stream.reason();
        return std::to_string(answer.code) + std::string(answer.reason.data(), answer.reason.size());
    }

    beast::websocket::stream<TlsStream&> stream;
};

}  // namespace

struct TestServer::Machinery {
    void Accept() {
        beast::error_code error;
        while (true) {
            auto socket = std::make_shared<Tcp::socket>(context);
            // Fails once the destructor has shut the acceptor down, which is how the listener
            // thread ends.
            if (acceptor.accept(*socket, error); error) return;
            socket->set_option(Tcp::no_delay(true));
            // A descriptor of our own, since a WebSocket closes the socket's when it ends.
            const int connection = connections.emplace_back(dup(socket->native_handle()));
            servers.emplace_back([this, socket, connection] {
                try {
                    Serve(*socket);
                } catch (const std::exception&) {
                    // The client has gone, which many tests intend.
                }
                // Needed although the socket is about to go: the duplicate descriptor stays open
                // until the server is destroyed, and without this the client would not notice the
                // end.
                shutdown(connection, SHUT_RDWR);
            });
        }
    }

    void Serve(Tcp::socket& socket) {
        TlsStream stream(socket, tls);
        // Throws when the client refuses the certificate, so such a connection leaves no recorded
        // request.
        stream.handshake(asio::ssl::stream_base::server);
        // The buffer lives as long as the connection, because a read may already take in the start
        // of the next request.
        for (beast::flat_buffer buffer;;) {
            http::request<http::string_body> request;
            http::read(stream, buffer, request);
            const auto [reply, script, pause] = Note(request);
            // Without a script an upgrade gets an ordinary reply. Even with one it has used up its
            // turn in the list of replies.
            if (beast::websocket::is_upgrade(request) && script) {
                SocketPeer peer(stream);
                peer.stream.accept(request);
                return script(peer);
            }
            // Goes back to reading, which keeps the connection open and the client waiting until
            // either side ends it.
            if (reply.StatusCode == 0) continue;
            std::this_thread::sleep_for(pause);
            http::response<http::string_body> response(http::int_to_status(reply.StatusCode), 11, reply.Content);
            for (const auto& [name, value] : reply.Headers) response.set(name, value);
            // Interim replies below 200 have no body and must not state a length.
            if (reply.StatusCode >= 200) response.prepare_payload();
            http::write(stream, response);
        }
    }

    // Records the request and takes reply, script and pause under one lock, as copies, so that
    // sleeping and writing happen without it.
    std::tuple<HttpReply, std::function<void(Peer&)>, std::chrono::milliseconds> Note(
        const http::request<http::string_body>& request) {
        std::lock_guard lock(mutex);
        Request& seen = requests.emplace_back(
            Request{{.Content = Gunzip(request.body())}, request.method_string(), request.target()});
        for (const auto& field : request) seen.Headers.emplace_back(field.name_string(), field.value());
        // Copied before the erase, which would leave a reference dangling. With replies 200 and
        // 404, the first request gets 200 and all later ones 404. The list must hold at least one
        // reply.
        const HttpReply reply = replies.front();
        if (replies.size() > 1) replies.erase(replies.begin());
        return {reply, socketScript, pause};
    }

    asio::io_context context;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    Tcp::acceptor acceptor{context, {asio::ip::address_v4::loopback(), 0}};
    std::string certificate;

    std::mutex mutex;
    std::vector<HttpReply> replies{{200}};
    std::function<void(Peer&)> socketScript;
    std::chrono::milliseconds pause{};
    std::vector<Request> requests;

    // Filled by the listener thread alone and read by the destructor after joining it, so it needs
    // no lock.
    std::vector<int> connections;
    std::vector<std::jthread> servers;
    std::jthread listener;
};

TestServer::TestServer(const std::filesystem::path& folder) : machinery(std::make_shared<Machinery>()) {
    // The acceptor is bound by now, so the port is known; having it in the name keeps servers that
    // share a folder from overwriting each other's file.
    machinery->certificate = folder / ("server" + std::to_string(Port()) + ".pem");
    IssueCertificate(machinery->tls, machinery->certificate);
    // Started last, when the context has its certificate. Clients that connect earlier wait in the
    // acceptor's queue.
    machinery->listener = std::jthread([this] { machinery->Accept(); });
}

// The order matters. Joining the listener first means no connection can be added any more; the
// shutdowns then break off blocked reads, and clear() joins the threads. Closing comes last
// because those threads still use the descriptors. A script blocked on anything but its peer would
// hold this up.
TestServer::~TestServer() {
    shutdown(machinery->acceptor.native_handle(), SHUT_RDWR);
    machinery->listener.join();
    for (int connection : machinery->connections) shutdown(connection, SHUT_RDWR);
    machinery->servers.clear();
    for (int connection : machinery->connections) close(connection);
}

int TestServer::Port() const { return machinery->acceptor.local_endpoint().port(); }
std::string TestServer::Certificate() const { return machinery->certificate; }

void TestServer::Answer(std::vector<HttpReply> replies) {
    std::lock_guard lock(machinery->mutex);
    machinery->replies = std::move(replies);
}

void TestServer::AnswerAfter(std::chrono::milliseconds pause) {
    std::lock_guard lock(machinery->mutex);
    machinery->pause = pause;
}

void TestServer::OnSocket(std::function<void(Peer&)> script) {
    std::lock_guard lock(machinery->mutex);
    machinery->socketScript = std::move(script);
}

std::vector<TestServer::Request> TestServer::TakeRequests() {
    std::lock_guard lock(machinery->mutex);
    return std::exchange(machinery->requests, {});
}

}  // namespace pollenbrook
