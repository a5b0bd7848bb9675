/*
 * Turns the state of the UI into JSON in window pixels, and a driver's taps and text into input
 * for the game. Items come from ScreenReader with rectangles in screen coordinates, while the
 * hands' positions are in the UI's world and pass through the canvas first. FindHand chooses the
 * one hand to report, and DescribeHand builds on its choice. In the other direction, TypedInput
 * only makes events; nothing reaches the game until each is given to Post.
 */
#include "drive/view/ScreenView.h"

#include <fmt/format.h>

#include "drive/view/ScreenReader.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "ui/lobby/guide/GuideManager.h"
#include "ui/lobby/tutorial/TutorialController.h"
#include "ui/lobby/tutorial/TutorialUIController.h"

namespace bf {
namespace {

Json Whole(Vec2 pixel) { return {std::lround(pixel.x), std::lround(pixel.y)}; }

// The "size" key is left out when letterSize is 0, so a reader must not count on it.
Json Describe(const UiItem& item) {
    // Screen y grows upward and pixel y downward, so the top left corner is min.x with max.y.
    const Rect at{Screen::ToPixel({item.rect.min.x, item.rect.max.y}),
                  Screen::ToPixel({item.rect.max.x, item.rect.min.y})};
    // Each edge to its nearest pixel, so that what reaches the screen's edge ends there.
    const long left = std::lround(at.min.x), top = std::lround(at.min.y);
    // Width and height are differences of rounded edges: from 10.4 to 20.6 gives left 10 and width
    // 11, ending at 21, where rounding the width of 10.2 would end at 20.
    Json described = {{"path", item.path},
                      {"text", item.text},
                      {"rect", {left, top, std::lround(at.max.x) - left, std::lround(at.max.y) - top}},
                      {"tappable", item.tappable},
                      {"overflow", item.overflow}};
    // In pixels, to a tenth.
    if (item.letterSize > 0) described["size"] = std::round(ScreenReader::LetterPixels(item) * 10) / 10;
    return described;
}

Vec2 PixelOf(Vec2 uiPosition) { return Screen::ToPixel(Canvas::WorldToScreen(uiPosition)); }

}  // namespace

Json DescribeScreen() {
    Json answer = {{"panels", ScreenReader::Panels()}, {"items", Json::array()}};
    for (const UiItem& item : ScreenReader::Items()) answer["items"].push_back(Describe(item));
    return answer;
}

Json DescribeItem(std::string_view path) { return Describe(ScreenReader::Item(path)); }

// The first match wins: a tutorial's touch target, then its drag, then the guide's hand. Without a
// tutorial overlay the answer is empty and the guide is not asked.
std::optional<HandHint> FindHand() {
    const auto overlay = TutorialUIController::Instance();
    if (!overlay) return {};
    if (const auto target = overlay->HandTouchTarget()) return HandHint{PixelOf(target->Position())};
    // Both ends must exist for a drag, but its end pixel comes from HandGoal(), which goes through
    // the main camera and not the canvas.
    if (const auto [from, to] = overlay->HandTravel(); from && to) {
        return HandHint{PixelOf(from->WorldRect().Center()),
                        Screen::ToPixel(Camera::Main()->WorldToScreen(overlay->HandGoal()))};
    }
    const auto guide = GuideUIController::Instance();
    if (guide->IsHandShow()) return HandHint{.at = PixelOf(guide->HandPosition()), .isTutorial = false};
    return {};
}

/// What a pointing hand covers, in the UI's world.
std::optional<Rect> HandCover(const HandHint& hand) {
    // A drag has no single place that it covers, so DescribeHand then leaves out "cover".
    if (hand.dragTo) return {};
    if (hand.isTutorial) return TutorialUIController::Instance()->HandCover();
    return GuideManager::Instance()->HandCover();
}

Json DescribeHand() {
    const auto hand = FindHand();
    Json answer = {{"tutorial", TutorialManager::Instance() && TutorialManager::Instance()->IsTutorialPlay()},
                   {"hand", hand ? Whole(hand->at) : Json()}};
    if (hand && hand->dragTo) answer["drag_to"] = Whole(*hand->dragTo);
    if (const auto cover = hand ? HandCover(*hand) : std::nullopt) {
        const Vec2 a = PixelOf(cover->min), b = PixelOf(cover->max);
        // The change to pixels flips y, so the corners are sorted again: (10, 700) and (60, 640)
        // become a rectangle from (10, 640), 50 wide and 60 high.
        const Rect at{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
        answer["cover"] = {std::lround(at.min.x), std::lround(at.min.y), std::lround(at.Width()),
                           std::lround(at.Height())};
    }
    return answer;
}

Vec2 TapPixel(std::string_view path) {
    const UiItem item = ScreenReader::Item(path);
    // The item's own tapPoint is used, which need not be the centre of its rectangle.
    if (item.tappable) return Screen::ToPixel(item.tapPoint);
    const auto panels = ScreenReader::Panels();
    throw std::runtime_error(fmt::format("a tap would not reach '{}' (open: {})", item.path, fmt::join(panels, ", ")));
}

// For example, "ab\b\nc" gives the text "ab", Backspace, Enter and the text "c"; empty text gives
// no events.
std::vector<InputEvent> TypedInput(std::string_view text) {
    std::vector<InputEvent> events;
    while (!text.empty()) {
        // With no control character left, find_first_of gives npos, and the minimum makes the run
        // all the remaining text.
        const size_t run = std::min(text.find_first_of("\b\n"), text.size());
        if (run > 0) events.push_back({.type = InputEvent::Type::Text, .text = std::string(text.substr(0, run))});
        if (run == 0) {
            events.push_back(
                {.type = InputEvent::Type::Key, .key = text.front() == '\b' ? Key::Backspace : Key::Enter});
        }
        // A run of 0 means a control character stood in front; removing at least 1 drops it, or
        // the loop would never end.
        text.remove_prefix(std::max<size_t>(run, 1));
    }
    return events;
}

void Post(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::PointerDown: return Input::PostPointerDown(event.position);
        case InputEvent::Type::PointerMove: return Input::PostPointerMove(event.position);
        case InputEvent::Type::PointerUp: return Input::PostPointerUp(event.position);
        case InputEvent::Type::PointerLost: return Input::PostPointerLost();
        case InputEvent::Type::Wheel: return Input::PostWheel(event.position, event.notches);
        case InputEvent::Type::Key: return Input::PostKey(event.key);
        case InputEvent::Type::Text: return Input::PostText(event.text);
        case InputEvent::Type::Composition: return Input::PostComposition(event.text);
        case InputEvent::Type::Retype: return Input::PostRetype(event.text, event.afresh);
    }
}

}  // namespace bf
