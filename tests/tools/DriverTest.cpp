#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "battle/combat/fortress/Fortress.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceItem.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/choices/ChoiceUIController_AB.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/units/unit/BaseUnit.h"
#include "config/battle/BattleConfig.h"
#include "core/panel/PanelController.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "drive/view/ScreenView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "harness/Command.h"
#include "harness/GameTest.h"
#include "platform/Files.h"
#include "platform/ScratchFolder.h"
#include "platform/database/TestServer.h"
#include "platform/device/Device.h"
#include "support/record/Json.h"
#include "support/text/Strings.h"

namespace bf {

class LowerPanel : public PanelController {};
class UpperPanel : public PanelController {};

namespace {

using testing::HasSubstr;

std::vector<Json> Answers(std::string_view output) {
    std::vector<Json> answers;
    for (const auto line : Split(output, '\n')) {
        if (line.starts_with('{')) answers.push_back(ParseJson(line));
    }
    return answers;
}

class DriverTest : public GameTest {
protected:
    static Node& AddBox(Node& parent, const std::string& name, float y) {
        Node& box = parent.AddChild(name);
        box.SetSize({600, 100});
        box.SetAnchoredPosition({0, y});
        return box;
    }

    /// A field, and a button that copies the field's text onto itself.
    static void BuildForm(Node& root) {
        Node& form = root.AddChild("Form");
        form.Add<Canvas>(10000);
        auto& field = AddBox(form, "name", 500).Add<TextInput>();
        field.label = AddBox(field.GetNode(), "typed", 0).Add<Label>();
        auto& button = AddBox(form, "copy", -500).Add<Button>();
        auto& caption = AddBox(button.GetNode(), "caption", 0).Add<Label>("Copy");
        button.OnClick.Add(button, [&] { caption.SetText(field.Text()); });
    }
};

TEST_F(DriverTest, TapsAndTypesThroughTheRealHitTest) {
    scene::LoadNow("form", BuildForm);
    Tap("Form/name");
    Type("Élan기사x\b\n");
    Tap("copy");
    EXPECT_EQ(Text("caption"), "Élan기사");

    AddBox(*scene::Root().Find("Form"), "cover", -500).Add<PointerArea>();
    Frames(1);
    EXPECT_THROW(Tap("copy"), std::runtime_error);
}

TEST_F(DriverTest, ListsOpenPanelsBottomFirst) {
    Ref<PanelController> lower, upper;
    scene::LoadNow("panels", [&](Node& root) {
        const auto addPanelNode = [&]() -> Node& {
            Node& node = root.AddChild();
            node.Add<Canvas>();
            node.Add<CanvasGroup>();
            node.AddChild("bgImage");
            return node;
        };
        lower = addPanelNode().Add<LowerPanel>();
        upper = addPanelNode().Add<UpperPanel>();
    });
    upper->SetOnPanelImmediate(20);
    lower->SetOnPanelImmediate(10);
    EXPECT_THAT(Panels(), testing::ElementsAre("LowerPanel", "UpperPanel"));
    upper->ClosePanelImmediate();
    EXPECT_FALSE(IsOpen("UpperPanel"));
}

// What stands against the screen's edge, or a text whose box runs past it, is listed as far as it shows: a rectangle
// whose edges fall between two pixels, at either side of the screen, reaches no pixel beyond the window.
TEST_F(DriverTest, TheScreensListingKeepsWhatShowsAtItsEdgeWithinTheWindow) {
    scene::LoadNow("edges", [](Node& root) {
        Node& canvas = root.AddChild("Edges");
        canvas.Add<Canvas>(10000);
        for (const float x : {-456.5f, 456.5f, 455.5f}) {
            Node& box = canvas.AddChild(fmt::format("at{}", x));
            box.SetSize({171, 101});
            box.SetAnchoredPosition({x, 0.5f});
            box.Add<Label>("+33%");
        }
    });
    Frames(1);
    const Json screen = DescribeScreen();
    ASSERT_EQ(screen["items"].size(), 3u);
    for (const Json& item : screen["items"]) {
        const auto rect = item["rect"].get<std::vector<int>>();
        EXPECT_GE(rect[0], 0) << item.dump();
        EXPECT_LE(rect[0] + rect[2], 540) << item.dump();
    }
}

TEST_F(DriverTest, TheClockRunsOnThroughWaitsSkipsAndRestarts) {
    const auto start = platform::Device::WallClock();
    Wait(2);
    Skip(3600);
    Restart();
    EXPECT_NEAR(std::chrono::duration<double>(platform::Device::WallClock() - start).count(), 3602, 0.1);
}

// A shared world's answers are read on the connection's thread, and what they stamp with the time reads the clock
// there, as it may the system's. The thread sanitizer reports a clock that the frames move on unguarded.
TEST_F(DriverTest, TheClockIsReadOnAnotherThreadWhileTheFramesMoveItOn) {
    std::atomic<bool> waiting = true;
    bool forward = true;
    std::thread reader([&] {
        for (auto last = platform::Device::WallClock(); waiting;) {
            const auto now = platform::Device::WallClock();
            forward = forward && now >= last;
            last = now;
        }
    });
    Wait(2);
    waiting = false;
    reader.join();
    EXPECT_TRUE(forward) << "the clock went back";
}

TEST_F(DriverTest, AStartedPlayerHasTheFirstHeroOnceTheChampionsHaveBeenFought) {
    for (const auto& [stage, hasHero] : {std::pair(1, false), {2, true}, {9, true}}) {
        StartAt({1, stage});
        EXPECT_EQ(HeroDataArchive::Instance()->IsUnlocked(Enums::HeroType::Hero_Knight), hasHero)
            << "after 1-" << stage;
        EXPECT_FALSE(HeroDataArchive::Instance()->IsUnlocked(Enums::HeroType::Hero_Whirlwind));
    }
}

TEST_F(DriverTest, AStartedPlayerLikeTheBotHasTheBotsRosterOfThatStage) {
    for (const auto& [chapter, stage, kept] :
         {std::tuple(1, 4, std::pair(0, 0)), {1, 7, {1, 5}}, {4, 13, {4, 10}}, {6, 9, {6, 9}}}) {
        StartAt({.chapter = chapter, .stage = stage, .likeTheBot = true});
        const Json* roster = BotRosterAt(chapter, stage);
        if (kept.first == 0) {
            EXPECT_EQ(roster, nullptr);
            EXPECT_EQ(CardDataArchive::Instance()->CardDict.begin()->second.level.Value(), 0);
            continue;
        }
        ASSERT_NE(roster, nullptr) << "at " << chapter << "-" << stage;
        EXPECT_EQ(roster, BotRosterAt(kept.first, kept.second));
        EXPECT_EQ(DescribeRoster(), *roster) << "at " << chapter << "-" << stage;
        EXPECT_EQ(PlayerDataArchive::Instance()->Data_1_13.gold_dungeon_deck,
                  roster->at("deck").get<std::vector<int>>());
    }
}

// A shared world's server may refuse a new player: the start says the server's reason, where it said only that nobody
// was signed in.
TEST_F(DriverTest, AStartedPlayerThatTheSharedWorldRefusesSaysWhy) {
    test::TestGameServer server{test::TestServer::Shared().NewDatabase(),
                                R"({"limits": {"accounts_per_address_per_hour": 0}})"};
    platform::WriteFileAtomically(dataFolder / "settings.json", Json{{"server_url", server.Url()}}.dump());
    EXPECT_THAT(
        [&] {
            StartAt({1, 5});
        },
        testing::ThrowsMessage<std::runtime_error>(HasSubstr("too many new players from this address")));
}

TEST_F(DriverTest, WatchesWhenThePlayersFortressIsHitAndLowestAndWhenTheBossComes) {
    StartAt({1, 5});
    StartBattle({Enums::StageDifficulty::Normal, 1, 6});
    PlayBattle(3);
    EXPECT_FALSE(Fortresses().firstHit);
    const auto mode = GameModeManager::Instance()->CurrentModeController();
    const auto clock = [] { return GameManager::Instance()->InGameTImer.Value(); };
    // A scratch is a hit but not yet a blow.
    mode->myFortress->SetDamage(mode->myFortress->MaxHp / 50);
    const double hitAt = clock();
    PlayBattle(1);
    ASSERT_TRUE(Fortresses().firstHit);
    EXPECT_NEAR(*Fortresses().firstHit, hitAt, 0.3);
    EXPECT_FALSE(Fortresses().firstBlow);

    mode->myFortress->SetDamage(mode->myFortress->MaxHp / 4);
    mode->enemyFortress->SetDamage(mode->enemyFortress->MaxHp / 2);
    const double blowAt = clock();
    PlayBattle(1);
    EXPECT_NEAR(*Fortresses().firstHit, hitAt, 0.3);
    ASSERT_TRUE(Fortresses().firstBlow);
    EXPECT_NEAR(*Fortresses().firstBlow, blowAt, 0.3);
    EXPECT_NEAR(Fortresses().mine, 0.73, 0.05);
    EXPECT_NEAR(Fortresses().enemy, 0.5, 0.05);
    EXPECT_NEAR(*Fortresses().lowest, blowAt, 0.3);

    // The first champion came at two thirds and the second comes at a third, once the fortress has shaken off the first
    // one's shield; neither is a boss.
    const auto bringDownTo = [&](double share) {
        PlayBattle(Fortress::fortressBuffDuration + 1);
        const auto enemy = GameModeManager::Instance()->CurrentModeController()->enemyFortress;
        enemy->SetDamage(enemy->Hp.Value() - enemy->MaxHp * share);
        const double at = clock();
        PlayBattle(1);
        return at;
    };
    bringDownTo(0.3);
    EXPECT_FALSE(Fortresses().boss);

    // A boss stage's boss is told by his id, as whichever of the two champions the stage sends him.
    const Stage bossStage{Enums::StageDifficulty::Normal, 1, 10};
    const auto& champions = BattleConfig::GetStage(bossStage).boss_id;
    const auto boss = std::ranges::find_if(champions, [](int id) { return id > BaseUnit::kLastChampionId; });
    ASSERT_NE(boss, champions.end());
    StartBattle(bossStage);
    PlayBattle(1);
    EXPECT_FALSE(Fortresses().boss);
    const std::vector<double> championsAt{bringDownTo(0.6), bringDownTo(0.3)};
    ASSERT_TRUE(Fortresses().boss);
    EXPECT_NEAR(*Fortresses().boss, championsAt.at(boss - champions.begin()), 0.3);

    StartBattle({Enums::StageDifficulty::Normal, 1, 6});
    PlayBattle(1);
    EXPECT_FALSE(Fortresses().firstHit);
    EXPECT_FALSE(Fortresses().firstBlow);
    EXPECT_FALSE(Fortresses().boss);
    EXPECT_FALSE(Fortresses().lowest);
    EXPECT_EQ(Fortresses().mine, 1);
}

TEST_F(DriverTest, EachChoicePolicyTakesOneOfTheCardsOnOfferAndLeftmostTheFirst) {
    StartAt({1, 5});
    for (const auto policy : ChoicePolicies()) {
        StartBattle({Enums::StageDifficulty::Normal, 1, 6});
        ASSERT_TRUE(WaitUntil(GameManager::IsChoicePopupOpen)) << policy;
        Wait(1);
        const auto popup = ChoiceUIController_AB::Instance();
        const std::vector<int> offered = popup->Choices();
        const auto first = std::ranges::find_if(
            offered, [&](int id) { return popup->GetChoiceItem(id)->GetNode().SiblingIndex() == 0; });
        SetChoicePolicy(policy);
        ASSERT_TRUE(AnswerChoice()) << policy;
        Wait(1);
        const auto& taken = ChoiceManager_AB::Instance()->ChoiceList;
        ASSERT_EQ(taken.size(), 1u) << policy;
        EXPECT_THAT(offered, testing::Contains(taken.front())) << policy;
        if (policy == "leftmost") {
            EXPECT_EQ(taken.front(), *first);
        }
    }
    EXPECT_THAT([this] { SetChoicePolicy("best"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("worth, random, leftmost, reversed")));
    EXPECT_EQ(ChoicePolicy(), "reversed");
}

TEST(DriverProgramTest, AnswersEveryLineAndGoesOnAfterABadOne) {
    const platform::ScratchFolder folder;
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

// What the game plays is written as it goes by on the virtual clock: two seconds of the consent sheet are two seconds
// of its tune, and a recording that cannot be written stops the driver before it plays.
TEST(DriverProgramTest, RecordsWhatTheGamePlaysOnItsVirtualClock) {
    const platform::ScratchFolder folder;
    const auto result = RunBuiltProgram(
        fmt::format(R"(printf 'wait 2\n' | brackenfell-drive --record {})", (folder / "heard.wav").string()));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string file = *platform::ReadFileIfPresent(folder / "heard.wav");
    ASSERT_GT(file.size(), 44u);
    uint32_t bytes = 0;
    std::memcpy(&bytes, file.data() + 40, 4);
    EXPECT_EQ(bytes, file.size() - 44);
    std::vector<float> samples(bytes / 4);
    std::memcpy(samples.data(), file.data() + 44, bytes);
    // Two seconds and the frame that starts the game, at 32 kHz.
    EXPECT_NEAR(static_cast<double>(samples.size()), 2 * 32000, 32000 / 60 + 1);
    double sum = 0;
    for (float sample : samples) sum += sample * sample;
    EXPECT_GT(std::sqrt(sum / static_cast<double>(samples.size())), 0.01) << "the tune was not heard";

    const auto refused = RunBuiltProgram(fmt::format(R"(printf 'wait 2\n' | brackenfell-drive --record {})",
                                                     (folder / "no" / "such" / "folder.wav").string()));
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_THAT(refused.output, HasSubstr("cannot write the recording"));
}

// A balance of something that the wallet does not hold, or of no item at all, is refused by name with the names that
// would do, and the game played before it goes on as it was.
TEST(DriverProgramTest, RefusesAStartOfABalanceThatIsNoCurrencyAndKeepsTheGameItHad) {
    const auto result = RunBuiltProgram(
        R"(printf 'progress 2-3 Gold=777\nprogress 3-5 Card=10\nprogress 3-5 Silver=5\nstate\n' | brackenfell-drive)");
    const auto answers = Answers(result.output);
    ASSERT_EQ(answers.size(), 4u) << result.output;
    for (const auto& [refused, word] : {std::pair{1, "'Card'"}, {2, "'Silver=5'"}}) {
        EXPECT_FALSE(answers[refused].at("ok").get<bool>());
        const auto error = answers[refused].value("error", "");
        EXPECT_THAT(error, HasSubstr(word));
        EXPECT_THAT(error, HasSubstr("Gold, TraitPoint"));
        EXPECT_THAT(error, HasSubstr("Diamond"));
    }
    EXPECT_EQ(answers[3].at("scene"), "01_GameScene") << answers[3];
    EXPECT_EQ(answers[3].value("stage", ""), "2-4") << answers[3];
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST(DriverProgramTest, StagesASkirmishOfTheNamedFightersAndRefusesOthers) {
    const auto result = RunBuiltProgram(
        R"(printf 'skirmish 11/3 1003 1003 Hero_Kreek\nwait 2\nstate\nskirmish 99999\nskirmish Hero_Nobody\n)"
        R"(skirmish 11/4\nskirmish 11/x\n' | brackenfell-drive)");
    const auto answers = Answers(result.output);
    ASSERT_EQ(answers.size(), 7u) << result.output;
    EXPECT_TRUE(answers[0].at("ok").get<bool>()) << answers[0];
    EXPECT_EQ(answers[2].at("state"), "Play");
    EXPECT_EQ(answers[2].at("allies"), 2);
    EXPECT_EQ(answers[2].at("enemies"), 2);
    for (size_t refused = 3; refused < answers.size(); ++refused) EXPECT_FALSE(answers[refused].at("ok").get<bool>());
}

// A policy named for one command leaves the one in force as it was; a battle's answer tells how the fortresses fared.
TEST(DriverProgramTest, PlaysWithTheChoicePolicyThatACommandNames) {
    const auto result = RunBuiltProgram(
        R"(printf 'progress 1-5\nbattle 1-6\nplay 5 choices=random\nplay 1\nplay 1 choices=worst\nplay 1 random\n' | )"
        R"(brackenfell-drive)");
    const auto answers = Answers(result.output);
    ASSERT_EQ(answers.size(), 6u) << result.output;
    EXPECT_EQ(answers[2].at("fortresses").at("mine"), 1) << answers[2];
    EXPECT_TRUE(answers[3].at("ok").get<bool>()) << answers[3];
    EXPECT_FALSE(answers[4].at("ok").get<bool>());
    EXPECT_FALSE(answers[5].at("ok").get<bool>());
}

// Without a folder of the caller's, a game reopened within the run finds the record it left, and the run leaves
// nothing.
TEST(DriverProgramTest, ReopensTheGameOnItsRecordAndKeepsNothingAfterwards) {
    const platform::ScratchFolder folder;
    const auto result = RunBuiltProgram(fmt::format(
        R"(printf 'progress 4-10\nrestart\nwait 6\nstate\n' | TMPDIR={} brackenfell-drive)", folder.path.string()));
    const auto answers = Split(result.output, '\n');
    ASSERT_GE(answers.size(), 4u) << result.output;
    EXPECT_EQ(ParseJson(answers[3]).at("stage"), "4-11") << result.output;
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

// Two games on one record would overwrite each other's progress. The game is refused the folder before it needs a
// display, and after a kill the folder is free again. A player who takes the lock file for one that a crash left
// behind, and deletes it, still cannot start a second game beside the first.
TEST(StartUpTest, ADataFolderServesOneRunningGameAndIsFreeOnceItIsKilled) {
    const std::pair<const char*, const char*> beforeTheSecondStart[] = {
        {"the folder as the first game holds it", ":"},
        {"its lock file deleted", "rm {1}/game.lock"},
    };
    for (const auto& [label, step] : beforeTheSecondStart) {
        SCOPED_TRACE(label);
        const platform::ScratchFolder folder;
        const std::string data = (folder / "data").string();
        const auto result = RunBuiltProgram(fmt::format(fmt::runtime(std::string(R"sh(cd {0} && mkfifo commands
            brackenfell-drive --data {1} <commands >first.out 2>&1 & first=$!
            trap 'kill -9 $first 2>/dev/null' EXIT
            exec 3>commands
            answered() {{ for i in $(seq 300); do [ $(grep -c ok first.out) -ge $1 ] && return; sleep 0.1; done; }}
            echo 'progress 2-5' >&3; answered 1
            )sh") + step + R"sh(
            printf 'progress 1-1\nstate\n' | brackenfell-drive --data {1}; echo "driver: $?"
            env -u DISPLAY -u WAYLAND_DISPLAY brackenfell --data {1}; echo "game: $?"
            echo 'state' >&3; answered 2
            kill -9 $first; wait $first 2>/dev/null
            printf 'wait 6\nstate\n' | brackenfell-drive --data {1} >next.out; echo "after the kill: $?"
            echo "first: $(tail -n 1 first.out)"
            echo "next: $(tail -n 1 next.out)")sh"),
                                                        folder.path.string(), data));
        const auto answer = [&](std::string_view label) {
            for (const auto line : Split(result.output, '\n')) {
                if (line.starts_with(label)) return ParseJson(line.substr(label.size()));
            }
            return Json();
        };
        const std::string refusal = "another game is running on the data folder " + data;
        EXPECT_THAT(result.output, HasSubstr("brackenfell-drive: " + refusal + ";"));
        EXPECT_THAT(result.output, HasSubstr("driver: 1"));
        EXPECT_THAT(result.output, HasSubstr("brackenfell: " + refusal + ";"));
        EXPECT_THAT(result.output, HasSubstr("game: 1"));
        EXPECT_EQ(answer("first: ").value("stage", ""), "2-6") << result.output;
        EXPECT_THAT(result.output, HasSubstr("after the kill: 0"));
        EXPECT_EQ(answer("next: ").value("stage", ""), "2-6") << result.output;
    }
}

// A launcher or a terminal's pipe that takes the log may stop reading it while the game plays on: what the game logs
// then (here that the preferences were damaged) goes nowhere, and the game answers on as before.
TEST(StartUpTest, AGameWhoseLogNobodyReadsAnyMorePlaysOn) {
    const platform::ScratchFolder folder;
    const auto result = RunBuiltProgram(fmt::format(R"sh(cd {} && mkdir data && echo '{{damaged' >data/preferences.json
        mkfifo log && exec 4<>log 5>log 4<&-
        printf 'launch\nstate\n' | brackenfell-drive --data data 2>&5; echo "driver: $?")sh",
                                                    folder.path.string()));
    const std::vector<Json> answers = Answers(result.output);
    EXPECT_EQ(answers.size(), 2u) << result.output;
    EXPECT_THAT(result.output, HasSubstr("driver: 0"));
}

TEST(StartUpTest, WhatCannotRunSaysWhyInOneLine) {
    const platform::ScratchFolder folder;
    // A copy of the driver beside the build's content with one of its files taken away, or put back damaged.
    const auto changedContent = [](std::string_view change) {
        return fmt::format(
            "cd \"$(mktemp -d -p .)\" && cp \"$(command -v brackenfell-drive)\" . && mkdir content && "
            "ln -s \"$(dirname \"$(command -v brackenfell-drive)\")\"/content/* content && cd content && {} && "
            "cd .. && ./brackenfell-drive",
            change);
    };
    // The same played with the driver's `commands`, its answers left out.
    const auto playedContent = [&](std::string_view change, std::string_view commands) {
        return "{ " + changedContent(fmt::format("{} && printf '{}' >../commands", change, commands)) +
               " <commands >/dev/null; }";
    };
    // A change of the files that `files` names, in a folder of links of their own, so that the build's stay as they
    // are.
    const auto inOwnFolder = [](std::string_view files, std::string_view change) {
        return fmt::format(
            "built=\"$(dirname \"$(command -v brackenfell-drive)\")\"/content && folder=$(dirname '{0}') && "
            "if [ $folder != . ]; then rm $folder && mkdir $folder && ln -s \"$built\"/$folder/* $folder; fi && {1}",
            files, change);
    };
    // Every file that `files` names replaced by what `bytes` makes of it, and the game played past the consent popup,
    // to where it reads them all.
    const auto damagedContent = [&](std::string_view files, std::string_view bytes) {
        return playedContent(
            inOwnFolder(files,
                        fmt::format("for file in {}; do rm $file && {} <\"$built\"/$file >$file; done", files, bytes)),
            "wait 2\\ntap ConsentSheet/bgImage/Popup/accept\\nwait 20\\n");
    };
    // The file taken away, and the game played with `commands`.
    const auto missingContent = [&](std::string_view file, std::string_view commands) {
        return playedContent(inOwnFolder(file, fmt::format("rm {}", file)), commands);
    };
    const std::pair<std::string, const char*> cases[] = {
        {"brackenfell --colour", "--colour"},
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER brackenfell", "no display"},
        {"SDL_VIDEODRIVER=dummy brackenfell", "OpenGL ES 3"},
        {"brackenfell-drive --size 540", "--size"},
        {"brackenfell-drive --now noon", "--now"},
        {"brackenfell-drive --data /dev/null/data", "/dev/null/data"},
        {"cp \"$(command -v brackenfell-drive)\" . && ./brackenfell-drive",
         "the game's own sprites.pack is missing; install the game again"},
        {changedContent("rm design.json"), "content/design.json"},
        {changedContent("rm forbidden_words.txt"), "content/forbidden_words.txt"},
        {changedContent("rm remote_config.json && echo '{\"game_settings\": {' >remote_config.json"),
         "remote_config.json is damaged"},
        {damagedContent("design.json", "head -c 300"), "design.json is damaged; install the game again"},
        {damagedContent("design.json", "head -c 4096 /dev/urandom"), "design.json is damaged; install the game again"},
        {damagedContent("sprites.pack", "head -c 100"), "sprites.pack is damaged; install the game again"},
        {damagedContent("fonts/Dosis-ExtraBold.subset.otf", "head -c 4096 /dev/urandom"),
         "fonts/Dosis-ExtraBold.subset.otf is damaged; install the game again"},
        {damagedContent("skeletons/*.json", "head -c 200"), "is damaged; install the game again"},
        {damagedContent("text/en.yaml", "head -c 0"), "text/en.yaml is damaged; install the game again"},
        {damagedContent("text/en.yaml", "head -c 4096 /dev/urandom"),
         "text/en.yaml is damaged; install the game again"},
        {missingContent("text/de.yaml", "language 5\\n"), "text/de.yaml is missing; install the game again"},
        {missingContent("fonts/NotoSansCJK-Bold.subset.ttc", "language 1\\nwait 1\\n"),
         "fonts/NotoSansCJK-Bold.subset.ttc is missing; install the game again"},
        {missingContent("skeletons/tab_icon.json", "wait 2\\ntap ConsentSheet/bgImage/Popup/accept\\nwait 20\\n"),
         "skeletons/tab_icon.json is missing; install the game again"}};
    for (const auto& [command, reason] : cases) {
        const auto result = RunBuiltProgram(fmt::format("cd {} && {} </dev/null", folder.path.string(), command));
        EXPECT_EQ(result.exitCode, 1) << command;
        EXPECT_THAT(result.output, testing::HasSubstr(reason));
        EXPECT_EQ(std::ranges::count(result.output, '\n'), 1) << result.output;
    }
}

}  // namespace
}  // namespace bf
