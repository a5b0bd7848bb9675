#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ScratchFolder.h"
#include "platform/database/TestServer.h"

namespace bf {
namespace {

/// A process that stands for a test's: it does nothing until it is killed.
pid_t StandInForATest() {
    const pid_t process = fork();
    if (process == 0) {
        execl("/bin/sleep", "sleep", "600", nullptr);
        _exit(127);
    }
    if (process < 0) throw std::runtime_error("cannot start a process");
    return process;
}

// A world whose cluster a test holds paused, as it plays a machine that hangs, and which is then stopped for good: by
// the operator's stop, which the tests' own runs too, and by the watcher of a test that was killed meanwhile. A paused
// postmaster hears no request to stop; before, the stop waited its minute and failed, the watcher then removed the
// folder all the same, and the cluster's every process stayed behind, stopped and holding its memory, for good.
TEST(PausedWorld, AStopEndsAPausedClusterAndEveryProcessOfIt) {
    for (const bool byTheWatcher : {false, true}) {
        SCOPED_TRACE(byTheWatcher ? "the watcher of a killed test" : "the operator's stop");
        const platform::ScratchFolder scratch;
        const std::filesystem::path folder = scratch / "watched", world = folder / "world";
        std::filesystem::create_directory(folder);
        // The database servers run as an unprivileged user, who must be able to reach the folder.
        for (const auto& path : {scratch.path, folder}) std::filesystem::permissions(path, std::filesystem::perms::all);
        test::ServerTool("local " + world.string() + " --database-only");
        const pid_t standIn = byTheWatcher ? StandInForATest() : getpid();
        test::StopWhenProcessEnds(standIn, world, folder);

        test::SignalCluster(world / "data", SIGSTOP);
        const std::vector<int> processes = test::ClusterProcesses(world / "data");
        ASSERT_GT(processes.size(), 1u);
        // Whatever a failed stop leaves goes with the test.
        const std::shared_ptr<void> leftOver(nullptr, [&](void*) {
            for (const int process : processes) {
                if (!test::Runs(process)) continue;
                kill(process, SIGCONT);
                kill(process, SIGKILL);
            }
        });
        if (byTheWatcher) {
            kill(standIn, SIGKILL);
            waitpid(standIn, nullptr, 0);
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(3);
            while (std::filesystem::exists(folder) && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ASSERT_FALSE(std::filesystem::exists(folder)) << "the watcher did not remove the world";
        } else {
            EXPECT_NO_THROW(test::ServerTool("stop " + world.string()));
        }
        for (const int process : processes) EXPECT_FALSE(test::Runs(process)) << "process " << process;
    }
}

}  // namespace
}  // namespace bf
