#pragma once

#include <optional>

#include "ui/lobby/tutorial/TutorialController.h"

namespace bf {

/// The rows that a `StepScript` is written in. Delays are in real seconds.
namespace script {

/// Looked up when its step comes, as most targets are made or moved while the game runs.
using Target = std::function<TutorialInfo()>;

/// The hole in the dark layer, around the step's target.
struct Focus {
    enum class Fit { Square, Button, Fixed };

    bool isCircle = false;
    Fit fit = Fit::Button;
    /// For `Fixed` the size, and otherwise what is added to the button's.
    Vec2 size{20, 20};
    float seconds = 0.5f;
    float delay = 0;
    /// The target is an object of the battlefield.
    bool isOnField = false;

private:
    // Defined before its callers, since a constant expression may call only what is defined already.
    template <class T>
    constexpr Focus With(T Focus::*field, T value) const {
        Focus changed = *this;
        changed.*field = value;
        return changed;
    }

public:
    constexpr Focus After(float realSeconds) const { return With(&Focus::delay, realSeconds); }
    constexpr Focus AtOnce() const { return With(&Focus::seconds, 0.f); }
    constexpr Focus OnField() const { return With(&Focus::isOnField, true); }
    constexpr Focus Sized(float width, float height) const {
        return With(&Focus::fit, Fit::Fixed).With(&Focus::size, {width, height});
    }
    constexpr Focus Margin(float margin) const { return With(&Focus::size, {margin, margin}); }
};

inline constexpr Focus kBox{};
inline constexpr Focus kOval{.isCircle = true};
inline constexpr Focus kCircle{.isCircle = true, .fit = Focus::Fit::Square};

/// The hand on the target. Each touch presses the target's button, and the last one ends the step.
struct Hand {
    float delay = 0;
    float speed = 1;
    int taps = 1;
};

/// A bubble, unless there is no key. In a step without a hand, a tap anywhere then ends the step.
struct Speech {
    std::string key = {};
    float y = 0;
    float delay = 0;
    bool isOnBlack = false;
    bool hasHint = true;
    /// The tap is taken even before the bubble shows.
    bool isTappableAtOnce = false;
    /// What stands for "*".
    std::string value = {};
};

enum class Battle { AsItIs, Pause, Resume };
enum class Ending {
    None,
    Completed,
    /// The script ends without reporting it.
    Unreported,
    /// Nothing follows: the script waits to be continued or cancelled.
    Hold,
};

/// One phase. Its parts take effect in the order they are listed; with no hand, speech or work it passes straight on.
struct Step {
    int phase = 0;
    /// For analytics.
    std::string name = {};

    /// Taps are swallowed from the start.
    bool blocks = false;
    Battle beforeWait = Battle::AsItIs;
    float gameWait = 0;
    float realWait = 0;
    std::function<bool()> until = {};

    Battle battle = Battle::AsItIs;
    /// Where it is missing, the script goes to its last step.
    Target target = {};
    std::optional<Focus> focus = {};
    std::optional<Hand> hand = {};
    std::optional<Speech> speech = {};
    bool showsTicket = false;
    /// Runs after the touch, if there is one to wait for, and calls `done` to end the step.
    std::function<void(Action done)> work = {};
    /// The next row is left out unless this holds.
    std::function<bool()> needsNext = {};
    Ending ending = Ending::None;
};

}  // namespace script

/// A tutorial written as a table of steps, the first of which starts it. It stores no progress, and nothing in the game
/// starts one: a script runs when its `StartTutorial` is called.
class StepScript : public TutorialController {
public:
    using TutorialController::StartTutorial;
    void StartTutorial() override { Begin(); }

    virtual std::vector<script::Step> Steps() = 0;

protected:
    using Target = script::Target;

    void Begin();
    /// By default in the form that is not sent.
    virtual void Report(const std::string& step) const;

private:
    Routine CoroutineTutorialPhase(int phase) override;
    void Show(const script::Step& step, const TutorialInfo& target);
    void ShowHand(const script::Step& step, const TutorialInfo& target);
    void Finish(const script::Step& step);
    void PlayStepAfter(const script::Step& step);

    std::vector<script::Step> steps;
};

/// Adds every script to the manager, with its targets on the game's screens and battlefield.
void BuildTutorialScripts(TutorialManager& manager);

}  // namespace bf
