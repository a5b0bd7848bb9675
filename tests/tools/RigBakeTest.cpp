/*
 * Runs the built rig baker as a separate program on one broken rig file at a time, and expects a
 * failing exit code and output that names the file, the line and the cause.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>

#include "harness/Command.h"
#include "platform/ScratchFolder.h"

namespace bf {
namespace {

TEST(RigBakeTest, AFaultyRigFailsWithItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"bones: {a: {parent: b}, b: {parent: a}}", ":4: parent 'a' is unknown or its own ancestor"},
        {"bones: {a: {show: sword}}", ":4: unknown part 'sword'"},
        {"bones: {a: {show: icons/nothing}}", ":4: unknown sprite 'icons/nothing'"},
        {"bones:\n      a:\n        show: |\n          flat #ffffff oval 0 0 9\n          flat mauve oval 0 0 9",
         ":8: unknown colour 'mauve'"},
        {"clips: {wave: {length: 1, arm.turn: 0 9}}", ":4: unknown bone 'arm'"},
        {"clips: {wave: {length: 1, events: {attack: 2}}}", ":4: an event lies outside its clip"},
        {"like: figure", ":4: skeleton 'figure' is like itself"}};
    for (const auto& [field, message] : cases) {
        const platform::ScratchFolder folder;
        std::filesystem::create_directory(folder.path / "rigs");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the baker starts.
        std::ofstream(folder.path / "rigs/faulty.yaml") << "skeletons:\n  figure:\n    scale: 1\n    " << field;
        const auto result =
            RunBuiltProgram(fmt::format("'{0}' {1} {1}/out {1}/out", BF_RIG_BAKER, folder.path.string()));
        EXPECT_NE(result.exitCode, 0) << field;
        EXPECT_THAT(result.output, testing::HasSubstr(std::string("faulty.yaml") + message));
    }
}

}  // namespace
}  // namespace bf
