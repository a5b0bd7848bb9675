// The desktop's drawn battle frame and its played battles, in a browser: the page calls one step a frame, and the
// figures go to the console as lines that start "bench:", for bench/browser/run.mjs to read.
#include <GLES3/gl3.h>
#include <emscripten.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

#include "battle/StagedFight.h"
#include "drive/Backstage.h"
#include "drive/Driver.h"
#include "drive/Progress.h"
#include "engine/app/Window.h"
#include "engine/render/Painter.h"

namespace bf {
namespace {

constexpr int kUnits = 200, kFrames = 300, kBattles = 20;
/// The player of the desktop's `PlayBattles`.
const Progress kVeteran{.chapter = 3, .stage = 5, .ownsEverything = true, .cardLevel = 4};

// clang-format off
EM_JS(void, ReportLine, (const char* line), { console.log("bench: " + UTF8ToString(line)); });
/// Set by the page once it has measured what the last battle left, so that the next may start.
EM_JS(bool, TakeGoOn, (), {
    const goOn = !!Module.benchGoOn;
    Module.benchGoOn = false;
    return goOn;
});
/// The drawing's pixels that the page's address asks for ("?size=1082x2402"), or nothing.
EM_JS(void, AskedSize, (int* width, int* height), {
    const asked = new URLSearchParams(location.search).get("size");
    const [w, h] = (asked || "").split("x").map(Number);
    if (w > 0 && h > 0) HEAP32[width >> 2] = w, HEAP32[height >> 2] = h;
});
// clang-format on

DriverOptions Options() {
    DriverOptions options;
    AskedSize(&options.width, &options.height);
    return options;
}

void Report(const nlohmann::json& figures) { ReportLine(figures.dump().c_str()); }

struct Bench {
    DriverOptions options = Options();
    Window window{options.width, options.height};
    std::unique_ptr<Driver> driver;
    std::vector<double> frameMilliseconds;
    /// Of each frame, the game's own work: its simulation, and its drawing up to the wait for the raster.
    std::vector<double> simulationMilliseconds, drawingMilliseconds;
    int drawCalls = 0;
    int battles = 0;
    bool waiting = false;

    /// As the desktop's `DrawBattleFrame` times it: the game's frame, its drawing, and the wait until it is drawn.
    void DrawFrame() {
        const int before = window.GetPainter().DrawCalls();
        const double start = emscripten_get_now();
        driver->Frames(1);
        const double simulated = emscripten_get_now();
        window.Draw();
        const double drawn = emscripten_get_now();
        glFinish();
        frameMilliseconds.push_back(emscripten_get_now() - start);
        simulationMilliseconds.push_back(simulated - start);
        drawingMilliseconds.push_back(drawn - simulated);
        drawCalls = std::max(drawCalls, window.GetPainter().DrawCalls() - before);
    }

    /// The mean of the frames after the first, which compiles the shaders and fills the atlas.
    static double Mean(const std::vector<double>& milliseconds) {
        return std::accumulate(milliseconds.begin() + 1, milliseconds.end(), 0.0) /
               static_cast<double>(milliseconds.size() - 1);
    }

    /// The time that a tenth of the frames after the first came within: a busy machine moves it less than the mean.
    static double Quickest(const std::vector<double>& milliseconds) {
        std::vector<double> timed(milliseconds.begin() + 1, milliseconds.end());
        std::nth_element(timed.begin(), timed.begin() + static_cast<std::ptrdiff_t>(timed.size() / 10), timed.end());
        return timed[timed.size() / 10];
    }

    void ReportFrames() {
        std::vector<double> timed(frameMilliseconds.begin() + 1, frameMilliseconds.end());
        std::ranges::sort(timed);
        std::vector<double> ownMilliseconds(simulationMilliseconds.size());
        std::transform(simulationMilliseconds.begin(), simulationMilliseconds.end(), drawingMilliseconds.begin(),
                       ownMilliseconds.begin(), std::plus{});
        Report({{"frame_ms", Mean(frameMilliseconds)},
                {"median_ms", timed[timed.size() / 2]},
                {"simulation_ms", Mean(simulationMilliseconds)},
                {"drawing_ms", Mean(drawingMilliseconds)},
                {"quickest_own_ms", Quickest(ownMilliseconds)},
                {"quickest_simulation_ms", Quickest(simulationMilliseconds)},
                {"quickest_drawing_ms", Quickest(drawingMilliseconds)},
                {"units", kUnits},
                {"frames", timed.size()},
                {"draw_calls", drawCalls},
                {"field_digest", FieldDigest()},
                {"pixels", fmt::format("{} x {}", options.width, options.height)}});
    }

    /// As the desktop's `PlayBattles`: undrawn, from the start to the result and back to the lobby.
    void PlayBattle() {
        const double start = emscripten_get_now();
        driver->StartBattle({.chapter_id = 1, .stage_id = 5 + battles % 10});
        const bool ended = driver->PlayBattle();
        driver->LeaveResult();
        Backstage::ForgetEvents();
        ++battles;
        Report({{"battle", battles}, {"ended", ended}, {"ms", emscripten_get_now() - start}});
        waiting = true;
    }

    /// One game at a time: the old one ends before the next starts.
    void StartGame() {
        driver.reset();
        driver = std::make_unique<Driver>(options);
    }

    void Step() {
        if (!driver) {
            StartGame();
            StageFight(*driver, kUnits);
        } else if (static_cast<int>(frameMilliseconds.size()) <= kFrames) {
            DrawFrame();
            if (static_cast<int>(frameMilliseconds.size()) > kFrames) {
                ReportFrames();
                StartGame();
                driver->StartAt(kVeteran);
            }
        } else if (waiting) {
            waiting = !TakeGoOn();
        } else if (battles < kBattles) {
            PlayBattle();
        } else {
            Report({{"done", true}});
            emscripten_cancel_main_loop();
        }
    }
};

}  // namespace
}  // namespace bf

int main() {
    static auto* bench = new bf::Bench;
    emscripten_set_main_loop(
        [] {
            try {
                bench->Step();
            } catch (const std::exception& error) {
                bf::Report({{"error", error.what()}});
                emscripten_cancel_main_loop();
            }
        },
        0, false);
}
