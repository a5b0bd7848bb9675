#pragma once

#include <gmock/gmock.h>

#include "TestServer.h"
#include "pollenbrook_services/gameserver/Extensions.h"

namespace pollenbrook {

using namespace gameserver;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Throws;
using testing::ThrowsMessage;

inline HttpReply Ok(std::string content, HeaderList headers = {}) {
    return {200, {}, std::move(headers), std::move(content)};
}

/// An unsigned token with these claims.
inline std::string Token(const std::string& claims = R"({"exp":3600,"usn":"ann","uid":"u1"})") {
    std::string payload = PBSUtil::EncodeBase64(claims);
    std::erase(payload, '=');
    return "SECRET." + payload + ".signature";
}

/// The library, initialised against a server of its own. Every credential in these tests holds the word SECRET, and
/// each test fails if that word reaches the log.
class ServicesTest : public testing::Test {
protected:
    struct Log : ILogger {
        void LogDebug(const std::string& text) override {
            std::lock_guard lock(mutex);
            lines += text + "\n";
        }
        void LogInfo(const std::string& text) override { LogDebug(text); }
        void LogWarning(const std::string& text) override { LogDebug(text); }
        void LogError(const std::string& text) override { LogDebug(text); }
        void LogException(std::exception_ptr error) override { LogDebug(MessageOf(error)); }
        std::string All() {
            std::lock_guard lock(mutex);
            return lines;
        }
        std::mutex mutex;
        std::string lines;
    };

    static std::filesystem::path NewFolder() {
        std::string name = std::filesystem::temp_directory_path() / "pollenbrook-XXXXXX";
        return mkdtemp(name.data());
    }

    void SetUp() override { services.Initialize(Config()); }

    void TearDown() override {
        EXPECT_THAT(log->All(),
                    testing::Not(testing::AnyOf(HasSubstr("SECRET"), HasSubstr(PBSUtil::EncodeBase64("SECRET")))));
        std::filesystem::remove_all(folder);
    }

    PollenbrookServicesConfig Config() const {
        return {.AppKey = "SECRETa",
                .AppVersion = "1.2",
                .DeviceId = "dev",
                .GetLevel = [] { return 7; },
                .Logger = log,
                .DataFolder = folder,
                .TrustedCertificates = server.Certificate()};
    }

    const std::filesystem::path folder = NewFolder();
    TestServer server{folder};
    std::shared_ptr<Log> log = std::make_shared<Log>();
    PollenbrookServices& services = PollenbrookServices::Instance();
    Client client{"https", "127.0.0.1", server.Port(), "SECRET-key"};
    SessionPtr session = std::make_shared<Session>(Token(), Token(), false);
};

}  // namespace pollenbrook
