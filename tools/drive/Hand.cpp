/*
 * Turns the tutorial's hand into input, dragging when it has somewhere to drag to and tapping
 * otherwise, and offers this as commands beside one that starts a tutorial script by the name of
 * its node.
 */
#include "drive/Hand.h"

#include "drive/Commands.h"
#include "ui/lobby/tutorial_scripts/LobbyScripts.h"

namespace bf {
namespace {

void Hand(Driver&, Arguments&, Json& answer) { answer.update(DescribeHand()); }

void Follow(Driver& driver, Arguments&, Json&) {
    // FollowHand merely returns false without a hand, so the command waits for one first and
    // throws after ten seconds.
    if (!driver.WaitUntil([] { return FindHand().has_value(); }, 10)) throw std::runtime_error("no hand shows");
    FollowHand(driver);
}

void StartScript(Driver& driver, Arguments& arguments, Json&) {
    const std::string name = arguments.Word();
    const auto node = TutorialManager::Instance()->GetNode().Find(name);
    const auto script = node ? node->Get<StepScript>() : nullptr;
    if (!script) throw std::runtime_error("there is no tutorial script '" + name + "'");
    // A script whose node also holds a TutorialDungeon is started with a dungeon, here GoldRush.
    if (node->Get<TutorialDungeon>()) {
        script->StartTutorial(Enums::Dungeon::GoldRush);
    } else {
        script->StartTutorial();
    }
    driver.Frames(1);
}

}  // namespace

bool FollowHand(Driver& driver) {
    const auto hand = FindHand();
    if (!hand) return false;
    hand->dragTo ? driver.Drag(hand->at, *hand->dragTo) : driver.Tap(hand->at);
    return true;
}

std::vector<Command> HandCommands() {
    return {
        {"hand", "hand", Hand},
        {"follow", "follow", Follow},
        {"script", "script CLASS", StartScript},
    };
}

}  // namespace bf
