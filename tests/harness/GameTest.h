#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string_view>

#include "drive/Driver.h"
#include "platform/ScratchFolder.h"

namespace bf {

/// Windows from the tallest phone to a tablet, in pixels: 9:21, 9:19.5, 9:16 at three sizes, 3:4 at two.
inline constexpr std::pair<int, int> kWindowShapes[] = {{540, 1260}, {540, 1170}, {540, 960},
                                                        {720, 1280}, {768, 1024}, {1080, 1440}};

/// The folder is a base of its own so that it is made before the game and removed after it.
struct GameTestData {
    platform::ScratchFolder dataFolder;
};

/// Runs the real game from its start-up scene, as a new player in a temporary folder. A test plays with Driver's
/// methods (Wait, WaitUntil, Tap, Back, Skip, Restart, Shot) and looks with ScreenReader's (Panels, IsOpen, Text,
/// Shows). Any error that the game logs fails the test; one that is expected is taken with log::TakeErrors.
class GameTest : public testing::Test, public GameTestData, public Driver, public ScreenReader {
protected:
    GameTest() : GameTest(DriverOptions{}) {}
    /// For a fixture that needs another seed, date or screen size.
    explicit GameTest(DriverOptions options);

    /// Throws, naming the panels that are open, when this one does not open in time.
    void WaitForPanel(std::string_view panelClass, double timeoutSeconds = 30);
    /// Waits until a tap would reach the control, then taps it.
    void TapWhenReady(std::string_view path, double timeoutSeconds = 30);
    /// The paths of the visible texts that do not fit their boxes.
    static std::vector<std::string> OverflowingTexts();
    /// The paths of the visible texts that show `text`, and how many of the glyphs drawn for each are boxes for a
    /// character that no font has, -1 for a text that spills out of its box.
    static std::map<std::string, int> BoxesIn(std::string_view text);

    void TearDown() override;
};

}  // namespace bf
