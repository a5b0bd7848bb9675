#include "drive/Hand.h"

#include "drive/Commands.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "ui/lobby/guide/GuideManager.h"
#include "ui/lobby/tutorial/TutorialUIController.h"
#include "ui/lobby/tutorial_scripts/LobbyScripts.h"

namespace bf {
namespace {

Vec2 PixelOf(Vec2 uiPosition) { return Screen::ToPixel(Canvas::WorldToScreen(uiPosition)); }

Json Whole(Vec2 pixel) { return {std::lround(pixel.x), std::lround(pixel.y)}; }

void Hand(Driver&, Arguments&, Json& answer) {
    const auto hand = FindHand();
    answer["tutorial"] = TutorialManager::Instance() && TutorialManager::Instance()->IsTutorialPlay();
    answer["hand"] = hand ? Whole(hand->at) : Json();
    if (hand && hand->dragTo) answer["drag_to"] = Whole(*hand->dragTo);
}

void Follow(Driver& driver, Arguments&, Json&) {
    if (!driver.WaitUntil([] { return FindHand().has_value(); }, 10)) throw std::runtime_error("no hand shows");
    FollowHand(driver);
}

void StartScript(Driver& driver, Arguments& arguments, Json&) {
    const std::string name = arguments.Word();
    const auto node = TutorialManager::Instance()->GetNode().Find(name);
    const auto script = node ? node->Get<StepScript>() : nullptr;
    if (!script) throw std::runtime_error("there is no tutorial script '" + name + "'");
    if (node->Get<TutorialDungeon>()) {
        script->StartTutorial(Enums::Dungeon::GoldRush);
    } else {
        script->StartTutorial();
    }
    driver.Frames(1);
}

}  // namespace

std::optional<HandHint> FindHand() {
    const auto overlay = TutorialUIController::Instance();
    if (!overlay) return {};
    if (const auto target = overlay->HandTouchTarget()) return HandHint{PixelOf(target->Position())};
    if (const auto [from, to] = overlay->HandTravel(); from && to) {
        return HandHint{PixelOf(from->WorldRect().Center()),
                        Screen::ToPixel(Camera::Main()->WorldToScreen(to->Position()))};
    }
    const auto guide = GuideUIController::Instance();
    if (guide->IsHandShow()) return HandHint{.at = PixelOf(guide->HandPosition()), .isTutorial = false};
    return {};
}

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
