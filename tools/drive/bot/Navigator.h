#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace bf {

class Driver;
class PanelController;

/// Gets the bot's finger to a control. It scrolls lists, obeys the tutorials' hand and gets rid of whatever popup is in
/// the way, known or not, so that an errand need only name what it wants to tap.
class Navigator {
public:
    explicit Navigator(Driver& driver) : driver(driver) {}

    /// The shown buttons of this name at or below `root`, whether or not they are covered or scrolled out of view.
    static std::vector<Ref<Node>> FindAll(Node& root, std::string_view name);

    /// False, having given up, when the control is hidden or switched off, or a battle has started.
    bool Tap(Ref<Node> control);
    /// The first of `FindAll`.
    bool Tap(Node& root, std::string_view name);
    /// The same within the popup that is in front.
    bool TapInFront(std::string_view name);

    /// Follows every hand and closes every popup, until the tab bar is free or a battle runs. Throws when neither
    /// comes.
    void Settle();
    /// One step towards that; false when there was nothing to do but wait.
    bool ClearTheWay();

    /// Throws an error that says what went wrong, where the game stands and which panels are open.
    [[noreturn]] static void GiveUp(std::string_view problem);

private:
    static bool IsAtRest();
    bool ObeyHand();
    void ScrollTowards(Node& control);
    void Dismiss(PanelController& popup);

    Driver& driver;
    Ref<PanelController> lastPopup;
    /// How often in a row `lastPopup` was asked to go.
    int attempts = 0;
};

}  // namespace bf
