#include "server/Hub.h"

#include <gtest/gtest.h>

#include <array>

namespace bf::server {
namespace {

/// Requests wait for the memory for requests in the order they came: a small one that would fit waits behind a large
/// one that does not, which small ones coming without end would otherwise keep waiting for good; one larger than the
/// whole waits until no other is held.
TEST(Hub, RequestsAreGivenTheirMemoryInTheOrderTheyCame) {
    Limits limits;
    limits.requestMemoryBytes = 100;
    Hub hub(limits, 0);
    enum Request { kFirst, kLarge, kSmall, kBeyondTheWhole };
    std::array<std::shared_ptr<Hub::Memory>, 4> held;
    std::vector<Request> granted;
    const auto hold = [&](Request request, size_t bytes) {
        hub.HoldMemory(bytes, [&, request](std::shared_ptr<Hub::Memory> memory) {
            granted.push_back(request);
            held[request] = std::move(memory);
        });
    };
    hold(kFirst, 60);
    hold(kLarge, 50);
    hold(kSmall, 10);
    EXPECT_EQ(granted, std::vector{kFirst}) << "the small one went before the large one that came first";
    held[kFirst].reset();
    EXPECT_EQ(granted, (std::vector{kFirst, kLarge, kSmall}));
    hold(kBeyondTheWhole, 500);
    held[kLarge].reset();
    EXPECT_EQ(granted.size(), 3u) << "it went beside another";
    held[kSmall].reset();
    EXPECT_EQ(granted, (std::vector{kFirst, kLarge, kSmall, kBeyondTheWhole}));
}

}  // namespace
}  // namespace bf::server
