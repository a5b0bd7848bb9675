#include <chrono>

#include "harness/NetworkErrorTest.h"
#include "platform/Files.h"
#include "platform/database/TestServer.h"

namespace bf {
namespace {

using namespace std::chrono_literals;

/// A phone on a poor mobile network or a satellite link: a game whose line to a game server that speaks TLS itself
/// holds every byte back a second each way.
class SlowLine : public NetworkErrorTest {
protected:
    SlowLine() {
        line.Delay(1s, 300ms);
        platform::WriteFileAtomically(
            dataFolder / "settings.json",
            Json{{"server_url", line.SecureUrl()}, {"certificate_file", certificate.certificate.string()}}.dump());
        Restart();
    }

    const test::TestCertificate certificate;
    test::TestGameServer gameServer{test::TestServer::Shared().NewDatabase(), certificate.Settings()};
    test::CuttingRelay line{gameServer.Port()};
};

/// Each of the start-up's calls takes a round trip or more, the first the TLS handshake, the upgrade and the hello
/// besides: the new player still reaches the first battle without a network error.
TEST_F(SlowLine, ANewPlayerStartsAndReachesTheFirstBattle) {
    TapWhenReady("ConsentSheet/accept", 60);
    WaitForPanel("ChoiceUIController_AB", 180);
    EXPECT_EQ(TakeEvents("network_error_code").size(), 0);
    EXPECT_NE(User(), "");
}

}  // namespace
}  // namespace bf
