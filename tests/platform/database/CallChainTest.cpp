#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/database/Pending.h"

namespace bf::platform {
namespace {

/// Where the stack of its caller stands.
[[gnu::noinline]] intptr_t StackHere() { return reinterpret_cast<intptr_t>(__builtin_frame_address(0)); }

/// An exchange with a server over a transport that blocks: it has its answer before it returns.
Pending<int> AnsweredAtOnce(int call) {
    co_await Reported<>([](auto report) { report(nullptr, {}); });
    co_return call;
}

/// A game's database, calling one call after another, and where its stack stood at every thousandth.
Pending<> Calls(int count, std::vector<intptr_t>& stack) {
    for (int call = 0; call < count; ++call) {
        const int answered = co_await AnsweredAtOnce(call);
        if (answered % 1000 == 0) stack.push_back(StackHere());
    }
}

TEST(CallChain, AGameThatKeepsCallingAServerThatAnswersAtOnceStaysOnTheStackItStartedOn) {
    // Every call stood on the one before, until a long time of play ran out of stack on the game's database thread.
    std::vector<intptr_t> stack;
    Pending<> calls = Calls(10'000, stack);
    calls.Start();
    ASSERT_TRUE(calls.IsDone());
    ASSERT_EQ(stack.size(), 10u);
    EXPECT_LT(std::abs(stack.back() - stack.front()), 4096) << "bytes of stack taken by 9,000 calls";
}

}  // namespace
}  // namespace bf::platform
