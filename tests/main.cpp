// The game keeps its state in statics, so each test gets a process of its own, and any error it logs fails it.
// A test that expects an error collects it with `log::TakeErrors`.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/log/Log.h"

namespace {

class FailOnLoggedErrors : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        for (const auto& error : bf::log::TakeErrors()) ADD_FAILURE() << "logged error: " << error;
    }
};

/// Where several tests were selected, runs each of them in a fresh copy of this program.
class OneProcessEach : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest& tests) override {
        if (tests.test_to_run_count() <= 1) return;
        int failed = 0;
        for (int s = 0; s < tests.total_test_suite_count(); ++s) {
            const auto& suite = *tests.GetTestSuite(s);
            for (int t = 0; t < suite.total_test_count(); ++t) {
                if (suite.GetTestInfo(t)->should_run() && !Passes(*suite.GetTestInfo(t))) ++failed;
            }
        }
        fmt::print("{} passed, {} failed\n", tests.test_to_run_count() - failed, failed);
        std::exit(failed == 0 ? 0 : 1);
    }

    static bool Passes(const testing::TestInfo& test) {
        const auto filter = fmt::format("--gtest_filter={}.{}", test.test_suite_name(), test.name());
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) _exit(execl("/proc/self/exe", "brackenfell-tests", filter.c_str(), "--gtest_brief=1", nullptr));
        int status = 1;
        return waitpid(child, &status, 0) == child && status == 0;
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    auto& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new OneProcessEach);
    listeners.Append(new FailOnLoggedErrors);
    return RUN_ALL_TESTS();
}
