#include <gtest/gtest.h>

#include <memory>

#include "pollenbrook_services/async/Task.h"

namespace pollenbrook {
namespace {

// A continuation is kept by the task it waits on. It must run when the task ends, even if only the completer is left,
// and be freed with what it holds once nobody can end the task any more.
TEST(Tasks, AContinuationRunsOnCompletionAndIsFreedWithATaskNobodyCanEnd) {
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = held;
    {
        TaskCompleter<int> endless;
        endless.Task().WhenDone([held](const Task<int>&) { ++*held; });
    }
    held.reset();
    EXPECT_TRUE(watch.expired());

    int seen = 0;
    TaskCompleter<int> ending;
    ending.Task().WhenDone([&](const Task<int>& done) { seen = done.Get(); });
    ending.SetResult(7);
    EXPECT_EQ(seen, 7);
    Task<int>::Completed(3).WhenDone([&](const Task<int>& done) { seen = done.Get(); });
    EXPECT_EQ(seen, 3);
}

}  // namespace
}  // namespace pollenbrook
