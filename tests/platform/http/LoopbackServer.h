#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bf::test {

/// A real web server on 127.0.0.1 that gives every request the reply last set.
class LoopbackServer {
public:
    /// Given a file, it speaks HTTPS and writes its self-signed certificate there.
    explicit LoopbackServer(const std::filesystem::path& certificateFile = {});
    ~LoopbackServer();

    /// "127.0.0.1:port".
    std::string Host() const;
    std::string Url() const;

    /// `headers` are whole lines, each ending in "\r\n".
    void Reply(int status, const std::string& body, const std::string& headers = "");
    /// Takes requests and never answers.
    void Hang();
    /// The requests so far, as they were sent.
    std::vector<std::string> Requests() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace bf::test
