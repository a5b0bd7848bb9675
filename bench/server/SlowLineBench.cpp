#include <benchmark/benchmark.h>

#include <chrono>
#include <future>

#include "platform/database/ServerDatabase.h"
#include "platform/database/TestServer.h"

namespace bf::bench {
namespace {

using Clock = std::chrono::steady_clock;

/// A new player's first call to the game server, the sign-up, over a line that holds each byte back for the given
/// milliseconds each way, in the clear or over TLS: the upgrade, the TLS handshake, the hello and the request each
/// take a round trip. The time is the call's, whether it answered or failed; `failed` counts the failures.
void FirstCallOverASlowLine(benchmark::State& state) {
    const auto delay = std::chrono::milliseconds(state.range(0));
    const bool secure = state.range(1) != 0;
    const test::TestCertificate certificate;
    test::TestGameServer server(test::TestServer::Shared().NewDatabase(), secure ? certificate.Settings() : "{}");
    test::CuttingRelay line(server.Port());
    line.Delay(delay);
    int failed = 0;
    for (auto _ : state) {
        platform::ServerDatabase game(secure ? line.SecureUrl() : line.Url(),
                                      platform::MakeWebSocketTransport(secure ? certificate.certificate.string() : ""),
                                      {});
        std::promise<bool> answered;
        const auto start = Clock::now();
        game.Call({{"op", "create_user"}},
                  [&](const std::optional<std::string>& error, const nlohmann::json&) { answered.set_value(!error); });
        failed += answered.get_future().get() ? 0 : 1;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["failed"] = failed;
}
BENCHMARK(FirstCallOverASlowLine)
    ->ArgsProduct({{300, 1000, 3000}, {0, 1}})
    ->ArgNames({"each_way_ms", "tls"})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bf::bench
