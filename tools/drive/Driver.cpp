/*
 * Runs a game on virtual time and plays it through posted input. Waiting, pressing, moving and
 * skipping time all advance through `Frames`, which also feeds the recording. `Restart` replaces
 * the game but keeps its clock and data folder, and `Monkey` plays at random from a seeded
 * generator, so that a run can be repeated.
 */
#include "drive/Driver.h"

#include <fmt/format.h>

#include "app/Game.h"
#include "data/time/ServerTimeManager.h"
#include "drive/Png.h"
#include "drive/Recording.h"
#include "drive/view/ScreenView.h"
#include "engine/app/Application.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Window.h"
#include "engine/input/Input.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "platform/Platform.h"

namespace bf {

// The second generator gets the seed with all its bits flipped, so the two start differently yet
// both follow from one seed. Members are initialized in the order of their declaration, so
// `options` must be declared ahead of both.
Driver::Driver(DriverOptions driverOptions)
    : options(std::move(driverOptions)), monkeyRandom(options.seed), choiceRandom(~options.seed) {
    Screen::FitToWindow(options.width, options.height);
    if (options.realWindow) {
        window = std::make_unique<Window>("Brackenfell", WindowPlace{0, 0, options.width, options.height});
        realWindowLoop = std::make_unique<FrameLoop>(*window);
    }
    if (!options.recording.empty()) recording = std::make_unique<Recording>(options.recording);
    // No game exists yet, so `Now` gives the time from the options.
    Restart();
}

Driver::~Driver() { Detach(); }

void Driver::ShutDown() {
    // Comes before the game is destroyed, which must still be there when its connection closes.
    // The clock is also read first, so that `Now` keeps giving the last time while there is no
    // game. A second call finds no game and changes nothing.
    Detach();
    if (game) options.now = game->VirtualTime();
    game.reset();
}

void Driver::Restart() { Restart(Now()); }

void Driver::Restart(DateTime now) {
    ShutDown();
    options.now = now;
    // The old game is gone by now, so two games never use the data folder at once.
    game = std::make_unique<Game>(GameOptions{options.dataFolder, options.seed, options.now});
    Attach();
}

void Driver::Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        if (!realWindowLoop) {
            game->RunFrame(frameSeconds);
        } else {
            // The loop's own time is ignored: the game advances by `frameSeconds` with a real
            // window just as without one.
            realWindowLoop->Step([this](float) { game->RunFrame(frameSeconds); });
        }
        if (recording) recording->Advance(frameSeconds);
    }
}

Vec2 Driver::DesktopPoint(Vec2 pixel) const {
    if (!realWindowLoop) throw std::runtime_error("the game has no real window");
    const WindowPlace place = window->Place();
    // With the window at (100, 50), the pixel (10, 20) lies at (110, 70) on the desktop.
    return pixel + Vec2{static_cast<float>(place.x), static_cast<float>(place.y)};
}

void Driver::SetFrameSeconds(float seconds) {
    // Written as a negation so that NaN is refused as well.
    if (!(seconds > 0 && seconds <= 1))
        throw std::runtime_error("a frame lasts more than nothing and at most a second");
    frameSeconds = seconds;
}

// Rounds to whole frames: at 0.25 seconds a frame, 1.1 seconds are 4 frames and 0.1 seconds none.
// The cap keeps the count within an `int`.
void Driver::Wait(double seconds) { Frames(static_cast<int>(std::min(std::round(seconds / frameSeconds), 1e9))); }

bool Driver::WaitUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    // The condition is tested before the first frame and once more when the time is up. At 0.25
    // seconds a frame, a timeout of 1 second gives 4 frames and 5 tests.
    for (double waited = 0; !condition(); waited += frameSeconds) {
        if (waited >= timeoutSeconds) return false;
        Frames(1);
    }
    return true;
}

void Driver::Skip(double seconds) {
    game->StayAway(seconds);
    Frames(1);
}

void Driver::SetClock(DateTime time) {
    game->StayAwayWhileTheClockIsSet(time);
    // Asked for after the clock has moved, not before. The empty callbacks ignore how the request
    // ends.
    ServerTimeManager::Instance()->RequestServerTimeToWWW([] {}, [] {}, [] {});
    Frames(1);
}

DateTime Driver::Now() const { return game ? game->VirtualTime() : options.now; }

void Driver::SetReachable(bool reachable) { platform::Platform::Current().reachable = reachable; }

void Driver::Press(Vec2 pixel) {
    // Remembered because `Release` takes no position: the pointer goes up where the last press or
    // move left it.
    pointer = Screen::FromPixel(pixel);
    Input::PostPointerDown(pointer);
    Frames(1);
}

void Driver::MoveTo(Vec2 pixel) {
    pointer = Screen::FromPixel(pixel);
    Input::PostPointerMove(pointer);
    Frames(1);
}

