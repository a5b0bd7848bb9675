#include "harness/Command.h"
#include "harness/GameTest.h"
#include "support/record/Json.h"
#include "support/text/Strings.h"

namespace bf {
namespace {

TEST(DriverProgramTest, AnswersEveryLineAndGoesOnAfterABadOne) {
    const test::ScratchFolder folder;
    const auto result = RunBuiltProgram(fmt::format(
        R"(printf 'wait 0.5\ndance\nwait soon\ntap no/such/thing\ntap 5 5\nui\nshot {}\n' | brackenfell-drive --size 270x480)",
        (folder / "shot.png").string()));
    std::vector<bool> answers;
    for (const auto line : Split(result.output, '\n')) {
        if (line.starts_with('{')) answers.push_back(ParseJson(line).at("ok").get<bool>());
    }
    EXPECT_THAT(answers, testing::ElementsAre(true, false, false, false, true, true, true));
    EXPECT_TRUE(std::filesystem::exists(folder / "shot.png"));
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST(StartUpTest, WhatCannotRunSaysWhyInOneLine) {
    const test::ScratchFolder folder;
    const std::pair<std::string, const char*> cases[] = {
        {"brackenfell --colour", "--colour"},
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER brackenfell", "no display"},
        {"SDL_VIDEODRIVER=dummy brackenfell", "OpenGL ES 3"},
        {"brackenfell-drive --size 540", "--size"},
        {"brackenfell-drive --now noon", "--now"},
        {"brackenfell-drive --data /dev/null/data", "/dev/null/data"},
        {"cp \"$(command -v brackenfell-drive)\" . && ./brackenfell-drive", "baked content is missing"}};
    for (const auto& [command, reason] : cases) {
        const auto result = RunBuiltProgram(fmt::format("cd {} && {} </dev/null", folder.path.string(), command));
        EXPECT_EQ(result.exitCode, 1) << command;
        EXPECT_THAT(result.output, testing::HasSubstr(reason));
        EXPECT_EQ(std::ranges::count(result.output, '\n'), 1) << result.output;
    }
}

}  // namespace
}  // namespace bf
