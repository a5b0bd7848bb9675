/*
 * Serves HTTP, or HTTPS when given a certificate path, on a thread that the constructor starts
 * once the socket is bound and listening. That thread takes one connection at a time and collects
 * its bytes until a request is whole, then records it and writes the current reply. The test's
 * thread changes the reply and copies the records under the same mutex that the serving thread
 * holds while it answers.
 */
#include "platform/http/LoopbackServer.h"

#include <arpa/inet.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <unistd.h>

#include <csignal>
#include <mutex>
#include <thread>

namespace bf::test {
namespace {

// The certificate is valid from an hour before now to an hour after. Its issuer is its own subject
// and its own key signs it, so a client can use the written file as its root. The context takes
// its own references, which is why key and certificate are freed here.
SSL_CTX* SelfSignedContext(const std::filesystem::path& certificateFile) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(certificate, name);
    X509_set_pubkey(certificate, key);
    X509_sign(certificate, key, EVP_sha256());

    BIO* file = BIO_new_file(certificateFile.c_str(), "w");
    PEM_write_bio_X509(file, certificate);
    BIO_free(file);

    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(context, certificate);
    SSL_CTX_use_PrivateKey(context, key);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return context;
}

// A request without the length header is whole at the blank line. Otherwise the bytes after the
// blank line, which is itself 4 bytes long, must reach the stated length.
bool IsWhole(const std::string& request) {
    const std::string lengthHeader = "Content-Length: ";
    const size_t headEnd = request.find("\r\n\r\n");
    if (headEnd == request.npos) return false;
    const size_t length = request.find(lengthHeader);
    return length == request.npos ||
           request.size() - headEnd - 4 >= std::stoul(request.substr(length + lengthHeader.size()));
}

}  // namespace

struct LoopbackServer::State {
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    SSL_CTX* tls = nullptr;
    std::thread thread;
    std::mutex mutex;
    std::string reply;
    std::vector<std::string> requests;

    void Serve(int connection) {
        BIO* stream = BIO_new_socket(connection, BIO_CLOSE);
        // The TLS layer goes on top of the socket, so the reads and writes below are the same for
        // both protocols.
        if (tls) stream = BIO_push(BIO_new_ssl(tls, 0), stream);
        std::string request;
        char buffer[4096];
        for (int count; (count = BIO_read(stream, buffer, sizeof buffer)) > 0;) {
            if (!IsWhole(request.append(buffer, count))) continue;
            std::lock_guard lock(mutex);
            requests.push_back(request);
            BIO_write(stream, reply.data(), static_cast<int>(reply.size()));
        }
        BIO_free_all(stream);
    }
};

LoopbackServer::LoopbackServer(const std::filesystem::path& certificateFile) : state(std::make_unique<State>()) {
    // A client that gives up early closes its end, and writing to it would otherwise end the whole
    // test process with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    if (!certificateFile.empty()) state->tls = SelfSignedContext(certificateFile);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // The port is left at 0, so the system picks a free one, and getsockname then writes it into
    // address.
    if (bind(state->listener, generic, size) || listen(state->listener, 8) ||
        getsockname(state->listener, generic, &size)) {
        throw std::runtime_error("cannot listen on loopback");
    }
    state->port = ntohs(address.sin_port);
    // Set before the thread starts, so that the first connection already finds a reply.
    Reply(200, "");
    state->thread = std::thread([this] {
        for (int connection; (connection = accept(state->listener, nullptr, nullptr)) >= 0;) state->Serve(connection);
    });
}

LoopbackServer::~LoopbackServer() {
    // Shutting the socket down makes the waiting accept fail, which ends the thread's loop.
    // Closing comes after the join, so the thread does not use a closed descriptor.
    shutdown(state->listener, SHUT_RDWR);
    state->thread.join();
    close(state->listener);
    SSL_CTX_free(state->tls);
}

std::string LoopbackServer::Host() const { return fmt::format("127.0.0.1:{}", state->port); }

std::string LoopbackServer::Url() const { return (state->tls ? "https://" : "http://") + Host(); }

void LoopbackServer::Reply(int status, const std::string& body, const std::string& headers) {
    std::lock_guard lock(state->mutex);
    // Reply(200, "hello", "X-Answer: 42\r\n") gives Content-Length: 5, then the X-Answer line, a
    // blank line and the body.
    state->reply = fmt::format("HTTP/1.1 {} X\r\nContent-Length: {}\r\n{}\r\n{}", status, body.size(), headers, body);
}

void LoopbackServer::Hang() {
    std::lock_guard lock(state->mutex);
    // With an empty reply Serve writes zero bytes and goes back to reading, so the client is left
    // waiting on an open connection.
    state->reply.clear();
}

std::vector<std::string> LoopbackServer::Requests() const {
    std::lock_guard lock(state->mutex);
    return state->requests;
}

}  // namespace bf::test
