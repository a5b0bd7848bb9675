#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Stage.h"
#include "drive/Backstage.h"
#include "drive/FortressWatch.h"
#include "drive/MonkeyWatch.h"
#include "drive/Progress.h"
#include "drive/view/ScreenReader.h"
#include "engine/render/Bitmap.h"
#include "engine/time/Random.h"
#include "support/time/DateTime.h"

namespace bf {

struct Bitmap;
class FrameLoop;
class Game;
class Recording;
class Window;

struct DriverOptions {
    /// When empty, nothing is kept.
    std::filesystem::path dataFolder;
    uint64_t seed = 1;
    DateTime now{2026, 3, 2, 9, 30, 0, DateTime::Zone::Utc};
    int width = 540, height = 1170;
    /// Shows the game in a window of the display, whose mouse and keys reach it as a player's do, a frame each
    /// sixtieth of a second; the virtual clock still moves a sixtieth a frame.
    bool realWindow = false;
    /// When set, what the game plays is mixed frame by frame on the virtual clock and written there as a WAV.
    std::filesystem::path recording;
};

/// Plays the real game without a window, on a virtual clock, through the same input as a player's. Positions are pixels
/// from the top left; a path is as ScreenReader describes. What cannot be done throws.
class Driver : public Backstage {
public:
    static constexpr float kFrame = 1 / 60.f;

    Driver() : Driver(DriverOptions{}) {}
    explicit Driver(DriverOptions options);
    ~Driver();

    void Frames(int count);
    /// How long each frame after this lasts on the virtual clock, as on a slow phone; a sixtieth of a second at first.
    void SetFrameSeconds(float seconds);
    float FrameSeconds() const { return frameSeconds; }
    void Wait(double seconds);
    /// False when the condition has not come true in time.
    [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, double timeoutSeconds = 30);
    /// The application is away for this long, then regains the focus. A press that is down is lost as it goes.
    void Skip(double seconds);
    /// The application is away while the device's clock is set to this time, forward or back, as a player may set it
    /// by hand with the game open; back in the foreground, the game reads it at once, as at its next request for the
    /// time.
    void SetClock(DateTime time);
    /// Shuts the game down and starts it again on the same data and clock.
    void Restart();
    /// The same, with the device's clock set to this time meanwhile, as a player may set it, forward or back, between
    /// two starts; the virtual clock goes on from there.
    void Restart(DateTime now);
    /// Ends the game before the driver ends; only Restart may follow.
    void ShutDown();
    void SetReachable(bool reachable);
    /// The virtual clock, which a later run on the same data can start from.
    DateTime Now() const;

    /// Plays the start-up through to the game scene, accepting the consent popup.
    void Launch();
    /// Restarts in the game scene, as a player who has come this far.
    void StartAt(const Progress& progress);
    /// Until no commit is queued or under way.
    void WaitForSaves();
    /// Watches the house ad to its end, or closes it early.
    void FinishAd();
    void CloseAd();
    /// Answers the store's sheet.
    void ConfirmPurchase();

    /// Starts any chapter stage at once and for free, from the lobby or in place of the running battle.
    void StartBattle(const Stage& stage);
    /// Plays by taps for so many seconds at most: picks choices, casts skills and summons heroes. True once it is over.
    bool PlayBattle(double seconds = 900);
    /// Decides the running battle at once; its result screens follow as usual.
    void EndBattle(bool isVictory);
    /// Waits through the result screens, closing each, until the lobby or a replay is reached.
    void LeaveResult();
    /// One tap on whichever choice popup is open, as the choice policy picks; false when there was nothing to tap.
    bool AnswerChoice();
    /// The names of the ways to pick a choice; the first, the bot's, is the one in force until another is set.
    static std::vector<std::string_view> ChoicePolicies();
    /// Throws, naming the others, for a name that is not one of them.
    void SetChoicePolicy(std::string_view name);
    std::string_view ChoicePolicy() const { return ChoicePolicies()[choicePolicy]; }
    /// Looks at both fortresses' gauges; PlayBattle does so at each glance.
    void WatchFortresses() { fortressWatch.Look(); }
    const FortressWatch& Fortresses() const { return fortressWatch; }
    /// Drags the skill's button so that the skill lands on this point of the field.
    void CastSkill(Enums::Skill skill, Vec2 target);
    /// Summons the first hero who can still come, once the button is ready.
    void SummonHero();
    /// What a player does at a glance with no choice open: a hero who can come, else the first skill that is ready.
    void UsePowers();

    /// False, with nothing done, when a tap would not reach it.
    bool TapIfReachable(std::string_view path);
    void Tap(Vec2 pixel);
    /// Throws when a tap would not reach it.
    void Tap(std::string_view path);
    void Press(Vec2 pixel);
    void MoveTo(Vec2 pixel);
    void Release();
    void Drag(Vec2 from, Vec2 to, double seconds = 0.25);
    void Back();
    /// Into the text field that has the focus, at its caret. "\b" erases the character before it and "\n" ends the
    /// entry.
    void Type(std::string_view text);
    /// Random taps, drags, back presses, skips and outages. Throws when a balance falls below zero or the screen stops
    /// answering, as `MonkeyWatch` tells, counting on from the inputs of earlier calls.
    void Monkey(int actions);
    /// The box that consents to deleting the account, which the monkey never ticks.
    static constexpr std::string_view kDeletionConsent = "DeleteAccountUIController/check";

    /// Those that the game asked the browser for since it started.
    const std::vector<std::string>& PagesOpened() const;

    /// Where a pixel of the real window is on the desktop, for a mouse of the display's.
    Vec2 DesktopPoint(Vec2 pixel) const;

    /// The whole window as drawn now, margins and all. The first picture creates the graphics context.
    Bitmap Picture();
    /// Writes a PNG of the picture.
    void Shot(const std::filesystem::path& file);
    /// How many draw calls the last picture took.
    int DrawCalls() const { return drawCalls; }

private:
    Vec2 RandomPixel();
    void TapAnyControl();
    /// Taps, unless the tap would consent to deleting the account.
    void MonkeyTap(Vec2 pixel);
    void TapOnceReachable(std::string_view path);

    DriverOptions options;
    RandomGenerator monkeyRandom;
    /// Apart from the monkey's, so that a random policy does not change what the monkey does.
    RandomGenerator choiceRandom;
    size_t choicePolicy = 0;
    FortressWatch fortressWatch;
    MonkeyWatch monkeyWatch;
    std::unique_ptr<Window> window;
    std::unique_ptr<FrameLoop> realWindowLoop;
    std::unique_ptr<Recording> recording;
    std::unique_ptr<Game> game;
    Vec2 pointer;
    float frameSeconds = kFrame;
    int drawCalls = 0;
};

}  // namespace bf