void Driver::Release() {
    Input::PostPointerUp(pointer);
    Frames(1);
}

void Driver::Tap(Vec2 pixel) {
    // Press and release each run a frame, so the game sees the pointer down before it goes up.
    Press(pixel);
    Release();
}

void Driver::Tap(std::string_view path) { Tap(TapPixel(path)); }

void Driver::Drag(Vec2 from, Vec2 to, double seconds) {
    // At least one step, so that even a drag of 0 seconds reaches its end. One second at 0.25 a
    // frame makes 4 moves, the last exactly on `to`, and 6 frames with press and release.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / frameSeconds)));
    Press(from);
    for (int step = 1; step <= steps; ++step) MoveTo(Lerp(from, to, static_cast<float>(step) / steps));
    Release();
}

void Driver::Back() {
    Input::PostKey(Key::Back);
    Frames(1);
}

void Driver::Type(std::string_view text) {
    // A frame after each event lets the game handle it before the next one arrives.
    for (const InputEvent& event : TypedInput(text)) {
        Post(event);
        Frames(1);
    }
}

const std::vector<std::string>& Driver::PagesOpened() const { return game->PagesOpened(); }

Bitmap Driver::Picture() {
    // Without a real window, one is made for the first picture and kept for later ones.
    if (!window) window = std::make_unique<Window>(options.width, options.height);
    // The painter's count keeps running, so the difference is what this one drawing took.
    const int before = window->GetPainter().DrawCalls();
    window->Draw();
    drawCalls = window->GetPainter().DrawCalls() - before;
    return window->Capture();
}

void Driver::Shot(const std::filesystem::path& file) { WritePng(Picture(), file); }

Vec2 Driver::RandomPixel() {
    const Rect viewport = Screen::Viewport();
    // The braces draw x before y, which keeps the pixels the same for the same seed.
    return viewport.min + viewport.Size() * Vec2{monkeyRandom.Value(), monkeyRandom.Value()};
}

void Driver::TapAnyControl() {
    auto controls = ScreenReader::Items();
    std::erase_if(controls, [](const UiItem& item) { return !item.isControl || !item.tappable; });
    // Tap points are in screen units and `MonkeyTap` takes pixels. A screen without usable
    // controls gets a tap anywhere.
    MonkeyTap(controls.empty() ? RandomPixel() : Screen::ToPixel(monkeyRandom.Pick(controls).tapPoint));
}

void Driver::MonkeyTap(Vec2 pixel) {
    // A long run is meant to wear one record down. Consenting to the account's deletion would end it part-way and go on
    // as a new player, so the monkey presses back on that box instead; the deletion itself has tests of its own.
    if (const auto consent = UiSystem::Find(kDeletionConsent);
        consent && consent->rect.Contains(Screen::FromPixel(pixel))) {
        Back();
        return;
    }
    Tap(pixel);
}

void Driver::Monkey(int actions) {
    static constexpr std::array kAbsences = {5, 600, 3600, 86400};  // seconds
    static constexpr std::array kPauses = {0.0, 0.05, 0.3, 0.6, 1.5};
    // The percentages must add up to 100, or a high roll would find no action. The network comes
    // back twice as often as it goes, which keeps outages short.
    const std::pair<int, std::function<void()>> choices[] = {// percent, action
                                                             {70, [this] { TapAnyControl(); }},
                                                             {10, [this] { MonkeyTap(RandomPixel()); }},
                                                             {8,
                                                              [this] {
                                                                  // Drawn in a statement of its own, because C++
                                                                  // leaves the order of a call's arguments open and
                                                                  // the same seed could then give another drag.
                                                                  const Vec2 from = RandomPixel();
                                                                  Drag(from, RandomPixel());
                                                              }},
                                                             {7, [this] { Back(); }},
                                                             {2, [this] { Skip(monkeyRandom.Pick(kAbsences)); }},
                                                             {1, [this] { SetReachable(false); }},
                                                             {2, [this] { SetReachable(true); }}};
    for (int done = 0; done < actions; ++done) {
        int roll = monkeyRandom.Range(0, 100);
        // Takes each share off the roll until it falls below zero, so the choices must be visited
        // in order. A roll of 85 goes to 15, 5 and -3, which is the drag.
        std::ranges::find_if(choices, [&](const auto& choice) { return (roll -= choice.first) < 0; })->second();
        Wait(monkeyRandom.Pick(kPauses));
        // An action such as Back may have quit the game. The restart comes before the check, which
        // then looks at a running game.
        if (Application::IsQuitting()) Restart();  // as a player opens the game again
        monkeyWatch.Check();
    }
    // The last actions may have left the network off, which would otherwise reach into whatever
    // runs next.
    SetReachable(true);
}

}  // namespace bf
